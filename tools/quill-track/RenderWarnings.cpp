/*
 * Walks the track's lines in order, keeping the current tool and look, and at each pen-down checks
 * that the tool is known and that the image it needs can be found. An unknown tool or a missing
 * image is reported once, however many strokes use it.
 */
#include "RenderWarnings.h"

#include "drawing/DrawingToolConfiguration.h"
#include "drawing/DrawingToolManager.h"
#include "framework/CSMJsonObject.h"
#include "framework/FileManager.h"

#include <set>
#include <utility>

namespace {

// The first entry of that name counts. A missing one reads as 0, so a tool line without a toolId
// selects tool 0.
double operand(const TrackReport::Line& line, const char* name)
{
    for (const auto& entry : line.operands) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    return 0.0;
}

// A tool added to DrawingToolManager has to be added here too, or its strokes are reported as not
// drawn.
bool isCatalogueTool(int id)
{
    switch (id) {
    case DrawingToolManager::PENCIL:
    case DrawingToolManager::HIGHLIGHTER:
    case DrawingToolManager::TEXTURE_BRUSH:
    case DrawingToolManager::PATTERN_FILL:
    case DrawingToolManager::PIXEL:
    case DrawingToolManager::LITE_BRITE:
    case DrawingToolManager::SCATTER: return true;
    default: return false;
    }
}

// The image file a stroke of `tool` with the look `visualId` reads; empty when it reads none.
std::string imageOf(int tool, const std::string& visualId, const DrawingToolConfiguration& configuration)
{
    if (tool == DrawingToolManager::LITE_BRITE) {
        return "ink_litebrite.png";
    }
    if (tool != DrawingToolManager::TEXTURE_BRUSH && tool != DrawingToolManager::PATTERN_FILL &&
        tool != DrawingToolManager::SCATTER) {
        return "";
    }
    std::string image;
    // There is no early exit: when several entries share the identifier, the last one with an
    // assetId wins.
    for (const auto& entry : configuration.entriesFor(tool)) {
        if (entry && entry->getString("identifier") == visualId && !entry->getString("assetId").empty()) {
            image = entry->getString("assetId");
        }
    }
    // Scatter has no fallback image, so without a configured one it returns empty and gives no
    // warning.
    if (image.empty() && tool != DrawingToolManager::SCATTER) {
        image = "default_texture.png";
    }
    return image;
}

} // namespace

std::vector<std::string> RenderWarnings::of(const TrackReport& report, const std::string& assetPath,
                                            const std::string& toolConfiguration)
{
    const DrawingToolConfiguration configuration(toolConfiguration.c_str());
    std::vector<std::string> warnings;
    std::set<int> unknownTools;
    std::set<std::string> images;
    // Strokes before the first tool line count as pencil. A later tool change leaves visualId as
    // it is.
    int tool = DrawingToolManager::PENCIL;
    std::string visualId;
    for (const TrackReport::Line& line : report.lines) {
        if (line.name == "Drawing Tool") {
            tool = static_cast<int>(operand(line, "toolId"));
        } else if (line.hasVisualId) {
            visualId = line.visualId;
        } else if (line.name == "Pen Down") {
            if (!isCatalogueTool(tool)) {
                if (unknownTools.insert(tool).second) {
                    warnings.push_back("tool " + std::to_string(tool) +
                                       " is not in the catalogue: its strokes are not drawn");
                }
                continue;
            }
            const std::string image = imageOf(tool, visualId, configuration);
            std::string path;
            // The insert comes before the file checks, so each image is looked up once; one shared
            // by two tools is reported for the first only.
            if (!image.empty() && images.insert(image).second &&
                (!FileManager::getFileFullPath(assetPath + image, FileManager::RESOURCE, path) ||
                 !FileManager::checkFileExist(path))) {
                warnings.push_back("look image " + assetPath + image + " of tool " + std::to_string(tool) +
                                   " not found: drawn as a checker pattern");
            }
        }
    }
    return warnings;
}

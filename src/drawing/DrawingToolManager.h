// drawing/DrawingToolManager.h
#pragma once

// The process-wide catalogue of stroke tools, addressed by the small ids that also travel in a
// drawing track: 1 pencil, 2 highlighter, 3 textured brush, 4 pattern fill, 10 pixel,
// 11 lite-brite, 12 scatter. Each kind of tool registers how it is made (`setToolFactory`);
// `initializeTools` makes them, in the order 1, 2, 10, 11, then 3, 12, 4 from the configuration
// read once. A tool that cannot be made, or whose kind has not registered, is stored as null.
// An id that is not registered selects no tool: `getTool` gives null, never an error.

#include "drawing/DrawingToolConfiguration.h"
#include "drawing/IDrawingTool.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class DrawingToolManager {
public:
    enum ToolId {
        PENCIL = 1,
        HIGHLIGHTER = 2,
        TEXTURE_BRUSH = 3,
        PATTERN_FILL = 4,
        PIXEL = 10,
        LITE_BRITE = 11,
        SCATTER = 12,
    };
    // Makes one tool from the asset path and the configuration; null when it cannot.
    using ToolFactory = std::function<std::unique_ptr<IDrawingTool>(const std::string& assetPath,
                                                                    const DrawingToolConfiguration& configuration)>;

    static DrawingToolManager* sharedToolManager();
    // Deletes the catalogue and its tools; the next `sharedToolManager` starts empty.
    static void destroy();

    static void setToolFactory(int id, ToolFactory factory);

    void setFilePath(const std::string& path) { filePath = path; }
    void initializeTools(const char* configurationJson);
    // The host's patcher path and tool configuration, as the drawing area uses them.
    void initializeFromHost();

    // Takes ownership, replacing (and deleting) a tool stored under the id before.
    void addTool(IDrawingTool* tool, int id);
    IDrawingTool* getTool(int id) const;
    std::map<int, IDrawingTool*> getTools() const;

private:
    DrawingToolManager() = default;

    std::string filePath;
    std::map<int, std::unique_ptr<IDrawingTool>> tools;
};

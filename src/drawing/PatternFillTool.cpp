/*
 * Draws strokes filled with a pattern picked from a map by visual id. The tool owns the default
 * pattern and those in the map, while currentPattern only points at one of them and must never
 * outlive it. A touch down draws a disc and sets the line's start; each move then extends the line
 * with the same pattern. While erasing, or without a surface, the base tool handles the touch.
 */
#include "drawing/PatternFillTool.h"

#include "drawing/IDrawingSurface.h"
#include "framework/CSMJsonObject.h"

std::unique_ptr<PatternFillTool> PatternFillTool::create(const std::string& filePath)
{
    auto tool = std::make_unique<PatternFillTool>();
    if (!tool->init(filePath)) {
        return nullptr;
    }
    return tool;
}

std::unique_ptr<PatternFillTool> PatternFillTool::create(const DrawingToolConfiguration& configuration,
                                                         const std::string& filePath)
{
    auto tool = create(filePath);
    if (tool != nullptr) {
        // Patterns are added only after init, because addPattern builds them with the file path
        // that init sets.
        for (const auto& entry : configuration.entriesFor(4)) {
            tool->addPattern(*entry);
        }
    }
    return tool;
}

bool PatternFillTool::init(const std::string& path)
{
    setFilePath(path);
    defaultPattern = initializeTexture("default_texture.png");
    // Set together with the default, so that a second init cannot leave the pointer at the pattern
    // just replaced.
    currentPattern = defaultPattern.get();
    return true;
}

std::unique_ptr<PXTexture> PatternFillTool::initializeTexture(const std::string& path)
{
    auto texture = std::make_unique<PXTexture>();
    texture->init(path.c_str());
    texture->enableTextureRepeat();
    return texture;
}

PXTexture* PatternFillTool::addPatternTexture(const std::string& path, const std::string& identifier)
{
    if (identifier.empty()) {
        return nullptr;
    }
    // The map keeps ownership, so the returned pointer is good only until the same identifier is
    // stored again.
    storePattern(identifier, initializeTexture(path));
    return getPatternTexture(identifier);
}

void PatternFillTool::addPattern(const CSMJsonObject& entry)
{
    std::unique_ptr<PXTexture> pattern = DrawingToolConfiguration::createPattern(entry, filePath);
    if (pattern != nullptr) {
        storePattern(entry.getString("identifier"), std::move(pattern));
    }
}

void PatternFillTool::storePattern(const std::string& identifier, std::unique_ptr<PXTexture> pattern)
{
    auto& slot = patterns[identifier];
    // Assigning to the slot destroys the pattern in it. If that one is current, the tool falls
    // back to the default first, and stays there until a visual id is set again.
    if (slot.get() == currentPattern) {
        currentPattern = defaultPattern.get();
    }
    slot = std::move(pattern);
}

PXTexture* PatternFillTool::getPatternTexture(const std::string& identifier) const
{
    const auto found = patterns.find(identifier);
    return found != patterns.end() ? found->second.get() : nullptr;
}

void PatternFillTool::setVisualId(std::string& id)
{
    // The base takes the id by non-const reference, so the lookup uses whatever value it leaves
    // there.
    BasicTool::setVisualId(id);
    PXTexture* pattern = getPatternTexture(id);
    currentPattern = pattern != nullptr ? pattern : defaultPattern.get();
}

void PatternFillTool::onTouchDown(float x, float y, IDrawingSurface* surface)
{
    if (eraserEnabled || surface == nullptr) {
        BasicTool::onTouchDown(x, y, surface);
        return;
    }
    beginStroke(x, y);
    surface->begin();
    surface->drawCircleTextureFill(x, y, currentPattern);
    surface->moveTo(x, y);
    surface->end();
}

void PatternFillTool::onTouchMove(float x, float y, IDrawingSurface* surface)
{
    if (eraserEnabled || surface == nullptr) {
        BasicTool::onTouchMove(x, y, surface);
        return;
    }
    surface->begin();
    if (smoothing) {
        for (const engine::Vec2& q : getSmoothedPointsCubic({x, y})) {
            surface->lineToTextureFill(q.x, q.y, currentPattern);
        }
    } else {
        smoothedPoint = expMovingAvg(currentPoint, {x, y}, kSmoothingFactor);
        surface->lineToTextureFill(smoothedPoint.x, smoothedPoint.y, currentPattern);
    }
    surface->end();
    // The old currentPoint must be handed on before it is overwritten, or both points would be the
    // same.
    previousPoint = currentPoint;
    currentPoint = smoothedPoint;
}

/*
 * Switches the surface's highlighter mode around the strokes inherited from `BasicTool`. Turning
 * the eraser on suspends the mode and turning it off brings it back; with a null surface the
 * switch is skipped.
 */
#include "drawing/HighlighterTool.h"

#include "drawing/IDrawingSurface.h"

std::unique_ptr<HighlighterTool> HighlighterTool::create(const std::string& filePath)
{
    auto tool = std::make_unique<HighlighterTool>();
    if (!tool->init(filePath)) {
        return nullptr;
    }
    return tool;
}

void HighlighterTool::start(IDrawingSurface* surface)
{
    if (surface != nullptr) {
        surface->highlighterModeEnabled(true);
    }
}

void HighlighterTool::end(IDrawingSurface* surface)
{
    if (surface != nullptr) {
        surface->highlighterModeEnabled(false);
    }
}

void HighlighterTool::setEraserEnabled(bool enabled, IDrawingSurface* surface)
{
    BasicTool::setEraserEnabled(enabled, surface);
    if (surface != nullptr) {
        surface->highlighterModeEnabled(!enabled);
    }
}

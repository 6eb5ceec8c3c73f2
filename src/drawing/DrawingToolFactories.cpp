/*
 * Fills the tool manager's static table with one small function per tool kind. No tool is made
 * here: the functions run later, when initializeTools calls them with the asset path and the
 * parsed configuration. Each wraps its result as an IDrawingTool pointer, so the different tool
 * classes fit the one ToolFactory signature.
 */
#include "drawing/DrawingToolFactories.h"

#include "drawing/DrawingToolManager.h"
#include "drawing/HighlighterTool.h"
#include "drawing/LiteBriteTool.h"
#include "drawing/PatternFillTool.h"
#include "drawing/PencilTool.h"
#include "drawing/PixelTool.h"
#include "drawing/ScatterTool.h"
#include "drawing/TextureBrushTool.h"

// Each registration overwrites the entry under its id, so a later call affects only tools made
// after it; tools already in the catalogue stay as they are.
void DrawingToolFactories::registerAll(bool largeScreen)
{
    using Manager = DrawingToolManager;
    Manager::setToolFactory(Manager::PENCIL, [](const std::string& path, const DrawingToolConfiguration&) {
        return std::unique_ptr<IDrawingTool>(PencilTool::create(path));
    });
    Manager::setToolFactory(Manager::HIGHLIGHTER, [](const std::string& path, const DrawingToolConfiguration&) {
        return std::unique_ptr<IDrawingTool>(HighlighterTool::create(path));
    });
    // The flag is captured by value because this function is stored and runs after registerAll has
    // returned; a reference to the parameter would dangle by then.
    Manager::setToolFactory(Manager::PIXEL, [largeScreen](const std::string& path, const DrawingToolConfiguration&) {
        return std::unique_ptr<IDrawingTool>(PixelTool::create(path, largeScreen));
    });
    Manager::setToolFactory(Manager::LITE_BRITE, [](const std::string& path, const DrawingToolConfiguration&) {
        return std::unique_ptr<IDrawingTool>(LiteBriteTool::create(path));
    });
    // The configuration is only borrowed for the call: initializeTools holds it as a local and it
    // ends with that method.
    Manager::setToolFactory(Manager::TEXTURE_BRUSH,
                            [](const std::string& path, const DrawingToolConfiguration& configuration) {
                                return std::unique_ptr<IDrawingTool>(TextureBrushTool::create(configuration, path));
                            });
    Manager::setToolFactory(Manager::SCATTER, [](const std::string& path, const DrawingToolConfiguration& configuration) {
        return std::unique_ptr<IDrawingTool>(ScatterTool::create(configuration, path));
    });
    Manager::setToolFactory(Manager::PATTERN_FILL,
                            [](const std::string& path, const DrawingToolConfiguration& configuration) {
                                return std::unique_ptr<IDrawingTool>(PatternFillTool::create(configuration, path));
                            });
}

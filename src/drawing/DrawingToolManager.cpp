/*
 * Keeps one lazily made catalogue and, apart from it, a static table of factories. initializeTools
 * looks up each id in that table, runs the factory and hands the result to addTool. Factories and
 * the file path must therefore be set before it runs.
 */
#include "drawing/DrawingToolManager.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"

namespace {

std::unique_ptr<DrawingToolManager>& sharedInstance()
{
    static std::unique_ptr<DrawingToolManager> instance;
    return instance;
}

// Held outside the instance, so registrations outlast destroy and a new catalogue can be filled
// without registering again. The static inside the function is built on first use, whatever the
// order of initialization elsewhere.
std::map<int, DrawingToolManager::ToolFactory>& factories()
{
    static std::map<int, DrawingToolManager::ToolFactory> registered;
    return registered;
}

} // namespace

DrawingToolManager* DrawingToolManager::sharedToolManager()
{
    if (!sharedInstance()) {
        sharedInstance().reset(new DrawingToolManager());
    }
    return sharedInstance().get();
}

void DrawingToolManager::destroy()
{
    sharedInstance().reset();
}

void DrawingToolManager::setToolFactory(int id, ToolFactory factory)
{
    factories()[id] = std::move(factory);
}

void DrawingToolManager::initializeTools(const char* configurationJson)
{
    const DrawingToolConfiguration configuration(configurationJson);
    auto make = [&](int id) {
        const auto factory = factories().find(id);
        std::unique_ptr<IDrawingTool> tool;
        // Calling an empty std::function throws, so an empty registration is treated like a
        // missing one.
        if (factory != factories().end() && factory->second) {
            tool = factory->second(filePath, configuration);
        }
        // Ownership passes from the local pointer to the map. A null is stored too, which also
        // removes a tool left from an earlier initialization.
        addTool(tool.release(), id);
    };
    for (int id : {PENCIL, HIGHLIGHTER, PIXEL, LITE_BRITE, TEXTURE_BRUSH}) {
        make(id);
    }
    // Without a configuration object there is no scatter tool at all.
    if (configuration.isObject()) {
        make(SCATTER);
    } else {
        addTool(nullptr, SCATTER);
    }
    make(PATTERN_FILL);
}

void DrawingToolManager::initializeFromHost()
{
    // The path comes first because the factories receive it while the tools are being made.
    setFilePath(CSMBridgeGameToApp::getBridge()->getPatcherPath());
    initializeTools(PXBridgeGameToApp::getBridge()->getToolConfiguration().c_str());
}

void DrawingToolManager::addTool(IDrawingTool* tool, int id)
{
    tools[id].reset(tool);
}

IDrawingTool* DrawingToolManager::getTool(int id) const
{
    const auto found = tools.find(id);
    return found != tools.end() ? found->second.get() : nullptr;
}

// The copied map holds borrowed pointers; one goes stale when its tool is replaced or the
// catalogue is destroyed.
std::map<int, IDrawingTool*> DrawingToolManager::getTools() const
{
    std::map<int, IDrawingTool*> copy;
    for (const auto& entry : tools) {
        copy[entry.first] = entry.second.get();
    }
    return copy;
}

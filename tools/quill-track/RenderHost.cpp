/*
 * Installs two small bridge objects that answer the drawing code with one render's values. The
 * bridges are shared by the whole process, so two RenderHosts must not overlap: the first one
 * destroyed resets both bridges for the other as well.
 */
#include "RenderHost.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"

namespace {

class GameHost : public CSMBridgeGameToApp {
public:
    explicit GameHost(std::string path) : assetPath(std::move(path)) {}
    std::string getPatcherPath() override { return assetPath; }
    int getRuntimeModelIntForKey(const std::string&) override { return 0; }
    void playSound(const std::string&, const std::string&) override {}

private:
    std::string assetPath;
};

class ToolHost : public PXBridgeGameToApp {
public:
    // Takes its own copy of the text, so the caller's string need not outlive the host.
    explicit ToolHost(std::string configuration) : toolConfiguration(std::move(configuration)) {}
    std::string getToolConfiguration() override { return toolConfiguration; }

private:
    std::string toolConfiguration;
};

} // namespace

RenderHost::RenderHost(const std::string& assetPath, const std::string& toolConfiguration)
{
    CSMBridgeGameToApp::setBridge(new GameHost(assetPath));
    PXBridgeGameToApp::setBridge(new ToolHost(toolConfiguration));
}

RenderHost::~RenderHost()
{
    CSMBridgeGameToApp::setBridge(nullptr);
    PXBridgeGameToApp::setBridge(nullptr);
}

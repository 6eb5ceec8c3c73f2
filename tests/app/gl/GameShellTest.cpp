/*
 * Runs the whole game on a headless GL context, frame by frame. SetUp prepares the clock, the
 * asset paths, the font and the host's answers, then installs the application; createSurface comes
 * after it and brings the game up. Engine time is read from clockMicroseconds, which frames()
 * moves on before each draw, so a test's timing doesn't depend on the machine. TearDown clears the
 * engine's shared state for the next test.
 */
#include "GameShellTest.h"

#include "app/GameApplication.h"
#include "app/GameView.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "support/FileContents.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screenshot.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/TextureCache.h"

#include <filesystem>

void GameShellTest::SetUp()
{
    engine::Clock::setSource([this] { return clockMicroseconds; });
    engine::FileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_ASSETS_DIR) + "/"});
    engine::LabelTTF::setDefaultFontFile(std::string(QUILL_ASSETS_DIR) + "/FSPimlico-Black.ttf");
    host.answer("getLocalizedString", {"Game", "LOADING_TITLE"}, "Loading");
    host.answer("getLocalizedString", {"Game", "LOADING_SUBTITLE"}, "drawing the board");
    GameApplication::install();
}

void GameShellTest::TearDown()
{
    // The application, the renderer and the texture and shader caches go before context.destroy(),
    // because GL objects can be deleted only while their context exists.
    CSMBridgeAppToGame::deallocGameApplication();
    engine::SurfaceRenderer::shared().shutdown();
    engine::SurfaceRenderer::shared().setApplicationFactory(nullptr);
    engine::Director::destroy();
    engine::TextureCache::purge();
    engine::ShaderCache::purge();
    engine::AutoreleasePool::shared().drain();
    context.destroy();
    CSMBridgeAppToGame::pendingGameURL.clear();
    engine::FileUtils::sharedFileUtils()->setSearchPaths({});
    // The clock source captures this, so it must not outlive the fixture.
    engine::Clock::setSource(nullptr);
}

void GameShellTest::createSurface(int w, int h)
{
    width = w;
    height = h;
    ASSERT_TRUE(context.create(w, h)) << context.getError();
    engine::SurfaceRenderer::shared().surfaceCreated(w, h);
    CSMBridgeAppToGame::gameWillAppear();
}

void GameShellTest::loseAndRestoreContext()
{
    engine::SurfaceRenderer& renderer = engine::SurfaceRenderer::shared();
    renderer.pause();
    context.destroy();
    // The new context takes the size kept by createSurface, which must have run first.
    ASSERT_TRUE(context.create(width, height)) << context.getError();
    renderer.resume();
    renderer.surfaceCreated(width, height);
    CSMBridgeAppToGame::gameWillAppear();
}

void GameShellTest::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // One frame at 60 Hz: 60 frames add 1,000,020 microseconds, just over a second.
        clockMicroseconds += 16667;
        engine::SurfaceRenderer::shared().drawFrame();
    }
}

bool GameShellTest::runUntilStarted(int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        frames(1);
        GameView* view = GameView::existingView();
        engine::Scene* running = engine::Director::sharedDirector()->getRunningScene();
        // Being started is not enough: until the cross-fade ends, the running scene is not the
        // view's own.
        if (view && view->getIsStarted() && running == view->getScene()) {
            frames(1);
            return true;
        }
    }
    return false;
}

engine::Image GameShellTest::window() const
{
    context.bindWindowFramebuffer();
    return engine::Screenshot::captureWindow();
}

std::string GameShellTest::saveScreenshot(const engine::Image& image, const std::string& name) const
{
    std::filesystem::create_directories(QUILL_SCREENSHOT_DIR);
    const std::string path = std::string(QUILL_SCREENSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.saveToPNG(path)) << path;
    return path;
}

Pixel pixelAt(const engine::Image& image, int x, int y)
{
    // Here y counts up from the last stored row: in an image 480 high, y = 0 reads row 479. The
    // point must lie inside the image.
    const std::size_t row = static_cast<std::size_t>(image.getHeight() - 1 - y);
    const std::size_t at = (row * static_cast<std::size_t>(image.getWidth()) + static_cast<std::size_t>(x)) * 4;
    const auto& data = image.getData();
    return Pixel{data[at], data[at + 1], data[at + 2], data[at + 3]};
}

std::string hostFixture(const std::string& name)
{
    return readTextFile(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/" + name);
}

#include "drawing/GLAndroidSurface.h"
#include "drawing/GLNVSurface.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screenshot.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/TextureCache.h"
#include "platform/gl/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

using Pixel = std::array<unsigned char, 4>;

// The window as the engine runs it: the surface is a node of the running scene, its update is
// scheduled, and a frame draws the scene into the window.
class SurfaceInScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.create(kWidth, kHeight)) << context.getError();
        engine::SurfaceRenderer::shared().surfaceCreated(kWidth, kHeight);
    }
    void TearDown() override
    {
        engine::SurfaceRenderer::shared().shutdown();
        engine::Director::destroy();
        engine::TextureCache::purge();
        engine::ShaderCache::purge();
        engine::AutoreleasePool::shared().drain();
        context.destroy();
    }

    void frame()
    {
        engine::SurfaceRenderer::beginFrame();
        engine::Director::sharedDirector()->mainLoop(1.0f / 60.0f);
        engine::SurfaceRenderer::endFrame();
    }

    // Window pixel at (x, y) measured from the top, as surface coordinates are.
    static Pixel at(const engine::Image& image, int x, int y)
    {
        const unsigned char* p = &image.getData()[(static_cast<std::size_t>(y) * image.getWidth() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    platform::gl::HeadlessGLContext context;
};

} // namespace

TEST_F(SurfaceInScene, ShowsTheCanvasAndTheStrokeInProgressUpright)
{
    for (bool cpu : {false, true}) {
        DrawingSurfaceCapabilities capabilities = DrawingSurfaceCapabilities::fromContext();
        capabilities.fetchDialect = PXFetchDialect::EXT;
        GLDrawingSurface* surface = cpu ? static_cast<GLDrawingSurface*>(GLAndroidSurface::create({64, 48}, capabilities))
                                        : static_cast<GLDrawingSurface*>(GLNVSurface::create({64, 48}, capabilities));
        ASSERT_NE(surface, nullptr);
        surface->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(surface);
        engine::Director* director = engine::Director::sharedDirector();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        frame();
        // A finished red dot near the top-left corner, and a blue dot in progress bottom right.
        surface->setToolSize(8.0f);
        surface->setToolColor(0xFF0000);
        surface->drawCircle(10, 8);
        surface->flush();
        frame();
        frame();
        surface->setToolColor(0x0000FF);
        surface->drawCircle(52, 40);
        frame();
        const engine::Image window = engine::Screenshot::captureWindow();
        ASSERT_EQ(window.getWidth(), kWidth);
        EXPECT_EQ(at(window, 10, 8), (Pixel{255, 0, 0, 255})) << (cpu ? "cpu" : "fetch");
        EXPECT_EQ(at(window, 52, 40), (Pixel{0, 0, 255, 255})) << (cpu ? "cpu" : "fetch");
        EXPECT_EQ(at(window, 52, 8), (Pixel{255, 255, 255, 255})) << (cpu ? "cpu" : "fetch");
        EXPECT_EQ(at(window, 10, 40), (Pixel{255, 255, 255, 255})) << (cpu ? "cpu" : "fetch");
    }
}

#include "GLTestFixture.h"
#include "drawing/GLAndroidSurface.h"
#include "drawing/GLNVSurface.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

namespace {

// The window as the engine runs it: the surface is a node of the running scene, its update is
// scheduled, and a frame draws the scene into the window.
class SurfaceInSceneTest : public GLTestFixture {
protected:
    void frame() { drawFrame(1.0f / 60.0f); }

    // Window pixel at (x, y) measured from the top, as surface coordinates are.
    static RGBA at(const engine::Image& image, int x, int y) { return pixelAt(image, x, kHeight - 1 - y); }
};

} // namespace

TEST_F(SurfaceInSceneTest, ShowsTheCanvasAndTheStrokeInProgressUpright)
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
        const engine::Image shot = window();
        ASSERT_EQ(shot.getWidth(), kWidth);
        EXPECT_EQ(at(shot, 10, 8), (RGBA{255, 0, 0, 255})) << (cpu ? "cpu" : "fetch");
        EXPECT_EQ(at(shot, 52, 40), (RGBA{0, 0, 255, 255})) << (cpu ? "cpu" : "fetch");
        EXPECT_EQ(at(shot, 52, 8), (RGBA{255, 255, 255, 255})) << (cpu ? "cpu" : "fetch");
        EXPECT_EQ(at(shot, 10, 40), (RGBA{255, 255, 255, 255})) << (cpu ? "cpu" : "fetch");
    }
}

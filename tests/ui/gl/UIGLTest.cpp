/*
 * Brings up and takes down the headless window in which the widget tests draw, and makes the flat,
 * dark-edged pictures their widgets show. One pixel generator feeds both the sprite-frame cache
 * and PNG files, so a test can tell from a single pixel which picture was drawn. After SetUp a
 * test changes the running scene, calls drawFrame and then reads window(). Styles, caches and the
 * director are shared between tests, so TearDown clears them.
 */
#include "UIGLTest.h"

#include "ui/TextStyles.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Screenshot.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

const RGBA kButtonBlue{40, 90, 200, 255};
const RGBA kButtonOrange{240, 140, 30, 255};
const RGBA kButtonGrey{150, 150, 150, 255};
const RGBA kButtonGreen{40, 170, 70, 255};
const RGBA kRowBrown{120, 80, 40, 255};
const RGBA kTrackGrey{200, 200, 200, 255};
const RGBA kThumbWhite{250, 250, 250, 255};
const RGBA kPlaceholderPink{230, 90, 160, 255};

namespace {

// Rows follow one another without padding, four bytes a pixel. The border is half the fill,
// rounded down, and opaque: kButtonBlue (40, 90, 200) gets (20, 45, 100).
std::vector<unsigned char> pixelsOf(int w, int h, RGBA fill)
{
    const RGBA border{static_cast<std::uint8_t>(fill.r / 2), static_cast<std::uint8_t>(fill.g / 2),
                      static_cast<std::uint8_t>(fill.b / 2), 255};
    std::vector<unsigned char> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const RGBA c = edge ? border : fill;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}

} // namespace

void UIGLTest::SetUp()
{
    // A failure leaves this function before the engine calls below; Google Test then skips the
    // test body but still runs TearDown.
    ASSERT_TRUE(context.create(kWidth, kHeight)) << context.getError();
    engine::SurfaceRenderer::shared().surfaceCreated(kWidth, kHeight);
    engine::Director::sharedDirector()->setFrameSize(engine::Size(kWidth, kHeight));
    engine::LabelTTF::setDefaultFontFile(QUILL_FONT_FILE);
    TextStyle title;
    title.fontSize = 12;
    title.color = engine::color3B(255, 255, 255);
    TextStyles::registerStyle("test_title", title);
    scene = engine::Scene::create();
    engine::Director::sharedDirector()->runWithScene(scene.get());
    drawFrame();
}

void UIGLTest::TearDown()
{
    // Users go before what they use: scene and director first, then the caches, and the context
    // last, so that GL objects released on the way still have it.
    scene.reset();
    TextStyles::removeAll();
    TextStyles::setFontScaleFactor(1);
    engine::SurfaceRenderer::shared().shutdown();
    engine::Director::destroy();
    engine::SpriteFrameCache::purge();
    engine::TextureCache::purge();
    engine::ShaderCache::purge();
    engine::AutoreleasePool::shared().drain();
    context.destroy();
}

void UIGLTest::addButtonAndRowFrames()
{
    addFrame("test/button-normal", 60, 30, kButtonBlue);
    addFrame("test/button-highlighted", 60, 30, kButtonOrange);
    addFrame("test/button-disabled", 60, 30, kButtonGrey);
    addFrame("test/button-selected", 60, 30, kButtonGreen);
    addFrame("test/row", 40, 20, kRowBrown);
}

void UIGLTest::addFrame(const std::string& name, int w, int h, RGBA fill)
{
    const std::vector<unsigned char> pixels = pixelsOf(w, h, fill);
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::create();
    // A fatal assertion needs a void function; on failure it leaves before the frame is cached.
    // writePNG returns a path and so has to use EXPECT.
    ASSERT_TRUE(texture->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, w, h));
    engine::SpriteFrameCache::shared().addSpriteFrame(
        engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, float(w), float(h))), name);
}

std::string UIGLTest::writePNG(const std::string& name, int w, int h, RGBA fill)
{
    const std::string path = workPath(name);
    EXPECT_TRUE(engine::Image(w, h, pixelsOf(w, h, fill)).saveToPNG(path));
    return path;
}

void UIGLTest::drawFrame()
{
    engine::SurfaceRenderer::beginFrame();
    // A step of zero seconds draws the scene without letting time pass.
    engine::Director::sharedDirector()->mainLoop(0);
    engine::SurfaceRenderer::endFrame();
}

engine::Image UIGLTest::window() const
{
    return engine::Screenshot::captureWindow();
}

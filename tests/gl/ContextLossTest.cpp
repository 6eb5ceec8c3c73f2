/*
 * Draws a scene holding file sprites, a label, a texture made from memory and a render target,
 * loses the GL context, and expects the window to come back byte for byte. The picture taken
 * before the loss is the reference, so it is first checked for ink, because two blank windows
 * would compare equal too. The other test pauses and resumes with the context intact and still
 * expects one foreground event.
 */
#include "GLTestFixture.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/TextureCache.h"

#include <GLES2/gl2.h>

using namespace engine;

namespace {

RGBA stripes(int x, int y)
{
    // Neighbouring texels always differ: (4, 3) gives (200, 150, 255) because 4 + 3 is odd. An x
    // or y above 5 would wrap in the 8-bit cast.
    return RGBA{std::uint8_t(x * 50), std::uint8_t(y * 50), std::uint8_t((x + y) % 2 ? 255 : 0), 255};
}

Node* placed(Node* node, float x, float y)
{
    // With the anchor in the corner, a node covers its position plus its size: the 5 x 4 sprite at
    // (1, 1) fills columns 1 to 5 and rows 1 to 4.
    node->setAnchorPoint(Vec2(0, 0));
    node->setPosition(x, y);
    return node;
}

// The upper bounds are exclusive, and alpha is ignored, so opaque black counts as empty.
bool hasInk(const Image& shot, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const RGBA c = pixelAt(shot, x, y);
            if (c.r || c.g || c.b) {
                return true;
            }
        }
    }
    return false;
}

using ContextLossTest = GLTestFixture;

} // namespace

TEST_F(ContextLossTest, TexturesLabelsAndTargetsComeBackPixelForPixel)
{
    ASSERT_TRUE(makeImage(5, 4, stripes).saveToPNG(workPath("stripes.png")));
    LabelTTF::setDefaultFontFile(QUILL_FONT_FILE);

    Node* root = Node::create();
    root->addChild(placed(Sprite::create(workPath("stripes.png")), 1, 1));
    root->addChild(placed(LabelTTF::create("Wy", "", 14), 10, 1));
    Texture2D* data = Texture2D::create();
    ASSERT_TRUE(data->initWithImage(makeImage(3, 3, stripes)));
    root->addChild(placed(Sprite::createWithTexture(data), 1, 30));
    RenderTexture* target = RenderTexture::create(12, 10);
    target->beginWithClear(0, 0.5f, 0, 1);
    // This sprite never joins the scene, so its pixels exist only in the target and no later frame
    // draws them again.
    placed(Sprite::create(workPath("stripes.png")), 3, 2)->visit();
    target->end();
    root->addChild(placed(target, 40, 20));
    runScene(root);
    drawFrame();
    const Image before = window();
    ASSERT_TRUE(hasInk(before, 1, 1, 6, 5));
    ASSERT_TRUE(hasInk(before, 10, 1, 30, 20));
    ASSERT_TRUE(hasInk(before, 1, 30, 4, 33));
    ASSERT_TRUE(hasInk(before, 40, 20, 52, 30));

    int backgrounds = 0, foregrounds = 0;
    NotificationCenter* center = NotificationCenter::sharedNotificationCenter();
    center->addObserver(this, kEventComeToBackground, [&](void*) { ++backgrounds; });
    center->addObserver(this, kEventComeToForeground, [&](void*) { ++foregrounds; });
    loseAndRestoreContext();
    // The callbacks hold references to this test's local counters and must be gone before those
    // are.
    center->removeAllObservers(this);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);

    drawFrame();
    EXPECT_TRUE(imagesEqual(before, window(), "after-restore"));
    EXPECT_TRUE(glIsTexture(TextureCache::shared().textureForKey(workPath("stripes.png"))->getName()));

    // The target draws again in the new context.
    target->clear(1, 1, 1, 1);
    drawFrame();
    EXPECT_EQ(pixelAt(window(), 45, 25), (RGBA{255, 255, 255, 255}));
}

TEST_F(ContextLossTest, PauseWithoutLossStillPairsTheNotifications)
{
    RenderTexture* target = RenderTexture::create(4, 4);
    target->clear(0, 0, 1, 1);
    runScene(placed(target, 0, 0));
    int foregrounds = 0;
    NotificationCenter::sharedNotificationCenter()->addObserver(this, kEventComeToForeground,
                                                                [&](void*) { ++foregrounds; });
    SurfaceRenderer::shared().pause();
    SurfaceRenderer::shared().resume();
    // The count is checked only after a frame, so the event may arrive on resume or with the first
    // frame drawn.
    engine::SurfaceRenderer::shared().drawFrame();
    NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    EXPECT_EQ(foregrounds, 1);
    EXPECT_EQ(pixelAt(window(), 1, 1), (RGBA{0, 0, 255, 255}));
}

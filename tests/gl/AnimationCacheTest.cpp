/*
 * Loads a property list of sprite animations into a shared cache and plays one of them on a
 * sprite. Two frames cut from a small texture are registered by name first, then the list refers
 * to them by those names. The test checks what the cache made of each entry, and finally steps the
 * scene by fixed times to see which frame the sprite displays. Both caches are shared, so they are
 * emptied after the test.
 */
#include "GLTestFixture.h"

#include "platform/engine/Animate.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// Old lists bare frame names with one delay, while Flip1 uses a dictionary for each frame and adds
// loops and restoring.
const char* const kAnimations = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>animations</key><dict>
  <key>Old</key><dict>
    <key>frames</key><array><string>f1</string><string>missing</string><string>f2</string></array>
    <key>delay</key><real>0.1</real></dict>
  <key>Flip1</key><dict>
    <key>frames</key><array>
      <dict><key>spriteframe</key><string>f2</string><key>delayUnits</key><integer>1</integer></dict>
      <dict><key>spriteframe</key><string>f1</string><key>delayUnits</key><integer>1</integer></dict>
    </array>
    <key>delayPerUnit</key><real>0.25</real><key>loops</key><integer>2</integer>
    <key>restoreOriginalFrame</key><true/></dict>
  <key>Empty</key><dict><key>frames</key><array><string>missing</string></array></dict>
</dict><key>properties</key><dict><key>format</key><integer>2</integer></dict></dict></plist>
)";

class AnimationCacheTest : public GLTestFixture {
protected:
    void TearDown() override
    {
        // The caches are emptied before the base fixture shuts down, while what it set up for
        // their textures still exists.
        AnimationCache::purge();
        SpriteFrameCache::purge();
        GLTestFixture::TearDown();
    }
};

} // namespace

TEST_F(AnimationCacheTest, ReadsBothFormatsAndDrivesASprite)
{
    Texture2D* texture = Texture2D::create();
    ASSERT_TRUE(texture->initWithImage(makeImage(4, 2, [](int x, int) { return RGBA{std::uint8_t(x * 60), 0, 0, 255}; })));
    SpriteFrame* f1 = SpriteFrame::create(texture, Rect(0, 0, 2, 2));
    SpriteFrame* f2 = SpriteFrame::create(texture, Rect(2, 0, 2, 2));
    SpriteFrameCache::shared().addSpriteFrame(f1, "f1");
    SpriteFrameCache::shared().addSpriteFrame(f2, "f2");
    writeTextFile(workPath("anims.plist"), kAnimations);
    ASSERT_TRUE(AnimationCache::shared().addAnimationsWithFile(workPath("anims.plist")));

    AnimationCache& cache = AnimationCache::shared();
    // None of this entry's frames exists, so no animation is kept. Old loses only its missing name
    // and keeps two frames of three.
    EXPECT_EQ(cache.animationByName("Empty"), nullptr);
    EXPECT_EQ(cache.animationByName("Nope"), nullptr);
    Animation* old = cache.animationByName("Old");
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->getFrames().size(), 2u);
    EXPECT_EQ(old->getFrames()[0].get(), f1);
    EXPECT_FLOAT_EQ(old->getDelayPerUnit(), 0.1f);
    Animation* flip = cache.animationByName("Flip1");
    ASSERT_NE(flip, nullptr);
    ASSERT_EQ(flip->getFrames().size(), 2u);
    EXPECT_EQ(flip->getFrames()[0].get(), f2);
    EXPECT_EQ(flip->getLoops(), 2u);
    EXPECT_TRUE(flip->getRestoreOriginalFrame());

    Sprite* sprite = Sprite::createWithSpriteFrame(f1);
    runScene(sprite);
    drawFrame();
    sprite->runAction(Animate::create(flip));
    // Each frame lasts 0.25 seconds. After 0.1 the first one, f2, is showing, and the next step
    // moves on to f1.
    drawFrame(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(f2));
    drawFrame(0.25f);
    EXPECT_TRUE(sprite->isFrameDisplayed(f1));
}

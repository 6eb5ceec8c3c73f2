/*
 * Checks where sprites put their texels, how atlas frames are cut and turned, how blending mixes
 * colours and how many draw calls a frame costs. Pictures come from a gradient whose colour tells
 * the texel's column and row, so a shifted, flipped or turned sprite shows a wrong colour and not
 * just a wrong shape. Atlas tests first write a picture and its plist to the work directory, load
 * them into the shared frame cache, and create sprites by frame name. Textures, frames and sprites
 * are autoreleased and a frame drains the pool, so what a test needs over several frames is held
 * in a RefPtr or by the scene.
 */
#include "GLTestFixture.h"

#include "platform/engine/Director.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/TextureCache.h"

using namespace engine;

namespace {

RGBA gradient(int x, int y)
{
    // Texel (3, 2) is {100, 70, 200, 255}. The atlas is 8 x 8, so the largest value is 30 * 7 + 10
    // = 220, which still fits a byte.
    return RGBA{std::uint8_t(30 * x + 10), std::uint8_t(30 * y + 10), 200, 255};
}

Texture2D* textureOf(const Image& image)
{
    Texture2D* texture = Texture2D::create();
    texture->initWithImage(image);
    return texture;
}

// Places the picture of `sprite` with its lower-left corner at (x, y).
Sprite* at(Sprite* sprite, float x, float y)
{
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(x, y);
    return sprite;
}

// The turned frame gives its size as seen upright, 2 x 3, but takes up 3 x 2 texels of the atlas:
// columns 4 to 6, rows 0 and 1. The frame named outside reaches to 7 + 4 = 11 in an 8 x 8 picture,
// and the broken one has a rectangle that cannot be parsed.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain.png</key><dict>
    <key>frame</key><string>{{0,0},{2,3}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{2,3}</string></dict>
  <key>turned.png</key><dict>
    <key>frame</key><string>{{4,0},{2,3}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceSize</key><string>{2,3}</string></dict>
  <key>trimmed.png</key><dict>
    <key>frame</key><string>{{0,4},{2,2}}</string><key>offset</key><string>{1,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{6,2}</string></dict>
  <key>outside.png</key><dict>
    <key>frame</key><string>{{7,7},{4,4}}</string><key>rotated</key><false/></dict>
  <key>broken.png</key><dict><key>frame</key><string>{{1,x</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>
)";

class SpriteTest : public GLTestFixture {
protected:
    void writeAtlas()
    {
        // The plist names its picture without a directory, so both files go side by side, and both
        // must exist before the frames are loaded.
        ASSERT_TRUE(makeImage(8, 8, gradient).saveToPNG(workPath("atlas.png")));
        writeTextFile(workPath("atlas.plist"), kAtlas);
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(workPath("atlas.plist")));
    }
    void TearDown() override
    {
        // The cache is shared by all tests in the process. It is emptied before the base fixture
        // takes down its own state, so no frame carries over into the next test.
        SpriteFrameCache::purge();
        GLTestFixture::TearDown();
    }
};

} // namespace

TEST_F(SpriteTest, TextureLandsOnItsPixelsTopRowUp)
{
    const Image image = makeImage(4, 3, gradient);
    runScene(at(Sprite::createWithTexture(textureOf(image)), 10, 5));
    drawFrame();
    const Image shot = window();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Row 0 of the picture is its top, so texel (0, 0) is expected at window pixel (10,
            // 7).
            EXPECT_EQ(pixelAt(shot, 10 + x, 5 + 2 - y), gradient(x, y)) << "texel " << x << "," << y;
        }
    }
    // The pixels just left of, right of and above the 4 x 3 picture must stay untouched.
    EXPECT_EQ(pixelAt(shot, 9, 5), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 14, 5), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 10, 8), (RGBA{0, 0, 0, 255}));
}

TEST_F(SpriteTest, AtlasFramesKeepTheirPicture)
{
    writeAtlas();
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    // A bad entry loses only itself: the plain frame of the same plist must still load.
    EXPECT_EQ(frames.spriteFrameByName("missing.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("broken.png"), nullptr);
    ASSERT_NE(frames.spriteFrameByName("plain.png"), nullptr);
    // The frame's texture is the cache's, under the key the atlas named.
    EXPECT_EQ(frames.spriteFrameByName("plain.png")->getTexture(),
              TextureCache::shared().textureForKey(workPath("atlas.png")));

    Node* root = Node::create();
    root->addChild(at(Sprite::createWithSpriteFrameName("plain.png"), 0, 0));
    root->addChild(at(Sprite::createWithSpriteFrameName("turned.png"), 10, 0));
    Sprite* trimmed = at(Sprite::createWithSpriteFrameName("trimmed.png"), 20, 0);
    root->addChild(trimmed);
    // The size is that of the 6 x 2 source, not of the 2 x 2 texels that were left after trimming.
    EXPECT_EQ(trimmed->getContentSize(), Size(6, 2));
    runScene(root);
    drawFrame();
    const Image shot = window();
    for (int py = 0; py < 3; ++py) {
        for (int px = 0; px < 2; ++px) {
            EXPECT_EQ(pixelAt(shot, px, 2 - py), gradient(px, py)) << "plain " << px << "," << py;
            // Stored a quarter turn clockwise: picture (px, py) sits at (4 + 2 - py, px).
            EXPECT_EQ(pixelAt(shot, 10 + px, 2 - py), gradient(4 + 2 - py, px)) << "turned " << px << "," << py;
        }
    }
    // Centred in its 6-wide source and moved 1 right: columns 23 and 24.
    EXPECT_EQ(pixelAt(shot, 22, 0), (RGBA{0, 0, 0, 255}));
    // The left margin is (6 - 2) / 2 + 1 = 3, hence column 20 + 3. The stored block starts at
    // atlas row 4, which is the upper window row, y = 1.
    EXPECT_EQ(pixelAt(shot, 23, 1), gradient(0, 4));
    EXPECT_EQ(pixelAt(shot, 24, 0), gradient(1, 5));
    EXPECT_EQ(pixelAt(shot, 25, 0), (RGBA{0, 0, 0, 255}));
}

TEST_F(SpriteTest, OpacityAndBlendFunctions)
{
    auto translucent = [](int, int) { return RGBA{100, 50, 20, 128}; };
    Texture2D* texture = textureOf(makeImage(2, 2, translucent));
    Node* root = Node::create();
    Sprite* over = at(Sprite::createWithTexture(texture), 0, 0);
    Sprite* copy = at(Sprite::createWithTexture(texture), 4, 0);
    copy->setBlendFunc(kBlendDisable);
    Sprite* hidden = at(Sprite::createWithTexture(texture), 8, 0);
    hidden->setOpacity(0);
    root->addChild(over);
    root->addChild(copy);
    root->addChild(hidden);
    runScene(root);
    // A blue background tells a sprite that blends from one that overwrites, and the hidden sprite
    // must leave it as it is.
    glClearColor(0, 0, 1, 1);
    drawFrame();
    const Image shot = window();
    // Premultiplied over blue: colour + (1 - 128/255) * blue.
    EXPECT_EQ(pixelAt(shot, 0, 0), (RGBA{100, 50, 147, 255}));
    // With blending off the texel replaces the background, its alpha of 128 included.
    EXPECT_EQ(pixelAt(shot, 4, 0), (RGBA{100, 50, 20, 128}));
    EXPECT_EQ(pixelAt(shot, 8, 0), (RGBA{0, 0, 255, 255}));
}

TEST_F(SpriteTest, ConsecutiveQuadsOfOneTextureShareADrawCall)
{
    // Held here: every frame drains the autorelease pool.
    RefPtr<Texture2D> a = textureOf(makeImage(2, 2, gradient));
    // Both textures have the same pixels, so only their identity can split a batch.
    RefPtr<Texture2D> b = textureOf(makeImage(2, 2, gradient));
    struct Case {
        const char* order;
        // Drawing order must be kept, so "abab" cannot be sorted into two batches and costs four
        // calls. An empty scene costs none.
        unsigned drawCalls;
    } cases[] = {{"aaaa", 1}, {"aabb", 2}, {"abab", 4}, {"", 0}};
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        float x = 0;
        for (const char* p = c.order; *p; ++p, x += 3) {
            scene->addChild(at(Sprite::createWithTexture((*p == 'a' ? a : b).get()), x, 0));
        }
        Director::sharedDirector()->replaceScene(scene);
        drawFrame();
        // The count is that of the last frame alone, so the cases do not add up.
        EXPECT_EQ(GLStateCache::getDrawCalls(), c.drawCalls) << c.order;
    }
}

TEST_F(SpriteTest, BatchNodeTakesOnlySpritesOfItsTexture)
{
    Texture2D* a = textureOf(makeImage(2, 2, gradient));
    Texture2D* b = textureOf(makeImage(2, 2, gradient));
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(a, 16);
    // One batch draws with one texture, so the sprite of the other texture and the plain node are
    // both refused.
    batch->addChild(Sprite::createWithTexture(a));
    batch->addChild(Sprite::createWithTexture(b));
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 1u);
}

TEST_F(SpriteTest, MoreQuadsThanABatchHoldsAreAllDrawn)
{
    RefPtr<Texture2D> texture = textureOf(makeImage(1, 1, [](int, int) { return RGBA{255, 255, 255, 255}; }));
    // One quad per window pixel, several times over, the last ones in the top-right corner.
    std::vector<V3F_C4B_T2F_Quad> quads;
    // A hundred quads too many for one batch force a second draw call for the rest.
    const std::size_t count = Renderer::kMaxQuadsPerBatch + 100;
    for (std::size_t i = 0; i < count; ++i) {
        // The quads fill the window row by row from the bottom and start again at the bottom once
        // it is full.
        const float x = float(i % kWidth), y = float((i / kWidth) % kHeight);
        // Only the last quad is white. It covers grey ones from earlier rounds, so it shows only
        // if the second batch is drawn, and drawn after the first.
        const std::uint8_t shade = i + 1 == count ? 255 : 90;
        quads.push_back(V3F_C4B_T2F_Quad{{x, y + 1, 0, shade, shade, shade, 255, 0, 0},
                                         {x, y, 0, shade, shade, shade, 255, 0, 1},
                                         {x + 1, y + 1, 0, shade, shade, shade, 255, 1, 0},
                                         {x + 1, y, 0, shade, shade, shade, 255, 1, 1}});
    }
    // The quads go straight to the renderer without a scene, so the test opens and closes the
    // frame itself.
    SurfaceRenderer::beginFrame();
    Renderer::shared().drawQuads(ShaderCache::shared().programForKey(kShaderPositionTextureColor), texture->getName(),
                                 kBlendPremultiplied, quads.data(), quads.size());
    SurfaceRenderer::endFrame();
    EXPECT_EQ(GLStateCache::getDrawCalls(), 2u);
    const std::size_t last = count - 1;
    const int lastX = int(last % kWidth), lastY = int((last / kWidth) % kHeight);
    EXPECT_EQ(pixelAt(window(), lastX, lastY), (RGBA{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(window(), lastX + 1, lastY), (RGBA{90, 90, 90, 255}));
}

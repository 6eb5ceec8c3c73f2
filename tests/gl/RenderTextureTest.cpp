/*
 * Draws a small known pattern into off-screen targets and compares what is read back byte for
 * byte, then covers nesting, display in the window and saving to files. patternSprite draws
 * through GL what expectedTarget works out by arithmetic, so position and size must be changed in
 * both together. Drawing goes between beginWithClear and end, and lands in the target begun last.
 * Ending must also give back what was bound before, which two tests confirm by asking GL for the
 * framebuffer and viewport.
 */
#include "GLTestFixture.h"

#include "platform/engine/MatrixStack.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace engine;

namespace {

RGBA pattern(int x, int y)
{
    // Each texel of the 3 x 2 picture has its own colour, (2, 1) being (100, 80, 77, 255), so a
    // flipped or shifted result cannot match.
    return RGBA{std::uint8_t(40 * x + 20), std::uint8_t(60 * y + 20), 77, 255};
}

// The picture a target holds after drawing `pattern` (3 x 2) with its corner at (2, 1) on
// a transparent 8 x 5 target: top row first.
Image expectedTarget()
{
    return makeImage(8, 5, [](int x, int y) {
        const int px = x - 2, py = y - (5 - 1 - 2); // the picture's top row is target row 2 from the top
        // Target pixel (3, 3) becomes px 1, py 1 and shows pattern(1, 1). Pixel (5, 2) becomes px
        // 3, just past the picture, and stays transparent.
        if (px >= 0 && px < 3 && py >= 0 && py < 2) {
            return pattern(px, py);
        }
        return RGBA{0, 0, 0, 0};
    });
}

Sprite* patternSprite()
{
    Texture2D* texture = Texture2D::create();
    texture->initWithImage(makeImage(3, 2, pattern));
    Sprite* sprite = Sprite::createWithTexture(texture);
    // A corner anchor and a whole-number position put texels exactly on pixels, so the comparison
    // can be exact.
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(2, 1);
    return sprite;
}

using RenderTextureTest = GLTestFixture;

} // namespace

TEST_F(RenderTextureTest, ClearsDrawsAndReadsBackExactly)
{
    RenderTexture* target = RenderTexture::create(8, 5);
    ASSERT_NE(target, nullptr);
    target->clear(1, 0, 0, 1);
    EXPECT_TRUE(imagesEqual(makeImage(8, 5, [](int, int) { return RGBA{255, 0, 0, 255}; }), target->newImage(),
                            "cleared"));

    target->beginWithClear(0, 0, 0, 0);
    patternSprite()->visit();
    target->end();
    EXPECT_TRUE(imagesEqual(expectedTarget(), target->newImage(), "drawn"));

    GLint framebuffer = -1, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The context is asked for the window's framebuffer, so the test does not assume it is 0. The
    // start value of -1 cannot pass for it if the query fails.
    EXPECT_EQ(GLuint(framebuffer), context.getWindowFramebuffer());
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
}

TEST_F(RenderTextureTest, NestedTargetsRestoreEachOther)
{
    RefPtr<RenderTexture> outer = RenderTexture::create(8, 5);
    RefPtr<RenderTexture> inner = RenderTexture::create(8, 5);
    outer->beginWithClear(0, 0, 0, 0);
    // The inner target begins while the outer one is still open, so its end has to bring back the
    // outer target and not the window.
    inner->beginWithClear(0, 0, 0, 0);
    patternSprite()->visit();
    inner->end();
    // The inner target, shown at the outer's origin with its sprite's blending.
    inner->setAnchorPoint(Vec2(0, 0));
    // Both targets are 8 x 5, so the inner one covers the outer exactly. Its pixels are either
    // opaque or fully transparent, so blending onto the cleared target leaves the colours
    // unchanged and one expected picture serves for both.
    inner->visit();
    outer->end();
    EXPECT_TRUE(imagesEqual(expectedTarget(), inner->newImage(), "inner"));
    EXPECT_TRUE(imagesEqual(expectedTarget(), outer->newImage(), "outer"));
}

TEST_F(RenderTextureTest, ATargetBegunInsideItsOwnBeginAndAStrayEndRestoreTheWindow)
{
    RefPtr<RenderTexture> target = RenderTexture::create(8, 5);
    MatrixStack& matrices = MatrixStack::shared();
    // These odd bounds match neither the window nor the target, so a projection set up by either
    // cannot be mistaken for the marker.
    const Mat4 marker = Mat4::orthographic(0, 3, 0, 7, -1, 1);
    matrices.push(MatrixStack::Mode::Projection);
    matrices.load(MatrixStack::Mode::Projection, marker);

    target->beginWithClear(0, 0, 0, 0);
    patternSprite()->visit();
    // Read back while still drawing into it: its own begin and end inside the outer pair.
    EXPECT_TRUE(imagesEqual(expectedTarget(), target->newImage(), "while drawing"));
    target->end();
    target->end(); // one too many

    GLint framebuffer = -1, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(GLuint(framebuffer), context.getWindowFramebuffer());
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    const Mat4& projection = matrices.top(MatrixStack::Mode::Projection);
    // Exact comparison works because the earlier matrix has to come back as it was, not be
    // computed afresh.
    EXPECT_TRUE(std::equal(std::begin(projection.m), std::end(projection.m), std::begin(marker.m)));
    matrices.pop(MatrixStack::Mode::Projection);
}

TEST_F(RenderTextureTest, ShowsUprightInTheWindow)
{
    RenderTexture* target = RenderTexture::create(8, 5);
    target->beginWithClear(0, 0, 0, 0);
    patternSprite()->visit();
    target->end();
    target->setAnchorPoint(Vec2(0, 0));
    target->setPosition(10, 20);
    runScene(target);
    drawFrame();
    const Image shot = window();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The target stands at (10, 20) and the picture at (2, 1) inside it, so it starts at
            // column 12 and fills rows 21 and 22. Pattern row 0 is the top one and is read at 22.
            EXPECT_EQ(pixelAt(shot, 12 + x, 21 + 1 - y), pattern(x, y)) << x << "," << y;
        }
    }
}

TEST_F(RenderTextureTest, SavesPNGAndJPEGByExtension)
{
    RenderTexture* target = RenderTexture::create(8, 5);
    target->beginWithClear(0, 0, 0, 0);
    patternSprite()->visit();
    target->end();

    ASSERT_TRUE(target->saveToFile(workPath("target.png")));
    Image reread;
    ASSERT_TRUE(reread.initWithPNGFile(workPath("target.png"), false));
    EXPECT_TRUE(imagesEqual(expectedTarget(), reread, "png"));

    // The second name checks that the case of the extension does not matter.
    for (const char* name : {"target.jpg", "target.JPEG"}) {
        ASSERT_TRUE(target->saveToFile(workPath(name))) << name;
        std::ifstream in(workPath(name), std::ios::binary);
        unsigned char magic[3] = {0, 0, 0};
        in.read(reinterpret_cast<char*>(magic), 3);
        // JPEG is lossy, so only the opening bytes FF D8 FF are checked and not the pixels.
        EXPECT_EQ(magic[0], 0xFF) << name;
        EXPECT_EQ(magic[1], 0xD8) << name;
        EXPECT_EQ(magic[2], 0xFF) << name;
    }
    EXPECT_FALSE(target->saveToFile("/no/such/folder/target.png"));
    EXPECT_FALSE(target->saveToFile("/no/such/folder/target.jpg"));
}

/*
 * Checks that PNG files are decoded to premultiplied colours, that damaged files give no image,
 * and that the texture cache finds a texture by name or full path until nobody uses it.
 */
#include "GLTestFixture.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/TextureCache.h"
#include "support/FileContents.h"

using namespace engine;

namespace {

RGBA translucent(int x, int y)
{
    // The colours are not yet multiplied by alpha. From the top, the rows are opaque, half
    // transparent and fully transparent.
    return RGBA{200, 100, std::uint8_t(x * 80), std::uint8_t(y == 0 ? 255 : (y == 1 ? 128 : 0))};
}

using TextureCacheTest = GLTestFixture;

} // namespace

TEST_F(TextureCacheTest, DecodesPremultipliedAndRejectsBrokenFiles)
{
    ASSERT_TRUE(makeImage(3, 3, translucent).saveToPNG(workPath("translucent.png")));
    const std::vector<unsigned char> png = readFileBytes(workPath("translucent.png"));
    Image image;
    ASSERT_TRUE(image.initWithPNGData(png.data(), png.size()));
    // Here y counts from the bottom, so y = 2 is the opaque top row.
    const RGBA opaque = pixelAt(image, 1, 2), half = pixelAt(image, 1, 1), clear = pixelAt(image, 1, 0);
    EXPECT_EQ(opaque, (RGBA{200, 100, 80, 255}));
    // 200 * 128 / 255 is about 100, and likewise 100 becomes 50 and 80 becomes 40.
    EXPECT_EQ(half, (RGBA{100, 50, 40, 128}));
    EXPECT_EQ(clear, (RGBA{0, 0, 0, 0}));

    // Truncated, corrupted and oversized files give no image.
    std::vector<unsigned char> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<unsigned char> corrupted = png;
    corrupted[png.size() / 2] ^= 0xFF;
    std::vector<unsigned char> huge = png;
    // The width follows 8 bytes of signature, 4 of chunk length and 4 of chunk type, highest byte
    // first.
    huge[16] = 0x7F; // width in the header: about two thousand million
    for (const auto* bytes : {&truncated, &corrupted, &huge}) {
        Image broken;
        EXPECT_FALSE(broken.initWithPNGData(bytes->data(), bytes->size()));
        EXPECT_FALSE(broken.isValid());
    }
    EXPECT_FALSE(image.initWithPNGData(nullptr, 0));
}

TEST_F(TextureCacheTest, KeysByFullPathAndDropsUnusedTextures)
{
    ASSERT_TRUE(makeImage(2, 2, translucent).saveToPNG(workPath("a.png")));
    ASSERT_TRUE(makeImage(2, 2, translucent).saveToPNG(workPath("b.png")));
    FileUtils::sharedFileUtils()->setSearchPaths({workPath("")});
    TextureCache& cache = TextureCache::shared();

    Texture2D* a = cache.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.addImage(workPath("a.png")), a) << "a name and its full path are one texture";
    EXPECT_EQ(cache.textureForKey(workPath("a.png")), a);
    EXPECT_EQ(cache.textureForKey("a.png"), a);
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("missing.png"), nullptr);

    RefPtr<Texture2D> held = cache.addImage("b.png");
    ASSERT_NE(held, nullptr);
    // References still waiting in the pool would count as users, so it is drained before unused
    // textures are removed. From here on `a` may only be compared, not followed.
    AutoreleasePool::shared().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("b.png"), held.get());
    // The search paths are shared by the whole process, so they are reset for later tests.
    FileUtils::sharedFileUtils()->setSearchPaths({});
}

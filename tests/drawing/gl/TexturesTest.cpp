#include "gl/SurfaceFixture.h"

#include "drawing/BrushTextureManager.h"
#include "drawing/GLTextureManager.h"
#include "framework/FileManager.h"
#include "support/ScratchDir.h"

TEST_F(SurfaceTest, TextureCacheFallsBackToTheCheckerAndCachesByName)
{
    GLTextureManager textures;
    EXPECT_EQ(textures.getTextureAdaptor(nullptr), nullptr);
    EXPECT_EQ(textures.getCachedCount(), 0u);
    PXTexture missing;
    missing.init("/no/such/image.png");
    PXGLTexture* shown = textures.getTextureAdaptor(&missing);
    EXPECT_EQ(shown, textures.getFallbackTexture());
    EXPECT_EQ(textures.getCachedCount(), 1u);
    EXPECT_EQ(textures.getTextureAdaptor(&missing), shown);
    EXPECT_EQ(textures.getCachedCount(), 1u);
}

TEST_F(SurfaceTest, TextureCacheDecodesExistingImagesThroughTheInstalledLoader)
{
    ScratchDir dir;
    dir.write("stamp.png", {1, 2, 3});
    std::vector<std::string> asked;
    GLTextureManager::setImageLoader([&asked](const std::string& path) {
        asked.push_back(path);
        const unsigned char red[4] = {255, 0, 0, 255};
        return std::make_unique<PXGLTexture>(GL_RGBA, 1, 1, red);
    });
    GLTextureManager textures;
    PXTexture stamp;
    stamp.init(dir.path("stamp.png").c_str());
    PXTexture absent;
    absent.init(dir.path("absent.png").c_str());
    PXGLTexture* made = textures.getTextureAdaptor(&stamp);
    EXPECT_NE(made, textures.getFallbackTexture());
    EXPECT_EQ(made->getPixelsWide(), 1);
    EXPECT_EQ(textures.getTextureAdaptor(&absent), textures.getFallbackTexture());
    EXPECT_EQ(asked, std::vector<std::string>{dir.path("stamp.png")}) << "only existing files are decoded, once";
    textures.getTextureAdaptor(&stamp);
    EXPECT_EQ(asked.size(), 1u);
    GLTextureManager::setImageLoader(nullptr);
}

TEST_F(SurfaceTest, BrushTexturesAreKeyedByDiameterAndFoundByNearestWidth)
{
    BrushTextureManager brushes(1.0f, true);
    EXPECT_EQ(brushes.getBrushTexture(20), nullptr);
    brushes.createBrushTextures(640);
    EXPECT_EQ(brushes.getTextureCount(), 6u);
    // Diameters 2.5, 5, 20, 40, 80 and 150 points; sides ceil(d + 2).
    const struct {
        int asked;
        int width;
    } cases[] = {{2, 5}, {5, 7}, {20, 22}, {21, 22}, {0, 5}, {60, 42}, {62, 82}, {1000, 152}, {-4, 5}};
    for (const auto& c : cases) {
        const PXGLTexture* texture = brushes.getBrushTexture(c.asked);
        ASSERT_NE(texture, nullptr) << c.asked;
        EXPECT_EQ(texture->getPixelsWide(), c.width) << c.asked;
    }
}

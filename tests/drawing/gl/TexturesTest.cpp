/*
 * Checks the two caches that supply GL textures for drawing: one loads image files by name and
 * shows a checker when it cannot, the other builds a set of brush textures scaled to a width.
 * Identity is tested by comparing returned pointers, and what the textures are by their pixel
 * sizes and by wrap modes read back from GL. The fixture is needed because the textures are real
 * GL objects.
 */
#include "gl/SurfaceFixture.h"

#include "drawing/BrushTextureManager.h"
#include "drawing/GLTextureManager.h"
#include "framework/FileManager.h"
#include "platform/engine/Image.h"
#include "support/ScratchDir.h"

TEST_F(SurfaceTest, TextureCacheFallsBackToTheCheckerAndCachesByName)
{
    GLTextureManager textures;
    // A null texture gives null, not the checker, and leaves no entry behind.
    EXPECT_EQ(textures.getTextureAdaptor(nullptr), nullptr);
    EXPECT_EQ(textures.getCachedCount(), 0u);
    PXTexture missing;
    missing.init("/no/such/image.png");
    PXGLTexture* shown = textures.getTextureAdaptor(&missing);
    EXPECT_EQ(shown, textures.getFallbackTexture());
    // A name that could not be loaded is cached as well, so asking again returns the checker
    // without adding an entry.
    EXPECT_EQ(textures.getCachedCount(), 1u);
    EXPECT_EQ(textures.getTextureAdaptor(&missing), shown);
    EXPECT_EQ(textures.getCachedCount(), 1u);
}

TEST_F(SurfaceTest, TextureCacheDecodesPngImagesAndChecksTheRest)
{
    ScratchDir dir;
    // Two pixels by one, so that swapped width and height would be noticed.
    const engine::Image red(2, 1, {255, 0, 0, 255, 255, 0, 0, 255});
    ASSERT_TRUE(red.saveToPNG(dir.path("stamp.png")));
    // The file opens with the first four bytes of a PNG signature and then breaks off, so a glance
    // at its start is not enough to turn it down.
    dir.write("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    GLTextureManager textures;
    PXTexture stamp;
    stamp.init(dir.path("stamp.png").c_str());
    PXTexture broken;
    broken.init(dir.path("broken.png").c_str());
    PXGLTexture* made = textures.getTextureAdaptor(&stamp);
    ASSERT_NE(made, textures.getFallbackTexture());
    EXPECT_EQ(made->getPixelsWide(), 2);
    EXPECT_EQ(made->getPixelsHigh(), 1);
    EXPECT_EQ(textures.getTextureAdaptor(&stamp), made);
    EXPECT_EQ(textures.getTextureAdaptor(&broken), textures.getFallbackTexture());
    EXPECT_EQ(textures.getCachedCount(), 2u);
}

// A look's image is untrusted: too wide a side is refused before decoding, and what the manager
// holds decoded stays within its budget (the next image that would pass it shows the checker).
TEST_F(SurfaceTest, LookImagesAreCappedBySideAndByTheDecodedPixelBudget)
{
    ScratchDir dir;
    const int side = GLTextureManager::kMaxLookSide;
    // One pixel too wide but a single row high, so it is the side limit that refuses it and not
    // the pixel budget.
    const engine::Image wide(side + 1, 1, std::vector<unsigned char>(std::size_t(side + 1) * 4, 200));
    ASSERT_TRUE(wide.saveToPNG(dir.path("wide.png")));
    const engine::Image full(side, side, std::vector<unsigned char>(std::size_t(side) * side * 4, 90));
    ASSERT_TRUE(full.saveToPNG(dir.path("full.png")));
    GLTextureManager textures;
    PXTexture tooWide;
    tooWide.init(dir.path("wide.png").c_str());
    EXPECT_EQ(textures.getTextureAdaptor(&tooWide), textures.getFallbackTexture());

    // Whole division gives the number of full-size images that fit. The vector holds one more,
    // which is the first to exceed the budget.
    const std::size_t fitting = GLTextureManager::kPixelBudget / (std::size_t(side) * side);
    std::vector<PXTexture> looks(fitting + 1);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // Each a name of its own (more slashes in the path), the same file.
        looks[i].init((dir.path("") + std::string(i + 1, '/') + "full.png").c_str());
        PXGLTexture* made = textures.getTextureAdaptor(&looks[i]);
        if (i < fitting) {
            ASSERT_NE(made, textures.getFallbackTexture()) << i;
            EXPECT_EQ(made->getPixelsWide(), side);
        } else {
            EXPECT_EQ(made, textures.getFallbackTexture()) << "past the budget";
        }
    }
    // Releasing must return the budget and also forget the last name's cached checker, or the next
    // lookup would only find that again.
    textures.releaseAll();
    EXPECT_NE(textures.getTextureAdaptor(&looks.back()), textures.getFallbackTexture()) << "released, it fits again";
}

TEST_F(SurfaceTest, AnImageUsedAsStampAndAsPatternGetsATextureForEach)
{
    ScratchDir dir;
    const engine::Image red(2, 1, {255, 0, 0, 255, 255, 0, 0, 255});
    ASSERT_TRUE(red.saveToPNG(dir.path("shared.png")));
    GLTextureManager textures;
    PXTexture stamp;
    stamp.init(dir.path("shared.png").c_str());
    PXTexture pattern;
    pattern.init(dir.path("shared.png").c_str());
    pattern.enableTextureRepeat();

    PXGLTexture* stampTexture = textures.getTextureAdaptor(&stamp);
    PXGLTexture* patternTexture = textures.getTextureAdaptor(&pattern);
    // The two share a path and differ only in the repeat setting, so the cache has to tell them
    // apart by both. With one shared texture, whichever wrap mode was set last would apply to
    // stamp and pattern alike.
    ASSERT_NE(stampTexture, patternTexture);
    EXPECT_EQ(textures.getTextureAdaptor(&stamp), stampTexture);

    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, patternTexture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, stampTexture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_NE(wrap, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(SurfaceTest, BrushTexturesAreKeyedByDiameterAndFoundByNearestWidth)
{
    BrushTextureManager brushes(1.0f, true);
    // Before any set is built there is nothing to find, and the lookup gives null.
    EXPECT_EQ(brushes.getBrushTexture(20), nullptr);
    brushes.createBrushTextures(640);
    EXPECT_EQ(brushes.getTextureCount(), 6u);
    // Diameters 2.5, 5, 20, 40, 80 and 150 points; sides ceil(d + 2).
    const struct {
        int asked;
        int width;
    } cases[] = {{2, 5}, {5, 7}, {20, 22}, {21, 22}, {0, 5}, {60, 42}, {62, 82}, {1000, 152}, {-4, 5}};
    // The nearest diameter wins: 60 is as far from 40 as from 80 and gets the smaller, 40 + 2 =
    // 42, while 62 is nearer 80 and gets 82. Zero and negative requests end at the smallest,
    // ceil(2.5 + 2) = 5, and 1000 at the largest, 152.
    for (const auto& c : cases) {
        const PXGLTexture* texture = brushes.getBrushTexture(c.asked);
        ASSERT_NE(texture, nullptr) << c.asked;
        EXPECT_EQ(texture->getPixelsWide(), c.width) << c.asked;
    }
}

// A mark on the texture object (a wrap mode the manager never sets) tells a kept texture from a
// rebuilt one, whatever names the driver hands out again.
TEST_F(SurfaceTest, BrushTexturesAreRebuiltOnlyForAnotherWidthOrAfterRelease)
{
    BrushTextureManager brushes(1.0f, true);
    const auto mark = [&] {
        glBindTexture(GL_TEXTURE_2D, brushes.getBrushTexture(20)->getName());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
    };
    // The mark is part of the texture object's own state, so it is gone once that object has been
    // deleted, even if GL gives the new one the same name.
    const auto marked = [&] {
        GLint wrap = 0;
        glBindTexture(GL_TEXTURE_2D, brushes.getBrushTexture(20)->getName());
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        glBindTexture(GL_TEXTURE_2D, 0);
        return wrap == GL_MIRRORED_REPEAT;
    };
    brushes.createBrushTextures(640);
    mark();
    brushes.createBrushTextures(640);
    EXPECT_TRUE(marked()) << "the same width keeps the textures";
    EXPECT_EQ(brushes.getTextureCount(), 6u);

    // Half the width halves the largest diameter from 150 to 75, and its side is 75 + 2 = 77.
    brushes.createBrushTextures(320);
    EXPECT_EQ(brushes.getBrushTexture(1000)->getPixelsWide(), 77) << "diameter 75 at 320 points";
    brushes.createBrushTextures(640);
    EXPECT_FALSE(marked()) << "another width rebuilt them";
    EXPECT_EQ(brushes.getBrushTexture(1000)->getPixelsWide(), 152);

    mark();
    brushes.releaseAll();
    EXPECT_EQ(brushes.getTextureCount(), 0u);
    // The width is the same as before the release, so this call shows that releasing also forgets
    // which width was built.
    brushes.createBrushTextures(640);
    EXPECT_FALSE(marked()) << "released textures are built anew";
    EXPECT_EQ(brushes.getTextureCount(), 6u);
}

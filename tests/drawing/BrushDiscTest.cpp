/*
 * Checks the alpha masks made for round brushes and the checkerboard used as a fallback texture,
 * both computed in memory without a GL context. Expected disc pixels come from coverage(), a
 * separate sampling of the ideal circle, so the rasterizer is not compared with itself. Texture
 * sides are checked for the margin, for power-of-two rounding and for their limits.
 */
#include "drawing/BrushTextureManager.h"
#include "drawing/GLTextureManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// The share of a pixel inside the circle, from 16 x 16 samples.
double coverage(int x, int y, double centre, double radius)
{
    int inside = 0;
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            // The half step puts each sample in the middle of its sub-cell, so the 256 samples lie
            // evenly about the pixel's centre.
            const double dx = x + (i + 0.5) / 16.0 - centre;
            const double dy = y + (j + 0.5) / 16.0 - centre;
            inside += dx * dx + dy * dy <= radius * radius;
        }
    }
    return inside / 256.0;
}

} // namespace

TEST(BrushDiscTest, IsAnAntiAliasedDiscWithATransparentMargin)
{
    const struct {
        float diameter;
        float scale;
        int side;
    } cases[] = {{6.0f, 1.0f, 8}, {12.5f, 1.0f, 15}, {30.0f, 2.0f, 64}, {1.0f, 1.0f, 3}};
    // The sides fit the diameter plus one unit of margin at each edge, times the scale, rounded
    // up: 12.5 + 2 = 14.5 gives 15, and (30 + 2) * 2 = 64.
    for (const auto& c : cases) {
        const BrushTextureManager brushes(c.scale, true);
        ASSERT_EQ(brushes.textureSide(c.diameter), c.side) << c.diameter;
        const auto alpha = BrushTextureManager::rasterizeDisc(c.diameter, c.scale, c.side);
        ASSERT_EQ(alpha.size(), static_cast<std::size_t>(c.side * c.side));
        auto at = [&](int x, int y) { return alpha[static_cast<std::size_t>(y * c.side + x)]; };
        const int mid = c.side / 2;
        // The disc of diameter 1 fills only about 0.785 of its centre pixel, an alpha near 200, so
        // full alpha is not asked of it.
        if (c.diameter * c.scale >= 2.0f) {
            EXPECT_EQ(at(mid, mid), 255) << c.diameter;
        }
        EXPECT_EQ(at(0, 0), 0) << c.diameter;
        EXPECT_EQ(at(c.side - 1, c.side - 1), 0) << c.diameter;
        // Every pixel holds its share of the disc (AGG approximates the circle by a polygon).
        const double radius = c.diameter / 2.0 * c.scale;
        for (int y = 0; y < c.side; ++y) {
            for (int x = 0; x < c.side; ++x) {
                ASSERT_NEAR(at(x, y), 255.0 * coverage(x, y, c.side / 2.0, radius), 16.0)
                    << c.diameter << " at " << x << "," << y;
            }
        }
    }
}

TEST(BrushDiscTest, SidesArePowersOfTwoWithoutNpotAndBounded)
{
    const BrushTextureManager pot(1.0f, false);
    // With the margin, 6 needs exactly 8 and stays there, while 7 needs 9 and goes up to 16.
    EXPECT_EQ(pot.textureSide(6.0f), 8);
    EXPECT_EQ(pot.textureSide(7.0f), 16);
    const BrushTextureManager npot(2.0f, true);
    EXPECT_EQ(npot.textureSide(7.0f), 18);
    for (float huge : {1e9f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -50.0f}) {
        const int side = npot.textureSide(huge);
        EXPECT_GE(side, 1) << huge;
        EXPECT_LE(side, BrushTextureManager::kMaxSide) << huge;
    }
    // A negative diameter still yields a buffer of the requested size, 4 * 4 bytes, all
    // transparent.
    EXPECT_EQ(BrushTextureManager::rasterizeDisc(-4.0f, 1.0f, 4), std::vector<unsigned char>(16, 0));
}

TEST(GLTextureManagerTest, FallbackIsACheckerOfEightPixelSquares)
{
    const auto pixels = GLTextureManager::fallbackPixels();
    ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
    auto pixel = [&](int row, int column) { return &pixels[static_cast<std::size_t>(row * 64 + column) * 4]; };
    const unsigned char dark[4] = {0, 0, 0, 128};
    const unsigned char light[4] = {255, 255, 255, 255};
    const struct {
        int row;
        int column;
        bool dark;
    } cases[] = {{0, 0, true}, {7, 7, true}, {0, 8, false}, {8, 0, false}, {8, 8, true}, {15, 48, false}, {63, 63, true}};
    // A square is dark where row / 8 + column / 8 is even: (15, 48) gives 1 + 6 = 7, light, and
    // (63, 63) gives 7 + 7 = 14, dark.
    for (const auto& c : cases) {
        EXPECT_EQ(std::memcmp(pixel(c.row, c.column), c.dark ? dark : light, 4), 0) << c.row << "," << c.column;
    }
}

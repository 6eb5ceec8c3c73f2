/*
 * Exercises the numbers a textured brush look produces: stamp spacing, jitter, speed-dependent
 * size, scatter count, texture choice and rotation. Each case configures a fresh
 * TextureBrushModule and asks for one value. The random parts draw from the PM_PRNG sequence, so
 * tests that need repeatable draws seed it first, and the order of draws after that is part of the
 * result. Several cases feed zero, negative, NaN or huge input and require a bounded or finite
 * answer.
 */
#include "drawing/TextureBrushModule.h"

#include "framework/PM_PRNG.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(TextureBrushModuleTest, StepSizeFollowsScaleAndSizeFactor)
{
    // Size factor at a normalized size of 960: 5 * 16 / 960, about 0.083.
    const float k960 = (4.0f + 1.0f) * (16.0f / 960.0f);
    const struct {
        float scale;
        float size;
        float normalized;
        float step;
    } cases[] = {
        {0.0f, 40.0f, 128.0f, 1.0f},         // every pixel
        {0.5f, 40.0f, 960.0f, 20.0f},        // no size factor below 1
        {2.0f, 40.0f, 960.0f, 80.0f * k960}, // about 6.7
        {2.0f, 40.0f, 16.0f, 80.0f},         // smallest brush: factor 1
        {2.0f, 40.0f, 0.0f, 80.0f},          // no factor without a normalized size
    };
    for (const auto& c : cases) {
        TextureBrushModule look;
        look.setStepSizeScale(c.scale);
        EXPECT_FLOAT_EQ(look.getStepSize(c.size, c.normalized), c.step) << c.scale << " " << c.normalized;
    }
}

TEST(TextureBrushModuleTest, StepSizeNeverStallsTheStampLoops)
{
    // Sizes from a track or a look without "brushSizeScale" reach here as 0, negative or worse.
    const struct {
        float scale;
        float size;
    } cases[] = {{1.2f, 0.0f}, {1.2f, -5.0f}, {-2.0f, 40.0f}, {2.0f, kNaN}, {2.0f, kInf}, {1e30f, 1e30f}};
    for (const auto& c : cases) {
        TextureBrushModule look;
        look.setStepSizeScale(c.scale);
        const float step = look.getStepSize(c.size, 128.0f);
        // Both conditions matter: a loop that advances by 0 or NaN makes no progress, and an
        // infinite step passes the second test alone.
        EXPECT_TRUE(std::isfinite(step) && step > 0.0f) << c.scale << " " << c.size << " -> " << step;
    }
}

TEST(TextureBrushModuleTest, JitterStaysWithinItsSpanAndAppliesTheFactorFromOne)
{
    TextureBrushModule half;
    half.setOffsetScale(0.5f, 0.5f);
    TextureBrushModule whole;
    whole.setOffsetScale(1.0f, 1.0f);
    // Both modules take their jitter from this one sequence in turn, so adding or reordering
    // getOffset calls changes the maxima expected below.
    PM_PRNG::rand31pmc_seedi(12345);
    float maxHalf = 0.0f;
    float maxWhole = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        float x = 0.0f;
        float y = 0.0f;
        half.getOffset(40.0f, 960.0f, x, y);
        // A scale of 0.5 on a stamp of 40 gives a span of 20, centred on zero, hence 10 to each
        // side.
        EXPECT_LE(std::fabs(x), 10.0f);
        EXPECT_LE(std::fabs(y), 10.0f);
        // Offsets are whole pixels. Truncation is why the maxima below are 9 rather than 10, and 1
        // rather than 1.67.
        EXPECT_EQ(x, std::trunc(x));
        maxHalf = std::max(maxHalf, std::fabs(x));
        whole.getOffset(40.0f, 960.0f, x, y);
        maxWhole = std::max(maxWhole, std::fabs(x));
    }
    // Half the stamp size, without the factor: reaches a quarter of the stamp.
    EXPECT_EQ(maxHalf, 9.0f);
    // The whole stamp size times k(960) of about 0.083: a span of 3.3 pixels.
    EXPECT_EQ(maxWhole, 1.0f);
}

TEST(TextureBrushModuleTest, JitterWithoutNormalizedSizeIsFinite)
{
    TextureBrushModule look;
    look.setOffsetScale(3.0f, 3.0f);
    PM_PRNG::rand31pmc_seedi(7);
    // The size factor divides by the normalized size, so the 0 passed below is the value that
    // could turn an offset into infinity or NaN.
    for (float size : {0.0f, 40.0f, kNaN, 1e30f}) {
        float x = 1.0f;
        float y = 1.0f;
        look.getOffset(size, 0.0f, x, y);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << size;
    }
}

TEST(TextureBrushModuleTest, VariableSizeGrowsWithSpeed)
{
    TextureBrushModule look;
    look.variableBrushSize = true;
    look.variableBrushSizeMaxScale = 2.0f;
    look.variableBrushSizeSlope = 0.0125f;
    look.setBrushScale(1.5f);
    // No movement has been reported yet, so only the brush scale counts: 10 * 1.5 = 15.
    EXPECT_FLOAT_EQ(look.getBrushSizeScaled(10.0f), 15.0f);
    look.setMoveDistance(80.0f);
    // The exponent is -(80 * 0.0125) = -1, so p = 1 / 128. The growth is 2 / (1 + 1 / 128), about
    // 1.984, which gives a size near 29.8. At distance 0, p would be 1 and the growth exactly 1.
    const double p = std::pow(128.0, -1.0);
    EXPECT_NEAR(look.getBrushSizeScaled(10.0f), 15.0 * (2.0 / (p + 1.0)), 1e-4);
    EXPECT_NEAR(look.getBrushSizeScaled(10.0f) / 15.0f, 1.98, 0.01);

    // A negative slope flips the exponent: p becomes 128 and the brush shrinks as it moves faster.
    look.variableBrushSizeSlope = -0.0125f;
    EXPECT_LT(look.getBrushSizeScaled(10.0f), 15.0f);
}

TEST(TextureBrushModuleTest, ConfigurationRangesAreBounded)
{
    TextureBrushModule look;
    // The upper end is cut to 5, negative ends become 0, and a maximum below the minimum is raised
    // to it, as (4, 1) shows.
    look.setBrushSizeRange(2, 9);
    EXPECT_EQ(look.brushSizeMin, 2);
    EXPECT_EQ(look.brushSizeMax, 5);
    look.setBrushSizeRange(-3, -1);
    EXPECT_EQ(look.brushSizeMin, 0);
    EXPECT_EQ(look.brushSizeMax, 0);
    look.setBrushSizeRange(4, 1);
    EXPECT_EQ(look.brushSizeMax, 4);

    look.setDensity(1, 1000000);
    EXPECT_EQ(look.densityMax, TextureBrushModule::kMaxDensity);
    look.setDensity(-5, 3);
    EXPECT_EQ(look.densityMin, 0);
    PM_PRNG::rand31pmc_seedi(99);
    for (int i = 0; i < 500; ++i) {
        const int count = look.getScatterCount();
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 3);
    }
}

TEST(TextureBrushModuleTest, TexturesCycleOrAreDrawnAndCarryTheOpacity)
{
    TextureBrushModule look;
    EXPECT_EQ(look.getTexture(), nullptr);
    look.addTexture("a.png");
    // The opacity is set after the texture was added and still has to arrive on the texture handed
    // out.
    look.setOpacity(0.4f);
    PXTexture* only = look.getTexture();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->name, "a.png");
    EXPECT_FLOAT_EQ(only->opacity, 0.4f);
    EXPECT_TRUE(look.hasTextures);

    // Even a single texture costs one draw when textures are randomised.
    PM_PRNG::rand31pmc_seedi(5);
    look.getTexture();
    const std::uint32_t afterOne = PM_PRNG::rand31pmc_next();
    // Replays the seed with one plain draw in place of getTexture(). Equal second values mean
    // getTexture() consumed exactly one number, which keeps later random values in step.
    PM_PRNG::rand31pmc_seedi(5);
    PM_PRNG::rand31pmc_next();
    EXPECT_EQ(PM_PRNG::rand31pmc_next(), afterOne);

    look.addTexture("b.png");
    EXPECT_EQ(look.getTextureCount(), 1u);
    EXPECT_EQ(look.getTexture()->name, "b.png");
    look.clearTextures();
    EXPECT_FALSE(look.hasTextures);
}

TEST(TextureBrushModuleTest, RotationComesFromRangeHeadingOrNothing)
{
    TextureBrushModule look;
    look.setHeadingVector(0.0f, 1.0f);
    // Neither rotation flag is on, so the heading is ignored.
    EXPECT_EQ(look.getRotation(), 0.0f);
    look.headingRotation = true;
    look.setHeadingVector(0.0f, 1.0f);
    // The heading (0, 1) points along +y, which is 90 degrees from +x.
    EXPECT_FLOAT_EQ(look.getRotation(), 90.0f);
    // Starting a new stroke forgets the heading of the previous one.
    look.start();
    EXPECT_EQ(look.getRotation(), 0.0f);

    look.randomizeRotation = true;
    look.rotMin = 10.0f;
    look.rotMax = 20.0f;
    look.setRandomSeed(31);
    const float first = look.getRotation();
    EXPECT_GE(first, 10.0f);
    EXPECT_LE(first, 20.0f);
    // Reseeding with the same number must repeat the same angle, so a stroke can be reproduced.
    look.setRandomSeed(31);
    EXPECT_EQ(look.getRotation(), first);
}

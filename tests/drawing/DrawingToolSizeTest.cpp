/*
 * Checks the table of six brush sizes at its edges: which size an index selects, how a size scales
 * to the screen, and how sizes from elsewhere are limited.
 */
#include "drawing/DrawingToolSize.h"

#include <gtest/gtest.h>

TEST(DrawingToolSizeTest, IndicesOutsideTheTableSelectTheNearestSize)
{
    const struct {
        int index;
        int size;
    } cases[] = {{-7, 16}, {-1, 16}, {0, 16}, {1, 32}, {2, 128}, {3, 256}, {4, 512}, {5, 960}, {6, 960}, {9, 960}};
    for (const auto& c : cases) {
        EXPECT_EQ(DrawingToolSize::getNormalizedSize(c.index), c.size) << c.index;
    }
    EXPECT_EQ(DrawingToolSize::getNumberOfToolSizes(), 6);
}

TEST(DrawingToolSizeTest, ScalesToTheReferenceAndClampsForeignSizes)
{
    // Sizes are relative to a reference of 4096: 128 * 640 / 4096 = 20.
    EXPECT_FLOAT_EQ(DrawingToolSize::scaleSizeToScreen(128, 640.0f), 20.0f);
    EXPECT_FLOAT_EQ(DrawingToolSize::scaleSizeToScreen(DrawingToolSize::DEFAULT_SIZE, 4096.0f), 128.0f);
    const struct {
        int in;
        int out;
    } cases[] = {{0, 16}, {-1, 16}, {2147483647, 960}, {-2147483647 - 1, 16}, {300, 300}};
    // A size between the limits, such as 300, is kept and not moved to a table entry.
    for (const auto& c : cases) {
        EXPECT_EQ(DrawingToolSize::clampNormalizedSize(c.in), c.out) << c.in;
    }
}

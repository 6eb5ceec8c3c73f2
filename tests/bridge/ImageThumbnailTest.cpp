// Pictures read small for the picture import: sizes kept or shrunk in proportion, transparency
// over white, and files that are not pictures refused without touching the output.

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/ImageThumbnail.h"

#include "platform/engine/Image.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picture whose pixel (x, y) is red x, green y, blue 200, opaque.
std::string gradient(ScratchDir& dir, const std::string& name, int width, int height)
{
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The cast wraps above 255: in the 400 pixel wide picture, x = 300 is stored as red
            // 44.
            rgba.insert(rgba.end(), {static_cast<unsigned char>(x), static_cast<unsigned char>(y), 200, 255});
        }
    }
    const std::string path = dir.path(name);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(engine::Image(width, height, rgba).saveToPNG(path));
    return path;
}

// All cases use a box of 50 by 50. Smaller pictures keep their size, and 200x80 shrinks by 4 to
// 50x20. For 400x1 the scaled height would be 1/8, so it is held at 1 instead of dropping to 0.
TEST(ImageThumbnail, FitsThePictureInTheBoxKeepingItsProportions)
{
    ScratchDir dir;
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {20, 10, 20, 10},
        {50, 50, 50, 50},
        {200, 80, 50, 20},
        {80, 200, 20, 50},
        {400, 1, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string path = gradient(dir, "p" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png",
                                          c.width, c.height);
        std::vector<unsigned char> rgb;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(ImageThumbnail::read(path, 50, 50, rgb, width, height));
        EXPECT_EQ(width, c.expectedWidth);
        EXPECT_EQ(height, c.expectedHeight);
        // Three bytes for each pixel: the output has no alpha channel and no padding between rows.
        ASSERT_EQ(rgb.size(), static_cast<std::size_t>(width * height * 3));
        // Nearest pixels: the last one is sampled at the centre of the last output cell.
        const std::size_t last = rgb.size() - 3;
        // The centre of the last cell in integer arithmetic: 200 shrunk to 50 gives 99 * 200 / 100
        // = 198. For 400 shrunk to 50 it is 396, which the cast turns into 140, just as gradient
        // stored it.
        EXPECT_EQ(rgb[last], static_cast<unsigned char>((2 * width - 1) * c.width / (2 * width)));
        EXPECT_EQ(rgb[last + 1], static_cast<unsigned char>((2 * height - 1) * c.height / (2 * height)));
        EXPECT_EQ(rgb[last + 2], 200);
    }
}

TEST(ImageThumbnail, TransparencyIsLaidOverWhite)
{
    ScratchDir dir;
    const std::string path = dir.path("alpha.png");
    // One fully transparent black pixel and one opaque red pixel. Dropping alpha without blending
    // would leave the first one black instead of white.
    ASSERT_TRUE(engine::Image(2, 1, {0, 0, 0, 0, 255, 0, 0, 255}).saveToPNG(path));
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageThumbnail::read(path, 50, 50, rgb, width, height));
    EXPECT_EQ(rgb, (std::vector<unsigned char>{255, 255, 255, 255, 0, 0}));
}

// Covers failures of the file and of the request: the last case has a valid picture but a box of
// 0.
TEST(ImageThumbnail, WhatIsNoPictureLeavesTheOutputAlone)
{
    ScratchDir dir;
    dir.write("text.png", std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    const std::string picture = gradient(dir, "ok.png", 4, 4);
    struct Case {
        const char* why;
        std::string path;
        int box;
    } cases[] = {
        {"missing file", dir.path("missing.png"), 50},
        {"not a PNG", dir.path("text.png"), 50},
        {"a folder", dir.path(""), 50},
        {"no room", picture, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Recognisable starting values, so that clearing the buffer or writing a size before
        // failing would show up.
        std::vector<unsigned char> rgb{1, 2};
        int width = 11;
        int height = 12;
        EXPECT_FALSE(ImageThumbnail::read(c.path, c.box, c.box, rgb, width, height));
        EXPECT_EQ(rgb, (std::vector<unsigned char>{1, 2}));
        EXPECT_EQ(width, 11);
        EXPECT_EQ(height, 12);
    }
    // The bridge's parseImage is the same reading.
    CSMBridgeGameToApp bridge;
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(bridge.parseImage(picture, 50, 50, rgb, width, height));
    EXPECT_EQ(width, 4);
    // 4 * 4 pixels of 3 bytes each.
    EXPECT_EQ(rgb.size(), 48u);
}

} // namespace

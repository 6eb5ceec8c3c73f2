#include "drawing/PXMaxBlender.h"

#include <gtest/gtest.h>

#include <array>

TEST(PXMaxBlenderTest, KeepsThePixelWithTheLargerAlpha)
{
    using Pixel = std::array<unsigned char, 4>;
    const struct {
        Pixel destination;
        Pixel source;
        unsigned cover;
        Pixel result;
    } cases[] = {
        {{0, 0, 0, 0}, {64, 32, 16, 64}, 255, {64, 32, 16, 64}},        // empty takes the source
        {{10, 20, 30, 100}, {64, 32, 16, 64}, 255, {10, 20, 30, 100}},  // stronger destination stays
        {{10, 20, 30, 64}, {64, 32, 16, 64}, 255, {10, 20, 30, 64}},    // equal alpha keeps the destination
        {{10, 20, 30, 63}, {64, 32, 16, 64}, 255, {64, 32, 16, 64}},    // whole pixel, channels not mixed
        {{0, 0, 0, 0}, {200, 100, 50, 200}, 128, {100, 50, 25, 100}},   // (x * c + 255) >> 8
        {{0, 0, 0, 0}, {200, 100, 50, 200}, 0, {0, 0, 0, 0}},           // (x * 0 + 255) >> 8 is 0
        {{0, 0, 0, 100}, {255, 255, 255, 255}, 100, {0, 0, 0, 100}},     // scaled alpha equal: kept
    };
    for (const auto& c : cases) {
        Pixel p = c.destination;
        PXMaxBlenderRGBA::blend_pix(p.data(), c.source[0], c.source[1], c.source[2], c.source[3],
                                    static_cast<agg::cover_type>(c.cover));
        EXPECT_EQ(p, c.result) << "cover " << c.cover << " dst alpha " << int(c.destination[3]);
    }
}

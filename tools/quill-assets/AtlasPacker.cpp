/*
 * Picks a texture width from the total area with gaps, fills rows left to right from the tallest
 * picture down, and lets the height follow from where the last row ends.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

int powerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

} // namespace

AtlasLayout AtlasPacker::pack(const std::vector<PackedRect>& sizes)
{
    AtlasLayout layout;
    layout.rects = sizes;
    long long area = 0;
    int widest = 1;
    for (const PackedRect& r : sizes) {
        area += (long long)(r.width + kGap) * (r.height + kGap);
        widest = std::max(widest, r.width + 2 * kGap);
    }
    // Two 10 by 10 pictures take 288 square pixels with their gaps, whose root rounds up to 17, so
    // the width becomes 32.
    layout.width = powerOfTwoAtLeast(std::max(widest, int(std::ceil(std::sqrt(double(area))))));

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });

    int x = kGap, y = kGap, shelf = 0;
    for (std::size_t i : order) {
        PackedRect& r = layout.rects[i];
        // The first picture of a row fits, since the width is at least the widest picture plus
        // both gaps.
        if (x + r.width + kGap > layout.width) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.width + kGap;
        shelf = std::max(shelf, r.height);
    }
    layout.height = powerOfTwoAtLeast(y + shelf + kGap);
    return layout;
}

// tools/quill-assets/AtlasPacker.h
#pragma once

// Places pictures in one texture: shelves of pictures sorted by height, a gap of two pixels
// around each so that filtering never bleeds a neighbour in, and power-of-two sides.

#include <vector>

struct PackedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<PackedRect> rects; // in the order of the sizes given
};

class AtlasPacker {
public:
    static constexpr int kGap = 2;

    // `sizes` holds width and height of each picture; every picture is placed.
    static AtlasLayout pack(const std::vector<PackedRect>& sizes);
};

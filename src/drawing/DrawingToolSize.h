// drawing/DrawingToolSize.h
#pragma once

// The six brush sizes of the drawing tools and how a size becomes pixels. A normalized size is in
// units of 1/4096 of a reference length (the drawing's width in surface pixels), so a drawing
// looks the same at any resolution.
//
// Sizes arrive from another player's track and from the host's configuration, so every entry
// point is total: an index outside 0..5 selects the nearest size, and `clampNormalizedSize`
// brings any size into the range of the catalogue before it is applied.

class DrawingToolSize {
public:
    static constexpr int DEFAULT_SIZE = 128;
    static constexpr int MIN_NORMALIZED_SIZE = 16;
    static constexpr int MAX_NORMALIZED_SIZE = 960;

    static int getNumberOfToolSizes();
    // An index below 0 gives the first size, one of 6 or more the last.
    static int getNormalizedSize(int index);
    // reference x size / 4096.
    static float scaleSizeToScreen(int size, float reference);
    // The size brought into [16, 960].
    static int clampNormalizedSize(int size);
    // The index brought into 0..5.
    static int clampSizeIndex(int index);
};

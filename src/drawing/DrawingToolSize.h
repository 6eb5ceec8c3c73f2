// drawing/DrawingToolSize.h
#pragma once

// The brush sizes of the drawing tools, in units of 1/4096 of the drawing's width, so that a
// drawing looks the same at any resolution. The Pen Size command of a track carries these units.
class DrawingToolSize {
public:
    static constexpr int DEFAULT_SIZE = 128;
};

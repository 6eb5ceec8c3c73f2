// drawing/DrawingToolSettings.h
#pragma once

// The drawing screen's record of the current tool choice: the shop category of its inks, the
// tool id (the pencil by default), the colour (0xRRGGBB in the low 24 bits), the size index into
// the six brush sizes and whether the eraser is on. `reset` restores the defaults.

#include <cstdint>

class DrawingToolSettings {
public:
    DrawingToolSettings() { DrawingToolSettings::reset(); }
    virtual ~DrawingToolSettings() = default;

    virtual void reset();

    int32_t toolCategory;
    int32_t toolId;
    int32_t color;
    int32_t sizeIndex;
    int32_t eraser;
};

// drawing/ToolGrid.h
#pragma once

// Cell arithmetic shared by the grid tools. Positions come from another device's track, so a
// cell index is total: truncation toward zero, NaN as 0, and values beyond kMaxCellIndex held
// there (no track position is that far out), which also bounds the walk of one grid line.

#include <cmath>

namespace ToolGrid {

constexpr int kMaxCellIndex = 1 << 18;

inline int cellIndex(float value)
{
    if (!(value > -kMaxCellIndex)) {
        return value != value ? 0 : -kMaxCellIndex;
    }
    if (!(value < kMaxCellIndex)) {
        return kMaxCellIndex;
    }
    return static_cast<int>(value);
}

// A cell size that can be divided by: a zero, negative or non-finite size (a broken pen size)
// becomes `fallback`.
inline float usableSize(float size, float fallback)
{
    return (std::isfinite(size) && size > 0.0f) ? size : fallback;
}

} // namespace ToolGrid

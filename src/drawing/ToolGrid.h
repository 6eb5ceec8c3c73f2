// drawing/ToolGrid.h
#pragma once

// Cell arithmetic shared by the grid tools. Positions come from another device's track, so a
// cell index is total: truncation toward zero, NaN as 0, and values beyond kMaxCellIndex held
// there (no track position is that far out), which also bounds the walk of one grid line.

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// The steps of a grid walk whose cell on its major axis lies in [lowCell, highCell], the walk
// leaving `startCell` by `step` (1 or -1) a cell per step and taking steps [firstStep, lastStep].
// Empty (first > last) when no step's cell lies there.
struct StepRange {
    std::int64_t first;
    std::int64_t last;
};

inline StepRange stepsWithin(std::int64_t startCell, int step, std::int64_t firstStep, std::int64_t lastStep,
                             std::int64_t lowCell, std::int64_t highCell)
{
    const std::int64_t first = step > 0 ? lowCell - startCell : startCell - highCell;
    const std::int64_t last = step > 0 ? highCell - startCell : startCell - lowCell;
    return {std::max(first, firstStep), std::min(last, lastStep)};
}

} // namespace ToolGrid

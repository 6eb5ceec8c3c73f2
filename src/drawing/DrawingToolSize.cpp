#include "drawing/DrawingToolSize.h"

#include <algorithm>

namespace {

// Large screens (a window 1024 points wide or high) and the others use the same six steps.
constexpr int kNormalizedSizes[] = {16, 32, 128, 256, 512, 960};
constexpr int kNumberOfSizes = sizeof(kNormalizedSizes) / sizeof(kNormalizedSizes[0]);

} // namespace

int DrawingToolSize::getNumberOfToolSizes()
{
    return kNumberOfSizes;
}

int DrawingToolSize::getNormalizedSize(int index)
{
    return kNormalizedSizes[clampSizeIndex(index)];
}

float DrawingToolSize::scaleSizeToScreen(int size, float reference)
{
    return reference * static_cast<float>(size) / 4096.0f;
}

int DrawingToolSize::clampNormalizedSize(int size)
{
    return std::clamp(size, MIN_NORMALIZED_SIZE, MAX_NORMALIZED_SIZE);
}

int DrawingToolSize::clampSizeIndex(int index)
{
    return std::clamp(index, 0, kNumberOfSizes - 1);
}

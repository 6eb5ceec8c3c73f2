/*
 * Decodes a picture, works out a size that fits the box, then fills each output pixel from one
 * source pixel blended over white. The outputs are written only at the end, after every early
 * return.
 */
#include "bridge/ImageThumbnail.h"

#include "platform/engine/Image.h"

#include <algorithm>
#include <cstdint>

bool ImageThumbnail::read(const std::string& path, int maxWidth, int maxHeight, std::vector<unsigned char>& rgb,
                          int& outWidth, int& outHeight)
{
    if (maxWidth < 1 || maxHeight < 1) {
        return false;
    }
    engine::Image image;
    if (!image.initWithPNGFile(path, false)) {
        return false;
    }
    const int sourceWidth = image.getWidth();
    const int sourceHeight = image.getHeight();
    // The larger shrink of the two sides, so the whole picture fits; integer arithmetic keeps
    // every device and tool at the same size.
    int width = sourceWidth;
    int height = sourceHeight;
    if (width > maxWidth || height > maxHeight) {
        // Cross-multiplied to compare proportions without fractions, in 64 bits to avoid overflow.
        // For 4000 × 3000 in a 200 × 200 box, 800000 >= 600000, so the width becomes 200 and the
        // height 3000 * 200 / 4000 = 150. The lower limit of 1 keeps a very thin picture from
        // vanishing.
        if (static_cast<std::int64_t>(width) * maxHeight >= static_cast<std::int64_t>(height) * maxWidth) {
            height = std::max(1, static_cast<int>(static_cast<std::int64_t>(height) * maxWidth / width));
            width = maxWidth;
        } else {
            width = std::max(1, static_cast<int>(static_cast<std::int64_t>(width) * maxHeight / height));
            height = maxHeight;
        }
    }
    const std::vector<unsigned char>& rgba = image.getData();
    std::vector<unsigned char> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // Samples at the middle of each output row: from 3000 rows to 150, row 0 reads 10 and row
        // 149 reads 2990. Without scaling this gives y itself.
        const int sy = static_cast<int>((static_cast<std::int64_t>(y) * 2 + 1) * sourceHeight / (2 * height));
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>((static_cast<std::int64_t>(x) * 2 + 1) * sourceWidth / (2 * width));
            const unsigned char* pixel = &rgba[(static_cast<std::size_t>(sy) * sourceWidth + sx) * 4];
            const unsigned alpha = pixel[3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to nearest. Alpha 0 gives 255, and alpha 255 gives the colour
                // unchanged.
                out[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                    static_cast<unsigned char>((pixel[c] * alpha + 255u * (255u - alpha) + 127u) / 255u);
            }
        }
    }
    rgb.swap(out);
    outWidth = width;
    outHeight = height;
    return true;
}

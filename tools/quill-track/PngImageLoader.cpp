/*
 * Decodes a PNG with libpng's simplified API, scales its colours by alpha and makes a texture of
 * the result.
 */
#include "PngImageLoader.h"

#include <png.h>

#include <cstring>
#include <vector>

std::unique_ptr<PXGLTexture> PngImageLoader::load(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return nullptr;
    }
    // The header's size is checked before the buffer is allocated, which keeps it to 4096 x 4096 x
    // 4 bytes, or 64 MiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Adding 127 rounds to nearest: 201 at alpha 128 gives 101, where plain division gives
            // 100.
            pixels[i + k] = static_cast<unsigned char>((pixels[i + k] * alpha + 127u) / 255u);
        }
    }
    return std::make_unique<PXGLTexture>(GL_RGBA, static_cast<int>(image.width), static_cast<int>(image.height),
                                         pixels.data());
}

/*
 * Decodes PNG data into an RGBA buffer and writes such a buffer out as PNG or JPEG. The decoding
 * overloads all end in the `initWithPNGData` that takes limits; the file versions first resolve
 * the path and read the bytes. Either both sides are positive and the buffer holds width * height
 * * 4 bytes, or the image is empty with both sides 0. A failed decode leaves it empty, even if it
 * held a picture before.
 */
#include "platform/engine/Image.h"

#include "platform/engine/FileUtils.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>

namespace engine {

Image::Image(int w, int h, std::vector<unsigned char> rgba) : width(w), height(h), pixels(std::move(rgba))
{
    // The sign tests come first, since a negative side would turn into a huge unsigned number. A 2
    // by 3 image needs exactly 24 bytes.
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * h * 4) {
        width = height = 0;
        pixels.clear();
    }
}

bool Image::initWithPNGData(const unsigned char* data, std::size_t length, bool premultiply)
{
    return initWithPNGData(data, length, premultiply, kMaxSide, SIZE_MAX);
}

bool Image::initWithPNGData(const unsigned char* data, std::size_t length, bool premultiply, int maxSide,
                            std::size_t maxPixels)
{
    width = height = 0;
    pixels.clear();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!data || !png_image_begin_read_from_memory(&image, data, length)) {
        png_image_free(&image);
        return false;
    }
    // A caller can lower the limit but not raise it above kMaxSide. A negative `maxSide` becomes 0
    // and refuses every image.
    const png_uint_32 side = static_cast<png_uint_32>(std::max(0, std::min(maxSide, kMaxSide)));
    // The side tests run before the product, which therefore stays at or below 8192 * 8192 =
    // 67108864 and cannot overflow.
    if (image.width == 0 || image.height == 0 || image.width > side || image.height > side ||
        std::size_t(image.width) * image.height > maxPixels) {
        png_image_free(&image);
        return false;
    }
    // Asks libpng to convert whatever the file holds to 8-bit RGBA, so the loop below can step by
    // four bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> decoded(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    if (premultiply) {
        for (std::size_t i = 0; i < decoded.size(); i += 4) {
            const unsigned a = decoded[i + 3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value: colour 200 with alpha 128 gives (25600 +
                // 127) / 255 = 100. Alpha 255 leaves the colour unchanged and alpha 0 makes it 0.
                decoded[i + c] = static_cast<unsigned char>((decoded[i + c] * a + 127) / 255);
            }
        }
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels = std::move(decoded);
    return true;
}

bool Image::initWithPNGFile(const std::string& path, bool premultiply)
{
    return initWithPNGFile(path, premultiply, kMaxSide, SIZE_MAX);
}

bool Image::initWithPNGFile(const std::string& path, bool premultiply, int maxSide, std::size_t maxPixels)
{
    FileUtils* files = FileUtils::sharedFileUtils();
    const std::string full = files->isAbsolutePath(path) ? path : files->fullPathForFilename(path);
    std::vector<unsigned char> data;
    if (full.empty() || !files->getFileData(full, data)) {
        // Emptied here because the decoder, which otherwise does it, is not reached.
        width = height = 0;
        pixels.clear();
        return false;
    }
    return initWithPNGData(data.data(), data.size(), premultiply, maxSide, maxPixels);
}

bool Image::saveToPNG(const std::string& path) const
{
    if (!isValid()) {
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

namespace {

// `manager` must stay the first member: `onJpegError` casts a pointer to it back to the whole
// struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's standard handler ends the process, and a replacement must not return, so this one
// jumps back into `saveToJPEG`.
void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool Image::saveToJPEG(const std::string& path, int quality) const
{
    if (!isValid()) {
        return false;
    }
    // The file and the row buffer are created before setjmp, so an error jump skips no destructor
    // and the return after it still frees both.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * 3);
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &pixels[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            // Drops alpha: for x = 2, bytes 8 to 10 of the row go to bytes 6 to 8 of `rgb`.
            std::memcpy(&rgb[x * 3], &row[x * 4], 3);
        }
        JSAMPROW line = rgb.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The flush reports a failed write; FileCloser discards the result of fclose.
    return std::fflush(file.get()) == 0;
}

bool Image::saveToFile(const std::string& path) const
{
    const std::size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    // "shot.JPG" becomes "jpg". The lambda takes unsigned char because tolower is undefined for
    // negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "jpg" || extension == "jpeg") {
        return saveToJPEG(path);
    }
    return saveToPNG(path);
}

void Image::flipVertically()
{
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Stops at half the height: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
    }
}

} // namespace engine

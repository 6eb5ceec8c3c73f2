/*
 * Saves raw pixels as a picture: the name and buffer are checked first, then an open file goes to
 * one of two encoders. Both read the rows from last to first, because image files start at the
 * top. Library errors reach the encoders as a long jump and become a plain false, so closing and
 * deleting the file stays with the caller.
 */
#include "drawing/SurfaceImageWriter.h"

#include <png.h>

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>

namespace {

// Only the text is lowercased, so the suffix must be given in lower case.
bool endsWith(std::string text, const char* suffix)
{
    const std::string tail(suffix);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, which onJpegError
// casts to the whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg expects this handler not to return; its default one ends the process.
void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

bool writeJpeg(std::FILE* file, const std::vector<unsigned char>& rgba, int width, int height)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Created before setjmp, so a jump back does not skip its destructor.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // With height 4, scanline 0 comes from buffer row 3 and scanline 3 from row 0.
        const unsigned char* source = &rgba[static_cast<std::size_t>(height - 1 - static_cast<int>(info.next_scanline)) * width * 4];
        for (int x = 0; x < width; ++x) {
            row[x * 3] = source[x * 4];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool writePng(std::FILE* file, const std::vector<unsigned char>& rgba, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, &rgba[static_cast<std::size_t>(height - 1 - y) * width * 4]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool SurfaceImageWriter::write(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height)
{
    const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    const bool png = endsWith(path, ".png");
    // Tested before opening, since opening empties an existing file. A 100 by 50 picture needs
    // 20000 bytes; the cast keeps the product out of int.
    if ((!jpeg && !png) || width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = jpeg ? writeJpeg(file, rgba, width, height) : writePng(file, rgba, width, height);
    // fclose stands first so that it runs after a failed encode too; its result counts because
    // buffered bytes may be written only here.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        std::remove(path.c_str());
    }
    return ok;
}

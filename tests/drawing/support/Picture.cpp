/*
 * Compares two pictures byte for byte and, when they differ, leaves the actual, expected and
 * difference images as PNG files for a person to look at. Equal pictures return early and write
 * nothing.
 */
#include "support/Picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

void writePicturePng(const Picture& picture, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point with a non-zero value; the writing is
    // then skipped and the clean-up below still runs.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < picture.height; ++y) {
            png_write_row(png, const_cast<unsigned char*>(picture.at(0, y)));
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

bool expectSamePicture(const Picture& actual, const Picture& expected, const std::string& name)
{
    if (actual.width == expected.width && actual.height == expected.height && actual.rgba == expected.rgba) {
        return true;
    }
    // Starting from a copy gives the difference image its size. If the byte counts do not match,
    // the loop is skipped, so it stays a copy and the message reports 0 pixels and (-1, -1).
    Picture diff = expected;
    std::size_t differing = 0;
    int firstX = -1;
    int firstY = -1;
    if (actual.rgba.size() == expected.rgba.size()) {
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                const unsigned char* a = actual.at(x, y);
                const unsigned char* e = expected.at(x, y);
                unsigned char* d = const_cast<unsigned char*>(diff.at(x, y));
                const bool same = a[0] == e[0] && a[1] == e[1] && a[2] == e[2] && a[3] == e[3];
                d[0] = same ? 0 : 255;
                d[1] = 0;
                d[2] = 0;
                d[3] = 255;
                // The counter rises only for differing pixels, and its old value is 0 just once,
                // which records the first one in row order.
                if (!same && differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    const std::string base = std::string(QUILL_BINARY_DIR) + "/" + name;
    writePicturePng(actual, base + "-actual.png");
    writePicturePng(expected, base + "-expected.png");
    writePicturePng(diff, base + "-diff.png");
    // This failure is not fatal, so the calling test carries on with its later comparisons.
    ADD_FAILURE() << name << ": " << differing << " pixels differ, first at (" << firstX << ", " << firstY
                  << "); pictures written to " << base << "-*.png";
    return false;
}

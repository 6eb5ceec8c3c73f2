// platform/engine/Image.h
#pragma once

// RGBA pixels in memory, top row first: decoded from PNG (through libpng, any PNG colour type,
// alpha premultiplied into the colour as the engine's blending expects) and written back out
// as PNG or JPEG (through libjpeg, alpha dropped). A file that does not decode, or is larger
// than the limits, gives no image: decoding never trusts the header's sizes beyond them.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    static constexpr int kMaxSide = 8192;

    Image() = default;
    Image(int width, int height, std::vector<unsigned char> rgba);

    bool initWithPNGData(const unsigned char* data, std::size_t length, bool premultiply = true);
    // Reads through the file utilities (relative names are resolved against the search paths).
    bool initWithPNGFile(const std::string& path, bool premultiply = true);
    // The same, refusing from the header alone (before anything is decoded) an image with a
    // side above `maxSide` or more than `maxPixels` pixels.
    bool initWithPNGData(const unsigned char* data, std::size_t length, bool premultiply, int maxSide,
                         std::size_t maxPixels);
    bool initWithPNGFile(const std::string& path, bool premultiply, int maxSide, std::size_t maxPixels);

    bool isValid() const { return width > 0 && height > 0; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const std::vector<unsigned char>& getData() const { return pixels; }

    bool saveToPNG(const std::string& path) const;
    bool saveToJPEG(const std::string& path, int quality = 90) const;
    // By extension: ".jpg" and ".jpeg" (any case) write JPEG, anything else PNG.
    bool saveToFile(const std::string& path) const;

    // The same pixels with the rows in the other order (GL reads bottom row first).
    void flipVertically();

private:
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

} // namespace engine

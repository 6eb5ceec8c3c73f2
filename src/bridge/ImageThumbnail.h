// bridge/ImageThumbnail.h
#pragma once

// A picture file made small: decoded (PNG), its transparency laid over white, and scaled down by
// nearest pixel, keeping its proportions, to fit within a given box; a picture that fits already
// keeps its size. The result is plain RGB, 3 bytes a pixel, rows from the top, no padding. A
// file that does not decode, or a box without room, gives nothing and leaves the output alone.

#include <string>
#include <vector>

class ImageThumbnail {
public:
    // True with `rgb` resized to `outWidth` × `outHeight` × 3 bytes.
    static bool read(const std::string& path, int maxWidth, int maxHeight, std::vector<unsigned char>& rgb,
                     int& outWidth, int& outHeight);
};

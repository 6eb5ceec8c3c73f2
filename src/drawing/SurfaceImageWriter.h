// drawing/SurfaceImageWriter.h
#pragma once

// Writes a surface's picture (RGBA, bottom row first, as GL reads it back) to an image file whose
// format follows the extension: ".jpg" or ".jpeg" as JPEG (alpha dropped), ".png" as PNG. False
// when the extension is unknown or the file cannot be written; a partial file is removed.

#include <string>
#include <vector>

class SurfaceImageWriter {
public:
    static bool write(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height);
};

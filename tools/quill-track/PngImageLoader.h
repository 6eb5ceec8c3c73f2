// quill-track/PngImageLoader.h
#pragma once

// Reads a PNG file into a GL texture with premultiplied RGBA, as the drawing surfaces expect
// their stamp and pattern images. Null when the file is not a readable PNG or is larger than
// kMaxSide pixels a side.

#include "drawing/PXGLTexture.h"

#include <memory>
#include <string>

class PngImageLoader {
public:
    static constexpr unsigned kMaxSide = 4096;

    static std::unique_ptr<PXGLTexture> load(const std::string& path);
};

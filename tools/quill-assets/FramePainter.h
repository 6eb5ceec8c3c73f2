// tools/quill-assets/FramePainter.h
#pragma once

// Draws one manifest frame into a straight-alpha RGBA picture at a pixel scale: shapes through
// AGG's anti-aliased scanline rasteriser, legends through FreeType with one TrueType font.

#include "AssetManifest.h"

#include <memory>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top first

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}
};

class FramePainter {
public:
    FramePainter();
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // False with `error` set when the font cannot be opened.
    bool loadFont(const std::string& path, std::string& error);

    // The frame's size in pixels at `scale`: each side rounded, at least one pixel.
    static int pixels(double points, double scale);

    // False with `error` set when the legend holds a character the font lacks.
    bool paint(const FrameSpec& frame, double scale, Picture& out, std::string& error);

private:
    bool drawLegend(const FrameSpec& frame, Picture& picture, std::string& error);

    struct Font;
    std::unique_ptr<Font> font;
};

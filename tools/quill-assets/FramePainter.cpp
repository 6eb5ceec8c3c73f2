/*
 * Paints a frame in two layers: its shape, then its legend on top. paint() replaces the output
 * with a transparent picture of the scaled size and draws the shape through a Canvas, which works
 * directly on the picture's memory. A frame with text then goes to drawLegend(), which needs an
 * earlier successful loadFont(). When the legend fails, the output already holds the shape.
 */
#include "FramePainter.h"

#include <agg_conv_stroke.h>
#include <agg_ellipse.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_rounded_rect.h>
#include <agg_scanline_u.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <utf8.h>

#include <algorithm>
#include <cmath>

namespace {

using PixelFormat = agg::pixfmt_rgba32;
using RendererBase = agg::renderer_base<PixelFormat>;

agg::rgba8 toAgg(const RGBA& c)
{
    return agg::rgba8(c.r, c.g, c.b, c.a);
}

// Borrows the picture's pixels without copying them, so the picture must outlive the canvas and
// its buffer must not be resized meanwhile.
class Canvas {
public:
    explicit Canvas(Picture& picture)
        : buffer(picture.rgba.data(), unsigned(picture.width), unsigned(picture.height), picture.width * 4),
          format(buffer), base(format)
    {
    }

    template <typename Path>
    void fill(Path& path, const RGBA& colour)
    {
        if (colour.a == 0) {
            return;
        }
        rasterizer.reset();
        rasterizer.add_path(path);
        agg::render_scanlines_aa_solid(rasterizer, scanline, base, toAgg(colour));
    }

    template <typename Path>
    void outline(Path& path, double width, const RGBA& colour)
    {
        // The stroke is centred on the path, so half of its width falls outside the shape.
        agg::conv_stroke<Path> stroke(path);
        stroke.width(width);
        fill(stroke, colour);
    }

    RendererBase& renderer() { return base; }
    PixelFormat& pixels() { return format; }

private:
    // These three must stay in this order: members are initialised as declared, and the format
    // refers to the buffer and the base to the format.
    agg::rendering_buffer buffer;
    PixelFormat format;
    RendererBase base;
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
};

// The difference is taken as int, so falling channels work too: from 200 to 100 at t = 0.5 gives
// 150.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t)
{
    return std::uint8_t(std::lround(a + (b - a) * t));
}

} // namespace

struct FramePainter::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Font()
    {
        // The face belongs to the library, so it has to be released first.
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

// The constructor and destructor are defined here because unique_ptr needs the complete Font type,
// which the header only declares.
FramePainter::FramePainter() = default;
FramePainter::~FramePainter() = default;

bool FramePainter::loadFont(const std::string& path, std::string& error)
{
    // The new font is built aside, so a failure releases what was opened and leaves any earlier
    // font in use.
    auto loaded = std::make_unique<Font>();
    if (FT_Init_FreeType(&loaded->library) != 0 || FT_New_Face(loaded->library, path.c_str(), 0, &loaded->face) != 0) {
        error = "cannot open the font " + path;
        return false;
    }
    font = std::move(loaded);
    return true;
}

int FramePainter::pixels(double points, double scale)
{
    // At scale 3.375, 33 points are 111.375 and become 111 pixels; 0.2 points at scale 1 would
    // round to 0 and become 1.
    return std::max(1, int(std::lround(points * scale)));
}

bool FramePainter::paint(const FrameSpec& frame, double scale, Picture& out, std::string& error)
{
    out = Picture(pixels(frame.width, scale), pixels(frame.height, scale));
    Canvas canvas(out);
    const double w = out.width;
    const double h = out.height;
    const double lineWidth = std::max(1.0, scale * 1.5);
    switch (frame.shape) {
    case FrameShape::Fill:
        // copy_bar takes inclusive corners, hence the - 1, and overwrites pixels instead of
        // blending, so the fill's alpha is stored as given.
        canvas.renderer().copy_bar(0, 0, out.width - 1, out.height - 1, toAgg(frame.fill));
        break;
    case FrameShape::Bar: {
        canvas.renderer().copy_bar(0, 0, out.width - 1, out.height - 1, toAgg(frame.fill));
        const int rule = std::max(1, int(std::lround(scale * 2)));
        canvas.renderer().copy_bar(0, out.height - rule, out.width - 1, out.height - 1, toAgg(frame.line));
        break;
    }
    case FrameShape::Round: {
        // Moving the path in by half the line keeps the outer half of the stroke inside the
        // picture.
        const double inset = lineWidth / 2;
        agg::rounded_rect shape(inset, inset, w - inset, h - inset, std::min(w, h) * 0.25);
        shape.normalize_radius();
        canvas.fill(shape, frame.fill);
        canvas.outline(shape, lineWidth, frame.line);
        break;
    }
    case FrameShape::Circle: {
        const double r = std::min(w, h) / 2 - lineWidth / 2;
        agg::ellipse shape(w / 2, h / 2, r, r, 64);
        canvas.fill(shape, frame.fill);
        canvas.outline(shape, lineWidth, frame.line);
        break;
    }
    case FrameShape::Gradient:
        for (int x = 0; x < out.width; ++x) {
            // t runs from 0 in the first column to 1 in the last, so both end colours appear
            // exactly. A single column would divide by zero and takes the fill colour instead.
            const double t = out.width > 1 ? double(x) / (out.width - 1) : 0;
            const RGBA c{mix(frame.fill.r, frame.line.r, t), mix(frame.fill.g, frame.line.g, t),
                         mix(frame.fill.b, frame.line.b, t), mix(frame.fill.a, frame.line.a, t)};
            canvas.renderer().copy_vline(x, 0, out.height - 1, toAgg(c));
        }
        break;
    case FrameShape::Pattern: {
        canvas.renderer().copy_bar(0, 0, out.width - 1, out.height - 1, toAgg(frame.fill));
        // Dots on a grid that divides the tile evenly, so neighbouring tiles continue it.
        const double step = w / 4;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                // Odd rows shift by half a step. In a tile 64 wide the step is 16, so dots centre
                // on 4, 20, 36, 52 and then on 12, 28, 44, 60.
                const double offset = (row % 2) * step / 2;
                agg::ellipse dot(col * step + step / 4 + offset, row * step + step / 4, step / 8,
                                 step / 8, 24);
                canvas.fill(dot, frame.line);
            }
        }
        break;
    }
    // No shape is drawn, which leaves the legend on a transparent ground.
    case FrameShape::Glyph:
        break;
    }
    // A frame without text succeeds here, so it needs no font.
    return frame.text.empty() || drawLegend(frame, out, error);
}

bool FramePainter::drawLegend(const FrameSpec& frame, Picture& picture, std::string& error)
{
    if (!font) {
        error = "no font loaded for the legend of " + frame.name;
        return false;
    }
    FT_Face face = font->face;
    std::vector<FT_UInt> glyphs;
    for (auto it = frame.text.begin(); it != frame.text.end();) {
        const std::uint32_t code = utf8::next(it, frame.text.end());
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 is the font's missing-glyph box, so it is refused rather than drawn.
        if (index == 0) {
            error = "the font has no glyph for U+" + std::to_string(code) + " in " + frame.name;
            return false;
        }
        glyphs.push_back(index);
    }

    // Fit the legend's ink box into 70 % of the frame, then centre that box.
    int pixelSize = std::max(4, int(std::min(picture.width, picture.height) * 0.7));
    int left = 0, right = 0, top = 0, bottom = 0;
    // The first try is 70 % of the shorter side, and a size is accepted once the ink takes at most
    // 80 % of both sides. Otherwise it shrinks by a tenth: 70, 63, 56, 50. Integer division makes
    // each step smaller, and size 4 is taken even if it does not fit, so the loop ends.
    for (;;) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
        // Inverted extremes let the first glyph set all four edges; paint() calls this only with
        // text, so there is at least one glyph.
        left = top = 1 << 30;
        right = bottom = -(1 << 30);
        int pen = 0;
        for (FT_UInt index : glyphs) {
            FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            // FreeType measures in 64ths of a pixel, hence the shifts. Its vertical bearing points
            // up while picture rows run down, so the top is negated.
            left = std::min(left, pen + int(m.horiBearingX >> 6));
            right = std::max(right, pen + int((m.horiBearingX + m.width) >> 6));
            top = std::min(top, -int(m.horiBearingY >> 6));
            bottom = std::max(bottom, int((m.height - m.horiBearingY) >> 6));
            pen += int(face->glyph->advance.x >> 6);
        }
        const bool fits = right - left <= picture.width * 0.8 && bottom - top <= picture.height * 0.8;
        if (fits || pixelSize <= 4) {
            break;
        }
        pixelSize = std::max(4, pixelSize * 9 / 10);
    }

    Canvas canvas(picture);
    // Subtracting left centres the ink and not the pen: in a picture 100 wide with ink from 3 to
    // 63, the pen starts at 17 and the ink at 20.
    const int originX = (picture.width - (right - left)) / 2 - left;
    const int originY = (picture.height - (bottom - top)) / 2 - top;
    int pen = originX;
    const agg::rgba8 ink = toAgg(frame.ink);
    for (FT_UInt index : glyphs) {
        // The face still has the size chosen by the last pass above; this load also renders the
        // glyph into a coverage bitmap.
        FT_Load_Glyph(face, index, FT_LOAD_RENDER);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int x0 = pen + face->glyph->bitmap_left;
        const int y0 = originY - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = y0 + int(row);
            // The pixel format does no clipping of its own, so both coordinates must be checked
            // before blend_pixel.
            if (y < 0 || y >= picture.height) {
                continue;
            }
            // Rows are pitch bytes apart, which may be more than the bitmap's width.
            const std::uint8_t* covers = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = x0 + int(col);
                if (x >= 0 && x < picture.width && covers[col]) {
                    canvas.pixels().blend_pixel(x, y, ink, covers[col]);
                }
            }
        }
        pen += int(face->glyph->advance.x >> 6);
    }
    return true;
}

/*
 * Lays out text with FreeType and draws it into a coverage bitmap. A call to render finds or opens
 * the face, sets its size, decodes the text, wraps each paragraph into measured lines, sizes the
 * bitmap from them and then draws glyph by glyph. Measuring and drawing use the same whole-pixel
 * advances, so a line's stored width matches the pen's path when it is aligned. Open faces are
 * shared between calls, so the pixel size has to be set on each call before anything is measured.
 */
#include "platform/engine/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

struct Line {
    std::vector<char32_t> text;
    int width = 0;
};

int advanceOf(FT_Face face, char32_t c)
{
    // A glyph that cannot be loaded takes no room, which agrees with the drawing loop, where it is
    // skipped without moving the pen.
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) {
        return 0;
    }
    // FreeType gives advances in 64ths of a pixel: 640 >> 6 is 10 pixels.
    return static_cast<int>(face->glyph->advance.x >> 6);
}

int widthOf(FT_Face face, const std::vector<char32_t>& text)
{
    int width = 0;
    for (char32_t c : text) {
        width += advanceOf(face, c);
    }
    return width;
}

// Breaks one paragraph into lines no wider than `maxWidth` (0: no limit). The spaces at a
// break vanish; a word wider than a line is broken between letters.
void wrap(FT_Face face, const std::vector<char32_t>& paragraph, int maxWidth, std::vector<Line>& lines)
{
    if (maxWidth <= 0) {
        lines.push_back(Line{paragraph, widthOf(face, paragraph)});
        return;
    }
    Line line;
    const std::size_t n = paragraph.size();
    std::size_t i = 0;
    // Each turn takes a run of spaces and the word after it. At least one of the two is non-empty,
    // so i always moves forward.
    while (i < n) {
        std::size_t wordStart = i;
        while (wordStart < n && paragraph[wordStart] == U' ') {
            ++wordStart;
        }
        std::size_t wordEnd = wordStart;
        while (wordEnd < n && paragraph[wordEnd] != U' ') {
            ++wordEnd;
        }
        const std::vector<char32_t> spaces(paragraph.begin() + i, paragraph.begin() + wordStart);
        const std::vector<char32_t> word(paragraph.begin() + wordStart, paragraph.begin() + wordEnd);
        const int spacesWidth = widthOf(face, spaces);
        const int wordWidth = widthOf(face, word);
        // With a limit of 50 and 10 pixels per character, "ab cdef" has "ab" at 20, and 20 + 10 +
        // 40 is over 50. So "ab" is closed, the space is dropped and "cdef" starts the next line
        // at width 40.
        if (!line.text.empty() && line.width + spacesWidth + wordWidth > maxWidth) {
            lines.push_back(line);
            line = Line();
        } else if (!line.text.empty() || i == 0) {
            line.text.insert(line.text.end(), spaces.begin(), spaces.end());
            line.width += spacesWidth;
        }
        if (line.width + wordWidth <= maxWidth) {
            line.text.insert(line.text.end(), word.begin(), word.end());
            line.width += wordWidth;
        } else {
            for (char32_t c : word) {
                const int w = advanceOf(face, c);
                // The check for an empty line lets a single letter wider than the limit have a
                // line of its own; without it an empty line would be pushed before that letter.
                if (!line.text.empty() && line.width + w > maxWidth) {
                    lines.push_back(line);
                    line = Line();
                }
                line.text.push_back(c);
                line.width += w;
            }
        }
        i = wordEnd;
    }
    // Also reached for an empty paragraph, so a blank line in the text keeps its height.
    lines.push_back(line);
}

} // namespace

TextRenderer& TextRenderer::shared()
{
    static TextRenderer instance;
    return instance;
}

TextRenderer::TextRenderer()
{
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) == 0) {
        library = ft;
    }
}

TextRenderer::~TextRenderer()
{
    // Faces go before the library, because FT_Done_FreeType frees the faces it still owns and
    // closing them afterwards would free them twice.
    for (auto& face : faces) {
        FT_Done_Face(static_cast<FT_Face>(face.second));
    }
    if (library) {
        FT_Done_FreeType(static_cast<FT_Library>(library));
    }
}

// Returns a face that stays owned by this object until the destructor, so callers must not close
// it. A font that fails to open is not remembered, and the next call tries it again.
void* TextRenderer::faceFor(const std::string& fontPath)
{
    for (auto& face : faces) {
        if (face.first == fontPath) {
            return face.second;
        }
    }
    FT_Face face = nullptr;
    if (!library || fontPath.empty() || FT_New_Face(static_cast<FT_Library>(library), fontPath.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    faces.emplace_back(fontPath, face);
    return face;
}

bool TextRenderer::render(const std::string& utf8Text, const std::string& fontPath, int pixelSize, int width,
                          int height, TextHAlignment hAlign, TextVAlignment vAlign, TextBitmap& out)
{
    // Cleared first, so a caller that gets false is left with an empty bitmap instead of an
    // earlier picture.
    out = TextBitmap();
    auto face = static_cast<FT_Face>(faceFor(fontPath));
    if (!face) {
        return false;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return false;
    }
    std::string valid;
    // utf8to32 throws on malformed input, so bad sequences are replaced before decoding.
    utf8::replace_invalid(utf8Text.begin(), utf8Text.end(), std::back_inserter(valid));
    std::vector<char32_t> text;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(text));

    // At least 1, because the next step divides by it.
    const int lineHeight = std::max(1, static_cast<int>(face->size->metrics.height >> 6));
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // The extra line covers one that is only partly visible: height 40 with 16-pixel lines gives
    // 40 / 16 + 1 = 3. The cap also keeps a very long text from being wrapped far beyond what the
    // bitmap can show.
    const int maxLines = (height > 0 ? height : kMaxSide) / lineHeight + 1;

    std::vector<Line> lines;
    auto start = text.begin();
    while (static_cast<int>(lines.size()) < maxLines) {
        auto end = std::find(start, text.end(), U'\n');
        wrap(face, std::vector<char32_t>(start, end), width, lines);
        if (end == text.end()) {
            break;
        }
        // When the text ends in a newline, start is now the end of the text, and the next turn
        // adds an empty last line.
        start = end + 1;
    }
    // One paragraph can wrap into more lines than were left, since the loop checks the count only
    // between paragraphs.
    if (static_cast<int>(lines.size()) > maxLines) {
        lines.resize(maxLines);
    }

    int textWidth = 0;
    for (const Line& line : lines) {
        textWidth = std::max(textWidth, line.width);
    }
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;
    out.width = std::min(width > 0 ? width : textWidth, kMaxSide);
    out.height = std::min(height > 0 ? height : textHeight, kMaxSide);
    // Empty text with a free width ends here: it counts as success, with an empty bitmap.
    if (out.width <= 0 || out.height <= 0) {
        out = TextBitmap();
        return true;
    }
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);

    // A block taller than the bitmap gets a negative top: 48 rows in a height of 40 give -4 when
    // centred and -8 at the bottom. The bounds checks below cut off what falls outside.
    int top = 0;
    if (vAlign == TextVAlignment::Center) {
        top = (out.height - textHeight) / 2;
    } else if (vAlign == TextVAlignment::Bottom) {
        top = out.height - textHeight;
    }
    for (const Line& line : lines) {
        int pen = 0;
        if (hAlign == TextHAlignment::Center) {
            pen = (out.width - line.width) / 2;
        } else if (hAlign == TextHAlignment::Right) {
            pen = out.width - line.width;
        }
        const int baseline = top + ascender;
        for (char32_t c : line.text) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) {
                continue;
            }
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            const int x0 = pen + glyph->bitmap_left;
            // bitmap_top counts upwards from the baseline while rows count downwards: a baseline
            // at 12 and a bitmap_top of 9 put the glyph's first row at 3.
            const int y0 = baseline - glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const int y = y0 + static_cast<int>(row);
                if (y < 0 || y >= out.height) {
                    continue;
                }
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    const int x = x0 + static_cast<int>(column);
                    if (x < 0 || x >= out.width) {
                        continue;
                    }
                    unsigned char& dst = out.coverage[static_cast<std::size_t>(y) * out.width + x];
                    // Neighbouring glyph boxes can overlap; taking the larger value keeps an empty
                    // corner of one from erasing the edge of another. Source rows are pitch bytes
                    // apart, which may be more than the glyph's width.
                    dst = std::max(dst, bitmap.buffer[row * bitmap.pitch + column]);
                }
            }
            pen += static_cast<int>(glyph->advance.x >> 6);
        }
        top += lineHeight;
    }
    return true;
}

} // namespace engine

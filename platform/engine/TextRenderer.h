// platform/engine/TextRenderer.h
#pragma once

// Renders UTF-8 text with a TrueType font into an 8-bit coverage bitmap (top row first), the
// picture a label shows. Lines break at "\n" and, given a width, between words (a word wider
// than a line is broken between letters). Lines are aligned within the bitmap horizontally and
// the block vertically when a fixed size is given; without one the bitmap is as small as the
// text. Invalid UTF-8 is drawn as U+FFFD. The bitmap never exceeds `kMaxSide` either way.

#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> coverage;
};

class TextRenderer {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxPixelSize = 512;

    static TextRenderer& shared();
    ~TextRenderer();

    // Sizes in pixels; 0 for a free side. False when the font cannot be opened.
    bool render(const std::string& utf8, const std::string& fontPath, int pixelSize, int width, int height,
                TextHAlignment hAlign, TextVAlignment vAlign, TextBitmap& out);

private:
    TextRenderer();
    void* faceFor(const std::string& fontPath);

    void* library = nullptr;
    std::vector<std::pair<std::string, void*>> faces;
};

} // namespace engine

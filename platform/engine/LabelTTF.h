// platform/engine/LabelTTF.h
#pragma once

// A sprite showing text in a TrueType font: UTF-8, optionally within fixed dimensions (a
// width alone wraps the text between words), aligned within them. The font name is looked up
// with the file utilities; a font that cannot be found falls back to the default font file.
// The text is rendered at the content scale (a 12-point label at scale 2 has 24-pixel glyphs)
// into an A8 texture whose content size is the label's; colour and opacity tint it. After a
// context loss the text is rendered again.

#include "platform/engine/Sprite.h"
#include "platform/engine/TextRenderer.h"

#include <string>

namespace engine {

class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Center,
                            TextVAlignment vAlign = TextVAlignment::Top);
    ~LabelTTF() override;

    // The font used for names the file utilities cannot resolve (set by the platform).
    static void setDefaultFontFile(const std::string& path);

    void setString(const std::string& text);
    const std::string& getString() const { return text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize; }
    void setDimensions(const Size& value);
    const Size& getDimensions() const { return dimensions; }
    void setHorizontalAlignment(TextHAlignment value);
    void setVerticalAlignment(TextVAlignment value);

private:
    LabelTTF() = default;
    void updateTexture();
    // Renders into `texture`; false when the font cannot be opened.
    bool renderInto(Texture2D& texture) const;

    std::string text;
    std::string fontName;
    float fontSize = 12;
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Center;
    TextVAlignment vAlign = TextVAlignment::Top;
};

} // namespace engine

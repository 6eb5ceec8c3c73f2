// ui/TextStyles.h
#pragma once

// The named text styles of the game's labels: font, size, colour and alignment. A style's size
// is a design size; a label is made at that size times the font scale factor of the device,
// rounded to a whole number, so text keeps its proportion to the layout on every screen.
// Styles are registered by the views that use them; an unknown name yields the default style.

#include "platform/engine/Color.h"
#include "platform/engine/TextRenderer.h"

#include <string>

struct TextStyle {
    std::string fontName;
    float fontSize = 12;
    engine::Color3B color;
    engine::TextHAlignment hAlign = engine::TextHAlignment::Center;
    engine::TextVAlignment vAlign = engine::TextVAlignment::Top;
};

class TextStyles {
public:
    static void registerStyle(const std::string& name, const TextStyle& style);
    // The style of `name`, or the default style (the engine's default font at 12) when none.
    static const TextStyle& find(const std::string& name);
    static bool has(const std::string& name);
    static void removeAll();

    // Set once the view metrics are known; 1 until then.
    static void setFontScaleFactor(float factor);
    static float getFontScaleFactor();
    // `designSize` × the font scale factor, rounded to the nearest whole number (at least 1).
    static float scaledFontSize(float designSize);
};

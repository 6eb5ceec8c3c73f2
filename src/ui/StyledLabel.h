// ui/StyledLabel.h
#pragma once

// Labels made from a text style (see TextStyles): the style's font, its size scaled for the
// device and rounded, its colour and alignment. A label made this way is an ordinary engine
// label afterwards; restyling one applies another style to it.

#include "ui/TextStyles.h"

#include "platform/engine/Geometry.h"

#include <string>

namespace engine {
class LabelTTF;
}

class StyledLabel {
public:
    static engine::LabelTTF* create(const std::string& text, const std::string& styleName,
                                    const engine::Size& dimensions = engine::Size());
    static engine::LabelTTF* create(const std::string& text, const TextStyle& style,
                                    const engine::Size& dimensions = engine::Size());
    static void applyStyle(engine::LabelTTF* label, const TextStyle& style);
    // Scales the label down (never up) until its text is at most `maxWidth` wide.
    static void fitWidth(engine::LabelTTF* label, float maxWidth);
};

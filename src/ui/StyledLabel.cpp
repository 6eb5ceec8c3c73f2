/*
 * Applies text styles to engine labels, either while creating them or on an existing label, with
 * font sizes passing through TextStyles::scaledFontSize in both cases.
 */
#include "ui/StyledLabel.h"

#include "platform/engine/LabelTTF.h"

engine::LabelTTF* StyledLabel::create(const std::string& text, const std::string& styleName,
                                      const engine::Size& dimensions)
{
    // An unknown name still makes a label, because find returns the default style.
    return create(text, TextStyles::find(styleName), dimensions);
}

engine::LabelTTF* StyledLabel::create(const std::string& text, const TextStyle& style,
                                      const engine::Size& dimensions)
{
    engine::LabelTTF* label = engine::LabelTTF::create(text, style.fontName, TextStyles::scaledFontSize(style.fontSize),
                                                       dimensions, style.hAlign, style.vAlign);
    if (label) {
        label->setColor(style.color);
    }
    return label;
}

void StyledLabel::applyStyle(engine::LabelTTF* label, const TextStyle& style)
{
    label->setFontName(style.fontName);
    label->setFontSize(TextStyles::scaledFontSize(style.fontSize));
    label->setHorizontalAlignment(style.hAlign);
    label->setVerticalAlignment(style.vAlign);
    label->setColor(style.color);
}

void StyledLabel::fitWidth(engine::LabelTTF* label, float maxWidth)
{
    const float width = label->getContentSize().width;
    // The content size ignores the label's scale, so repeated calls do not compound. A width of
    // 200 with a limit of 150 gives 0.75; an empty label gets 1.
    label->setScale(width > maxWidth && width > 0 ? maxWidth / width : 1.0f);
}

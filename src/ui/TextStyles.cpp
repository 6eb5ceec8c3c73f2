/*
 * Holds the shared registry of text styles and the font scale factor that turns design sizes into
 * label sizes.
 */
#include "ui/TextStyles.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

std::map<std::string, TextStyle>& styles()
{
    static std::map<std::string, TextStyle> registry;
    return registry;
}

float& fontScale()
{
    static float factor = 1;
    return factor;
}

} // namespace

void TextStyles::registerStyle(const std::string& name, const TextStyle& style)
{
    styles()[name] = style;
}

const TextStyle& TextStyles::find(const std::string& name)
{
    // Static, so the returned reference stays valid after the call.
    static const TextStyle fallback;
    auto found = styles().find(name);
    return found == styles().end() ? fallback : found->second;
}

bool TextStyles::has(const std::string& name)
{
    return styles().count(name) != 0;
}

void TextStyles::removeAll()
{
    styles().clear();
}

void TextStyles::setFontScaleFactor(float factor)
{
    // Zero or a negative factor falls back to 1.
    fontScale() = factor > 0 ? factor : 1;
}

float TextStyles::getFontScaleFactor()
{
    return fontScale();
}

float TextStyles::scaledFontSize(float designSize)
{
    // A design size of 13 at factor 1.5 is 19.5 and becomes 20.
    return std::max(1.0f, std::round(designSize * fontScale()));
}

/*
 * Fills the toolkit's style table with the screens' text styles through one small helper that
 * centres the text unless told otherwise.
 */
#include "screens/ScreenTextStyles.h"

#include "ui/TextStyles.h"

namespace {

void add(const char* name, const char* font, float size, engine::Color3B color,
         engine::TextHAlignment align = engine::TextHAlignment::Center)
{
    TextStyle style;
    style.fontName = font;
    style.fontSize = size;
    style.color = color;
    style.hAlign = align;
    TextStyles::registerStyle(name, style);
}

} // namespace

void ScreenTextStyles::ensureRegistered()
{
    // The first style registered stands for the whole set: once it is in the table, later calls
    // return at once. A screen can therefore call this before making its labels without
    // registering anything twice.
    if (TextStyles::has(kNavTitle)) {
        return;
    }
    const engine::Color3B white{255, 255, 255};
    const engine::Color3B ink{60, 48, 28};
    add(kNavTitle, kFont, 15, white);
    add(kNavInfo, kFont, 10, engine::Color3B{220, 236, 248});
    add(kButton, kFont, 12, white);
    add(kHeadline, kHeadlineFont, 22, white);
    add(kBody, kFont, 13, white);
    add(kWord, kFont, 16, white);
    add(kCaption, kFont, 10, ink);
    add(kBalance, kFont, 11, white, engine::TextHAlignment::Left);
    add(kTileLetter, kFont, 18, ink);
    add(kStarPrice, kFont, 13, ink);
    add(kHeader, kFont, 13, ink);
    add(kHint, kHeadlineFont, 18, engine::Color3B{232, 80, 143});
}

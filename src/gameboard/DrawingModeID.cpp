/*
 * Converts drawing modes to text and back by searching one table, so a new row serves both
 * directions.
 */
#include "gameboard/DrawingModeID.h"

namespace {

struct ModeText {
    DrawingModeID::ID mode;
    const char* text;
};

// NONE has no row, so getMode gives the empty text for it, just as for an unknown value.
const ModeText kModeTexts[] = {
    {DrawingModeID::GAME, "game"},
    {DrawingModeID::FREEDRAW_NORMAL, "freedraw_normal"},
    {DrawingModeID::FREEDRAW_PIXEL, "freedraw_pixel"},
    {DrawingModeID::FREEDRAW_LITEBRITE, "freedraw_litebrite"},
};

} // namespace

DrawingModeID::ID DrawingModeID::getModeID(const std::string& text)
{
    for (const ModeText& entry : kModeTexts) {
        if (text == entry.text) {
            return entry.mode;
        }
    }
    return NONE;
}

std::string DrawingModeID::getMode(int mode)
{
    for (const ModeText& entry : kModeTexts) {
        if (mode == entry.mode) {
            return entry.text;
        }
    }
    return std::string();
}

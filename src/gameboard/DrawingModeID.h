// gameboard/DrawingModeID.h
#pragma once

// The drawing mode of a canvas and its text form, as the host and the tool configuration name it.
// Both conversions are total: an unknown text reads as NONE, an unknown value as the empty text.

#include <string>

class DrawingModeID {
public:
    enum ID {
        NONE = 0,
        GAME = 1,
        FREEDRAW_NORMAL = 2,
        FREEDRAW_PIXEL = 3,
        FREEDRAW_LITEBRITE = 4,
    };

    static ID getModeID(const std::string& text);
    static std::string getMode(int mode);
};

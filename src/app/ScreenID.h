// app/ScreenID.h
#pragma once

#include <cstdint>

// The numbers of the full-window screens the game shows through the screen manager.
struct ScreenID {
    enum ID : std::uint32_t {
        BLANK = 0,
        WORD_SELECT = 3,
        BRIDGE_TEST = 8,
        GAMEBOARD_DRAWING = 10,
        GAMEBOARD_GUESSING = 11,
        GAMEBOARD_PLAYBACK = 12,
        GAMEBOARD_FEED = 13,
        GAMEBOARD_FREE_DRAW = 14,
        GAMEBOARD_DAILY_DRAW = 15,
        GAMEBOARD_DAILY_GUESS = 16,
        GAMEBOARD_QUEUED_GUESS = 17,
        GAMEBOARD_GUESS_CHALLENGE = 18,
    };
};

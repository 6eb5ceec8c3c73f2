// model/GameboardState.h
#pragma once

// The numbers of the gameboard's modes. The gameboard model switches between them; the drawing
// records read them too (each mode has its own ink limit), so they live here, below both, and
// are fixed once for every part of the core.
struct GameboardState {
    enum State {
        STATE_NONE = 0,
        STATE_MATCH_WORD_SELECT = 1,
        STATE_MATCH_GUESS = 2,
        STATE_MATCH_PLAYBACK = 3,
        STATE_FEED_PLAYBACK = 4,
        STATE_FREE_DRAW = 5,
        STATE_DAILY_GUESS = 6,
        STATE_DAILY_DRAW = 7,
        STATE_QUEUED_GUESS = 8,
        STATE_GUESS_CHALLENGE = 9,
    };
    static constexpr int kStateCount = 10;
};

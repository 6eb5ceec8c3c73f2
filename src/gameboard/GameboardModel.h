// gameboard/GameboardModel.h
#pragma once

// The gameboard: which game mode is running. The mode numbers travel with the drawing records
// (they choose the ink limit), so they are fixed here once for every part of the core.
class GameboardModel {
public:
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
};

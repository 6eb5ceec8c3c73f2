// records/DrawingProcessor.h
#pragma once

// What the drawing recorder and parser share: the gameboard state, which decides how many bytes
// of commands a drawing may use (the ink limit), read from the host's runtime settings.

class DrawingProcessor {
public:
    // Used when the host has no value for the state's ink key.
    static constexpr int kDefaultInkLimit = 150 * 1024;
    // The largest ink limit taken from the host, in kilobytes; larger values are clamped so that
    // every track this device writes stays far below what a reader accepts.
    static constexpr int kMaxInkLimitKB = 2048;

    void setGameState(int state) { gameState = state; }
    int getGameState() const { return gameState; }

    // The ink limit in bytes for the current state and screen: the host's value in kilobytes
    // (clamped to 1..kMaxInkLimitKB), or kDefaultInkLimit when it has none (0 or negative).
    int getMaxBufferSize() const;

    // The host's runtime-settings key of the ink limit for a state.
    static const char* inkLimitKey(int state, bool largeScreen);

private:
    int gameState = 0;
};

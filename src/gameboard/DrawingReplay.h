// gameboard/DrawingReplay.h
#pragma once

// The replay of a drawing track that the playback, feed and guessing modes share: the parser,
// the pace (the drawing's length ÷ 8 s, within the bounds its user gives: 2 to 10 times faster
// than it was drawn unless told otherwise), the steps handed to the screen and the fast burst.
// The track is untrusted: a step or a burst reports a track that is (or has turned) invalid
// once, and nothing plays after that. A burst takes steps of 0.16 s of track time until the
// drawing has nothing more to play, has failed or the wall-clock budget of the frame is spent,
// measured on the engine's monotonic clock; it always stops. While the view's canvas is behind
// (more drawing queued than its next frame draws) neither steps: the track's clock waits for the
// canvas, so a flood of stamps comes later rather than piling up.

#include "records/DrawingCommand.h"

#include <memory>
#include <vector>

class DrawingParser;
class IGameboardView;

class DrawingReplay {
public:
    static constexpr float kBurstStepSeconds = 0.16f;
    static constexpr float kMinPlaybackSpeed = 2.0f;
    static constexpr float kMaxPlaybackSpeed = 10.0f;
    static constexpr double kPlaybackSpeedDivisorMs = 8000.0;

    explicit DrawingReplay(float minPlaybackSpeed = kMinPlaybackSpeed, float maxPlaybackSpeed = kMaxPlaybackSpeed);
    ~DrawingReplay();

    // A new track from its start; a failure of the last one is forgotten.
    void load(const std::vector<unsigned char>& track);
    void restart();
    // The drawing's length ÷ kPlaybackSpeedDivisorMs, within the bounds given at construction.
    float calculatePlaybackSpeed();
    double getDrawingTimeInMS();
    // True while there is more of a valid drawing to play.
    bool isPlaying() const;
    bool hasFailed() const { return failed; }

    // Steps `trackSeconds` and hands the commands to `view` (when there is one); nothing while
    // the view is behind. False the one time the track is found invalid.
    bool step(float trackSeconds, IGameboardView* view, bool instant);
    // Steps of kBurstStepSeconds within `budgetMs`, until the view is behind; false the one time
    // the track is found invalid.
    bool burst(double budgetMs, IGameboardView* view, bool instant);

    const DrawingParser& getParser() const { return *parser; }

private:
    std::unique_ptr<DrawingParser> parser;
    float minPlaybackSpeed;
    float maxPlaybackSpeed;
    bool failed = false;
    // Reused by every step, so that a replay allocates no vector per frame.
    std::vector<std::shared_ptr<DrawingCommand>> commands;
};

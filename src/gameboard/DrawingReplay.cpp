/*
 * Plays a recorded drawing by letting the parser advance through the track and passing the
 * resulting commands to the view. A track must be loaded first; then step moves by a given time,
 * while burst repeats small steps within a time budget.
 */
#include "gameboard/DrawingReplay.h"

#include "gameboard/IGameboardView.h"
#include "platform/engine/Clock.h"
#include "records/DrawingParser.h"

#include <algorithm>
#include <cstdint>

DrawingReplay::DrawingReplay(float minPlaybackSpeed, float maxPlaybackSpeed)
    : parser(std::make_unique<DrawingParser>()), minPlaybackSpeed(minPlaybackSpeed), maxPlaybackSpeed(maxPlaybackSpeed)
{
}

DrawingReplay::~DrawingReplay() = default;

void DrawingReplay::load(const std::vector<unsigned char>& track)
{
    failed = false;
    parser->setData(track);
    parser->reset();
}

// Does not clear a failure; only load does.
void DrawingReplay::restart()
{
    parser->reset();
}

float DrawingReplay::calculatePlaybackSpeed()
{
    const double speed = getDrawingTimeInMS() / kPlaybackSpeedDivisorMs;
    return static_cast<float>(std::min<double>(std::max<double>(speed, minPlaybackSpeed), maxPlaybackSpeed));
}

double DrawingReplay::getDrawingTimeInMS()
{
    return parser->getDrawingTimeInMS();
}

bool DrawingReplay::isPlaying() const
{
    return !failed && parser->getIsValid() && parser->getIsPlaying();
}

bool DrawingReplay::step(float trackSeconds, IGameboardView* view, bool instant)
{
    // The parser is not advanced while the view is behind, so no commands are lost. A failure
    // returns false once; later calls do nothing and return true.
    if (failed || (view && view->isDrawingBehind())) {
        return true;
    }
    commands.clear();
    parser->step(trackSeconds, commands, false);
    if (!parser->getIsValid()) {
        failed = true;
        return false;
    }
    if (!commands.empty() && view) {
        view->processRemoteDrawingCommands(commands, instant);
    }
    return true;
}

bool DrawingReplay::burst(double budgetMs, IGameboardView* view, bool instant)
{
    const std::int64_t start = engine::Clock::nowMicroseconds();
    while (isPlaying() && !(view && view->isDrawingBehind())) {
        if (!step(kBurstStepSeconds, view, instant)) {
            return false;
        }
        const double usedMs = (engine::Clock::nowMicroseconds() - start) / 1000.0;
        // Tested after a step, so even a zero budget plays one. The negated form also stops on a
        // clock that ran backwards or a NaN budget.
        if (!(usedMs >= 0.0 && usedMs < budgetMs)) {
            break;
        }
    }
    return true;
}

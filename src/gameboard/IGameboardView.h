// gameboard/IGameboardView.h
#pragma once

// What a controller asks of the gameboard screen that shows it. The screen stores itself in its
// controller when it is shown (AbstractGameboardController::setView); a controller without a
// view skips these calls.

#include "records/DrawingCommand.h"

#include <memory>
#include <vector>

class IGameboardView {
public:
    virtual ~IGameboardView() = default;

    virtual void showGameInfo() = 0;
    virtual void showSuccess() = 0;
    virtual void showFail() = 0;
    // Input under the screen's blocker stops until `unblockInteraction`; the background dims
    // when asked.
    virtual void blockInteraction(bool showBackground) = 0;
    virtual void unblockInteraction() = 0;
    // A step of a replayed track, applied to the canvas in order and not recorded again;
    // `instant` puts it on the canvas without its animations (a Trash clears at once).
    virtual void processRemoteDrawingCommands(const std::vector<std::shared_ptr<DrawingCommand>>& commands,
                                              bool instant) = 0;
    // True while the canvas has more drawing queued than its next frame draws: a replay holds its
    // track until then (the track's clock waits), so nothing is dropped and nothing grows. A
    // view whose canvas draws at once is never behind.
    virtual bool isDrawingBehind() { return false; }
    // The track cannot be played: the player is told, the running mode ends and the player goes
    // back to the host's menus.
    virtual void processDrawingError() = 0;
};

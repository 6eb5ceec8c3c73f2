// gameboard/IPlaybackView.h
#pragma once

// What the playback controller asks of the playback screen beyond every gameboard screen's part
// (IGameboardView): the opponent's replayed tile actions applied to the tile rack, and the
// outcome of a replayed guess shown on it. The screen implements both and stores itself in its
// controller when it appears (AbstractGameboardController::setView).

#include "records/GuessingCommand.h"

#include <memory>
#include <vector>

class IPlaybackView {
public:
    virtual ~IPlaybackView() = default;

    // A step of the replayed guessing track, applied in order; a replayed pass and a replayed
    // right answer come back to the controller as "GameboardNotification_Pass" and
    // "GameboardNotification_ShowWin", a filled rack as "GameboardNotification_SubmitGuess".
    virtual void processRemoteGuessingCommands(const std::vector<std::shared_ptr<GuessingCommand>>& commands) = 0;
    virtual void showCorrectGuess() = 0;
    virtual void showIncorrectGuess() = 0;
};

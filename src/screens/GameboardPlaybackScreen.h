// screens/GameboardPlaybackScreen.h
#pragma once

// The screen of a match playback (screen 12): the drawer's own drawing replayed on the canvas,
// the playback controls under it with the tile rack dealt the guesser's tiles, the navigation
// bar with the last streak and the opponent, and the information view that starts the replay.
// The rack takes no touches: the replayed guessing commands move its tiles, and what they do
// to the guess (a pass, the right answer, a filled rack) goes to the playback controller as the
// guessing screen's rack would post it. The controller tells the screen the outcome.
//
// Everything of a turn is set up again on every appearance: the controller link, the rack dealt
// for the model's word with the guesser's tiles, the information view.

#include "gameboard/IPlaybackView.h"
#include "screens/AbstractGameboardScreen.h"

#include "platform/engine/RefPtr.h"

class PlaybackControls;
class TileRackV2;

class GameboardPlaybackScreen : public AbstractGameboardScreen, public IPlaybackView {
public:
    static AbstractScreen* create();
    bool init() override;

    void screenWillAppear() override;
    // The rack lets go of its tiles: the screen stays created while hidden, and the next
    // appearance deals a rack of its own.
    void screenDidDisappear() override;

    void processRemoteGuessingCommands(const std::vector<std::shared_ptr<GuessingCommand>>& commands) override;
    void showCorrectGuess() override;
    void showIncorrectGuess() override;
    void showSuccess() override;
    void showFail() override;

    TileRackV2* getTileRack() const { return tileRack; }
    PlaybackControls* getPlaybackControls() const { return playbackControls.get(); }

protected:
    GameboardPlaybackScreen() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    TileRackV2* tileRack = nullptr;
    engine::RefPtr<PlaybackControls> playbackControls;
};

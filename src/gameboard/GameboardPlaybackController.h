// gameboard/GameboardPlaybackController.h
#pragma once

// Runs a match playback (screen 12): the drawer watches how the opponent guessed the drawer's
// last drawing. The drawing track and the opponent's guessing track play side by side at the
// drawing's pace (its length ÷ 8 s, 2 to 10 times faster); the guessing track's moments are in
// drawing time, so each tile move reaches the rack when the drawing is where it was when the
// guesser made it. A skip, or a right answer before the drawing has ended, finishes the drawing
// in bursts of 0.16 s steps within 8 ms of each frame; the win is declared once the drawing has
// ended. A replayed pass shows the loss at once. When the results are dismissed, a right guess
// pays the drawer, the match is marked seen ("playbackSeen") for the host and the match moves on
// to guessing the opponent's new drawing.
//
// Both tracks come from the other device or the match server:
// - tracks whose "word" differ, or a drawing without one, are not replayed: "errorTrackSync" is
//   tracked and the match goes on to the guess (after this switch has finished);
// - a drawing track that is invalid, at load or during the replay, shows the data error once,
//   stops every scheduled call of this controller and hands the player back to the menu;
// - a guessing track that ends (or is unreadable) without a pass or a right answer counts as
//   not guessed once the drawing has ended, so the drawer is never left without results;
// - every burst stops when the drawing has nothing more to play, is not valid or has failed, and
//   measures its budget on the engine's monotonic clock.
// The results' "TurnTransitionComplete" moves on only once this turn has a result, and only once.

#include "gameboard/AbstractGameboardController.h"
#include "gameboard/DrawingReplay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GuessingParser;
class IPlaybackView;
class MatchData;

class GameboardPlaybackController : public AbstractGameboardController {
public:
    static constexpr int kScreenId = 12;
    static constexpr double kBurstBudgetMs = 8.0;
    static constexpr int kDefaultReward = 5;

    GameboardPlaybackController();
    ~GameboardPlaybackController() override;

    void update(float dt) override;
    void start(bool transition) override;
    void end() override;
    using AbstractGameboardController::trackAction;
    void trackAction(const std::string& action, bool withTime) override;
    void trackAction(const std::string& action, const std::string& suffix) override;
    std::string getTrackingTurnValue() override;

    void onIntroComplete();
    void onTurnTransitionComplete();
    void onSkip();
    void skip();
    void onSubmitGuess(const std::string& text);
    void onGiveUp();
    void onWin();
    void onTestCorrectGuess();
    void guessCorrect();
    void processPlayback(float seconds);
    float calculatePlaybackSpeed();

    float getPlaybackSpeed() const { return playbackSpeed; }
    bool getFastForward() const { return fastForward; }
    bool getGuessResolved() const { return guessResolved; }
    bool getGuessWasCorrect() const { return guessWasCorrect; }
    const DrawingParser& getDrawingParser() const { return replay.getParser(); }
    const GuessingParser& getGuessingParser() const { return *guessingParser; }

private:
    static MatchData* getMatch();
    IPlaybackView* getPlaybackView() const;
    // Sets up the word, category, locale and the guesser's tiles from the two tracks' meta.
    void readTrackMeta();
    // Finishes the drawing within this frame's budget; declares a right guess once it has ended.
    void runBurst();
    void stepGuess(float dt);

    DrawingReplay replay;
    std::unique_ptr<GuessingParser> guessingParser;
    float playbackSpeed = DrawingReplay::kMinPlaybackSpeed;
    bool fastForward = false;
    bool guessResolved = false;
    bool guessWasCorrect = false;
    // Reused by every step, so that a replay allocates no vector per frame.
    std::vector<std::shared_ptr<GuessingCommand>> guessingCommands;
};

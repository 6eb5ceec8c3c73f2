// gameboard/GameboardGuessingController.h
#pragma once

// Runs a match guess: the opponent's drawing plays back at its pace (its length ÷ 8 s, 2 to 6
// times faster; held while the canvas is behind, see DrawingReplay) while the player spells the
// word on the tile rack; every rack action is recorded into the guessing track in step with the
// drawing. A right answer or a confirmed pass submits the track as the match move; the results
// follow and the guesser then picks a word.
// The daily, queued and challenge modes derive from it and override its virtual operations.
//
// The drawing, its word, locale and category come from the other player's device:
// - a word that is empty, not valid UTF-8 or longer than the rack makes the drawing a drawing
//   error (the data error is shown, the playback stops) and no guess can win; a guess is right
//   only when it equals the word;
// - the drawing's locale is used only when it looks like a locale, otherwise the match's, then
//   the player's, then "en", so no other text chooses a word database;
// - its numbers (word id, category id) are converted with saturation.
// The turn ends once: after a right answer or a pass, a further answer, pass or confirmation
// submits nothing and moves no streak. A letter is revealed only when the host's balance shows
// the reveal's charge after the purchase; otherwise the host's can't-acquire message is shown.

#include "gameboard/AbstractGameboardController.h"
#include "gameboard/DrawingReplay.h"

#include <cstdint>
#include <string>

class DrawingParser;
class GameboardNotification;
class GuessingRecorder;
class IGuessingView;
class MatchData;
class WordListModel;

class GameboardGuessingController : public AbstractGameboardController {
public:
    // The wall-clock budget of the fast finish per frame, and the guess's fastest pace.
    static constexpr double kBurstBudgetMs = 10.0;
    static constexpr float kMaxPlaybackSpeed = 6.0f;
    static constexpr int kDefaultReward = 5;

    GameboardGuessingController();
    ~GameboardGuessingController() override;

    void update(float dt) override;
    void start(bool transition) override;
    void end() override;
    void processGuessingCommand(GuessingCommand* command) override;
    using AbstractGameboardController::onPause;
    void onUnpause(const std::string& json) override;
    void onShowChat() override;
    void onDrawingPlaybackDone(engine::Ref* sender) override;
    using AbstractGameboardController::trackAction;
    void trackAction(const std::string& action, bool withTime) override;
    void trackAction(const std::string& action, const std::string& suffix) override;
    std::string getTrackingTurnValue() override;
    bool setConfirmationStrings() override;

    virtual void guessCorrect();
    virtual void giveUp();
    virtual void onTurnTransitionComplete(engine::Ref* sender);
    virtual void onIntroComplete(engine::Ref* sender);
    virtual void onPass(engine::Ref* sender);
    virtual void trackOnPass();
    virtual void trackOnPassConfirmed();
    virtual void trackOnPassCanceled();

    void onSubmitGuess(const std::string& text);
    void onConsume(const GameboardNotification* notification);
    void onReplayDrawing();
    void onTestSuccess();
    void onPassConfirm(const std::string& json);
    void onPause();
    void setFastPlay(bool on);
    float calculatePlaybackSpeed();
    double getDrawingTimeInMS();
    void processPlayback(float seconds);
    void submitGuessTrack();
    std::string getContextDataJSON() const;

    float getPlaybackSpeed() const { return playbackSpeed; }
    bool isGuessOver() const { return guessOver; }
    bool getGuessWasCorrect() const { return guessWasCorrect; }
    bool isIntroDone() const { return introDone; }
    bool getFastPlay() const { return fastPlay; }
    // False when the drawing or its word cannot be played: no guess can win it.
    bool isDrawingPlayable() const { return drawingPlayable; }
    const DrawingParser& getDrawingParser() const { return replay.getParser(); }

protected:
    IGuessingView* getGuessingView() const;
    static MatchData* getMatch();
    static WordListModel* getWordList();
    // Sets up the word, category and word list from the drawing's meta.
    void readDrawingMeta();
    // Every flag of a turn as at its start: paused behind the intro, nothing guessed, the
    // drawing not failed; `recorder` records the turn (null: nothing is recorded).
    void beginTurn(GuessingRecorder* recorder);
    // The per-frame update, scheduled once.
    void scheduleUpdate();
    // Whether the drawing and the model's word can be played; false makes any guess lose.
    bool checkDrawingPlayable();

    DrawingReplay replay{DrawingReplay::kMinPlaybackSpeed, kMaxPlaybackSpeed};
    GuessingRecorder* guessingRecorder = nullptr;
    float playbackSpeed = DrawingReplay::kMinPlaybackSpeed;
    bool guessOver = false;
    bool fastPlay = false;
    bool guessWasCorrect = false;
    bool endsOnCorrect = false;
    bool introDone = false;

private:
    // The burst of a skipped or settled turn; after a right answer the win follows the drawing's end.
    void finishFast();
    // Stops the drawing for good after a data error.
    void failPlayback();

    bool drawingPlayable = false;
    bool playbackFailed = false;
    bool awaitingPassAnswer = false;
};

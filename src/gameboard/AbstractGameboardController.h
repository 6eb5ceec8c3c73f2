// gameboard/AbstractGameboardController.h
#pragma once

// What every game mode's controller shares: the life cycle (start, end), pausing, the results
// timing, the leave-game confirmation, the round trips to the host's chat, language and shop
// screens, currency grants and the tracking texts.
//
// All controllers live as long as the model and observe the gameboard's common notifications
// from construction to destruction, so each of them hears every post: every handler does
// nothing unless its controller is `active` (started and not yet ended). The bindings go
// through the virtual operations, so a subclass's override receives the notification.
//
// Promises that do not depend on the subclasses: `end` clears `active`, cancels the pending
// delayed results and forgets every host question still open, so an answer that arrives after
// the end (a confirmation dismissed late, a chat or shop closed late) does nothing, even in a
// later turn, and the results of a turn never reach the next one. While one leave confirmation
// is open no second one is asked.
// The base's `start` already makes the controller active, unpaused and at play time 0, so a
// mode without further start-up is usable as it is. The language answer passes on only a
// locale name ("en", "fr_fr"); any other text posts the change with an empty locale, which the
// word list ignores, so a host answer never names some other word database file.
// A subclass that extends `start` or `end` calls the base's first.

#include "framework/CSMRefCountObj.h"

#include <cstdint>
#include <string>

class DrawingCommand;
class GameboardModel;
class GuessingCommand;
class IGameboardView;

class AbstractGameboardController : public CSMRefCountObj {
public:
    // The frame time that replaces a long first frame.
    static constexpr float kClampedDeltaTime = 0.016666668f;
    static constexpr float kMaxDeltaTime = 0.2f;
    static constexpr float kResultsDelay = 3.0f;
    static constexpr float kResultsDelayAfterPlayback = 1.0f;

    AbstractGameboardController();
    ~AbstractGameboardController() override;

    virtual void setGameboardModel(GameboardModel* model);
    virtual void start(bool transition);
    virtual void end();
    // The game is taken down while the mode runs (the application goes, not the turn): the same
    // as `end` unless a mode keeps something for the next start.
    virtual void interrupt() { end(); }
    // Whole seconds of play in this turn.
    virtual int32_t getTotalTime();
    virtual void processDrawingCommand(DrawingCommand* command);
    virtual void processGuessingCommand(GuessingCommand* command);
    virtual void awardSoftCurrency(int amount, const std::string& reason);
    virtual void awardHardCurrency(int amount, const std::string& reason);
    virtual void showGameResultsScreen(int value);
    virtual void showShop(int section, int category);
    virtual void onShowWin();
    virtual void onShowLose();
    virtual void onPause(bool present);
    virtual void onUnpause(const std::string& json);
    virtual void onPauseForTrash(bool present);
    virtual void onUnpauseForTrash(bool present);
    virtual void onShowInfo();
    virtual void onShowChat();
    virtual void onBackFromShop(const std::string& json);
    virtual void onShowLocale();
    virtual void onLocaleChange(const std::string& json);
    virtual void onBackToApp(engine::Ref* sender);
    virtual void onBackToAppConfirm(const std::string& json);
    virtual void onDrawingPlaybackDone(engine::Ref* sender);
    virtual void trackTutorialAction(const std::string& action);
    virtual void trackAction(const std::string& action, bool withTime);
    virtual void trackAction(const std::string& action, const std::string& suffix);
    // A literal suffix would otherwise choose the bool form.
    void trackAction(const std::string& action, const char* suffix) { trackAction(action, std::string(suffix)); }
    virtual std::string getTrackingWordValue();
    virtual std::string getTrackingTimeValue();
    virtual std::string getTrackingTurnValue();
    virtual void togglePause();
    virtual void setPause(bool value);
    // Fills the leave confirmation's texts; true when the mode asks before leaving.
    virtual bool setConfirmationStrings();
    virtual GameboardModel* getGameboardModel() const;
    virtual void notifyDrawingProcessorError();

    // True for the locale forms the game knows ("en", "fr_fr", "pt_br"); only these may choose a
    // word database.
    static bool isLocaleName(const std::string& text);
    // The tracking page name of a state; empty for any other value.
    static std::string getTrackingKingdom(int state);
    void doStartupTracking();
    // A frame longer than kMaxDeltaTime becomes kClampedDeltaTime; true when it was replaced.
    static bool clampDeltaTime(float& dt);
    // Shows the results once, resultsDelay seconds from now.
    void showGameResultsScreenDelayed();
    bool getPauseStatus() const { return paused; }

    // Set by the screen that shows this controller; not owned.
    void setView(IGameboardView* value) { view = value; }
    IGameboardView* getView() const { return view; }

    bool isActive() const { return active; }
    bool isPausedForTrash() const { return pausedForTrash; }
    bool isTurnFinished() const { return turnFinished; }
    float getResultsDelay() const { return resultsDelay; }
    double getPlayTime() const { return totalTime; }
    const std::string& getConfirmMessage() const { return confirmMessage; }
    const std::string& getConfirmOkLabel() const { return confirmOkLabel; }
    const std::string& getConfirmCancelLabel() const { return confirmCancelLabel; }

    // The name of the scheduler's time-out that shows the results.
    static constexpr const char* kResultsTimerKey = "showGameResultsScreen";

protected:
    // Adds one update's frame time to the turn's play time and returns the time used: while
    // nothing has been played yet, a long frame (the first after loading) counts as 1/60 s.
    float advancePlayTime(float dt);
    // Asks the shell to show the mode's screen.
    void showScreen(int screenId, bool transition);
    void returnToNativeMenu();
    // A drawing that cannot be played ends the turn: the data error is shown, nothing of this
    // controller stays scheduled, the player goes back to the menu and the controller ends.
    void endForDrawingError();

    IGameboardView* view = nullptr;
    double totalTime = 0;
    float resultsDelay = kResultsDelay;
    bool active = false;
    bool paused = false;
    bool turnFinished = false;
    bool pausedForTrash = false;
    std::string confirmMessage;
    std::string confirmOkLabel;
    std::string confirmCancelLabel;
    GameboardModel* gameboardModel = nullptr;

private:
    // The chat screen's answer: it unpauses only the turn that opened the chat.
    void onChatClosed(const std::string& json);

    // Host questions still open; an answer counts only while its flag is set.
    bool awaitingChat = false;
    bool awaitingConfirmation = false;
    bool awaitingLocale = false;
    bool awaitingShop = false;
    bool resultsScheduled = false;
};

// gameboard/GameboardDrawingController.h
#pragma once

// Runs a turn in which the local player draws: in a match, word choice (screen 3), then the
// drawing screen (10), the drawing, and the move handed to the host. It owns the turn's flow:
// it starts the gameboard's shared recorder and feeds it every command of the drawing area,
// keeps the undo history (registry slot 11) with a step after every stroke and every trash,
// saves the drawing every 8 seconds and whenever the game goes to the background, offers a
// saved drawing again when the same turn starts after an interruption and replays it (at six
// times its pace, 10 ms of each frame) as the start of the new recording, and hands the track,
// a picture and the turn's JSON to the host. The free and daily drawing controllers build on it.
//
// Promises:
// - a turn is sent at most once: a second submit (a double tap, a notification posted twice)
//   or a recycle answer after the turn was sent sends nothing;
// - a track that could not be packed (empty) is neither sent nor saved: the player sees an
//   error and keeps the drawing;
// - an earlier drawing is recycled only when its track is not empty, the reader finds it valid
//   and it names a word (id above 0); otherwise the player sees an error and nothing is bought
//   or sent;
// - host answers that arrive late (the recycle pick, the resume question) act only while this
//   controller is active and only for the match and turn that asked;
// - the save file of a turn is deleted when the turn ends through the game; it survives only an
//   interruption (the game taken down mid-turn saves the drawing once more and keeps the file). A background save during the replay of a saved drawing is skipped, so a
//   half-replayed drawing never replaces the whole save.
// Engine thread only.

#include "gameboard/AbstractGameboardController.h"
#include "records/DrawingHistoryModel.h"

#include <memory>
#include <string>
#include <vector>

class DrawingAutoRecovery;
class DrawingParser;
class DrawingRecorder;
class GameboardNotification;
class IGameboardDrawingView;
class MatchData;

class GameboardDrawingController : public AbstractGameboardController {
public:
    static constexpr int kWordSelectScreen = 3;
    static constexpr int kDrawingScreen = 10;
    // Replay of a saved drawing: track time per frame second, and real time per frame (held
    // while the canvas is behind).
    static constexpr float kReplaySpeed = 6.0f;
    static constexpr float kReplayStep = 0.16f;
    static constexpr double kReplayBudgetMs = 10.0;

    GameboardDrawingController();
    explicit GameboardDrawingController(int screenId);
    ~GameboardDrawingController() override;

    void start(bool transition) override;
    void end() override;
    // The drawing is saved and its save kept, to be offered at the next start.
    void interrupt() override;
    void update(float seconds) override;
    void processDrawingCommand(DrawingCommand* command) override;
    void trackAction(const std::string& action, bool withTime) override;
    using AbstractGameboardController::trackAction;
    std::string getTrackingTurnValue() override;
    void onShowInfo() override;
    bool setConfirmationStrings() override;

    virtual void undo();
    virtual void redo();
    virtual void eraseLastStroke();
    virtual void onShowShop(GameboardNotification* notification);
    virtual void onIntroComplete(engine::Ref* sender);
    virtual void onWordSelected(engine::Ref* sender);
    virtual void onSubmitDrawing(engine::Ref* sender);
    virtual void onUndoDrawing(engine::Ref* sender);
    virtual void onRedoDrawing(engine::Ref* sender);
    virtual void onSpecialWordSelected(engine::Ref* sender);
    virtual void onToolColorSelect(GameboardNotification* notification);
    virtual void addStepToHistory(std::shared_ptr<DrawingHistoryStep> step);
    virtual void startDrawingRecorder();
    virtual void startAutoRecovery();
    virtual void endAutoRecovery();
    virtual void onAutoRecoveryNoticeDismissed(const std::string& json);

    void onShowRecycle(GameboardNotification* notification);
    void onRecycleDrawingPicked(const std::string& json);
    // Makes `track` the drawing replayed when drawing starts.
    void setPlaybackTrack(const std::vector<unsigned char>& track);
    void increaseInkLimit();

    int getScreenId() const { return screenId; }
    bool isWordChosen() const { return wordChosen; }
    void setBackAlert(bool value) { backAlert = value; }
    int getShopCategory() const { return shopCategory; }
    bool hasRecoveryParser() const { return recoveryParser != nullptr; }
    bool isReplaying() const;
    // The save of the drawing in progress, as on going to the background: skipped unless a
    // drawing is being recorded and no saved drawing is being replayed.
    void saveNow();

protected:
    IGameboardDrawingView* drawingView() const;
    MatchData* getMatch() const;
    DrawingHistoryModel* getHistory() const;
    // Binds a new recovery object to the recorder under the drawing's id and returns the saved
    // drawing of that id, when there is a valid one.
    std::unique_ptr<DrawingParser> beginAutoRecovery(const char* id, int n);
    // Asks the host whether to resume the saved drawing, with `title`.
    void askToResume(const std::string& title);
    // True (and asking no more) when the resume answer is for this turn's question.
    bool takeResumeAnswer();
    static bool isConfirmed(const std::string& json);
    // The recorder's track for sending, and the turn marked as sent; null, after telling the
    // player, when it could not be packed (the drawing stays and can be sent again).
    const std::vector<unsigned char>* takeTrackForSubmit();
    void addFirstStep();
    // Undo and redo act only on a recording that is not replaying a saved drawing.
    bool canStepThroughHistory() const;
    // The recorder and the canvas back to `step`; nothing for an empty step.
    void returnToStep(const DrawingHistoryModel::Step& step);
    // A submit acts only while the turn runs, is not sent yet and replays no saved drawing.
    bool readyToSubmit() const;
    // Ends a turn that has nothing to send: back to the host's menu.
    void leaveWithoutDrawing();
    // Stops touches and positions a waiting saved drawing after its last trash; the frames then
    // replay it.
    void beginReplayOfSavedDrawing();
    std::string saveDrawingBitmap();
    std::string shareJson(bool withWord);
    void replaySavedDrawing(float seconds);
    void playSound(const char* name);
    void showErrorText(const char* key);
    void recordWordMeta();

    DrawingRecorder* drawingRecorder = nullptr;
    std::unique_ptr<DrawingParser> recoveryParser;
    std::unique_ptr<DrawingAutoRecovery> autoRecovery;
    int shopCategory = -1;
    bool wordChosen = false;
    bool backAlert = false;
    int screenId = kWordSelectScreen;

    // The id of the save file in use, to delete it when the turn ends.
    std::string recoveryId;
    int recoveryNumber = 0;
    // Which turn a host question belongs to: its answer counts only while it is this turn's.
    int turnNumber = 0;
    int resumeQuestionTurn = -1;
    int recycleQuestionTurn = -1;
    std::string recycleQuestionMatch;
    bool submitted = false;
    bool updateScheduled = false;
    // Set while an interruption ends the turn: its save must stay.
    bool keepSave = false;
};

// gameboard/GameboardModel.h
#pragma once

// The gameboard: which game mode is running, the data of the turn in progress, and one controller
// per mode. `setState` is the only way the mode changes: it ends the running controller, starts
// the new mode's controller (which shows its screen) and tells the drawing recorder the mode.
// The model owns its controllers, recorders and users for its whole life; `currentController`
// is always one of its own controllers or null. The mode numbers are `GameboardState`'s, which
// the drawing records read as well (they choose the ink limit).
//
// Every mode has its own controller class. The model holds the controllers that exist; `init`
// makes them in the order guessing, playback, drawing, free draw, feed, daily guess, daily draw,
// queued guess, guess challenge. A mode without a controller changes the state and starts nothing.

#include "gameboard/DrawingModeID.h"
#include "model/AbstractModel.h"
#include "model/GameboardState.h"
#include "platform/engine/RefPtr.h"
#include "words/WordListItem.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class AbstractGameboardController;
class DrawingRecorder;
class GuessingRecorder;
class IGameboardShell;
class UserData;

class GameboardModel : public AbstractModel, public GameboardState {
public:
    enum Result {
        RESULT_NONE = 0,
        RESULT_WIN = 1,
        RESULT_LOSE = 2,
    };

    // tool id -> normalised size -> used in this drawing.
    using BrushesMap = std::map<int32_t, std::map<int32_t, bool>>;

    // A new model: constructed, then `init`. Fits the model registry's factory for its slot.
    static std::unique_ptr<GameboardModel> create();

    GameboardModel();
    ~GameboardModel() override;
    GameboardModel(const GameboardModel&) = delete;
    GameboardModel& operator=(const GameboardModel&) = delete;

    void init();

    // Switches the mode; `transition` is handed to the new controller's start and on to its
    // screen. Values outside 1..9 are ignored. A switch asked for while another runs (a
    // controller that moves on from inside its start) follows once that one has finished, so
    // the recorder's state and the posted change always end on the mode that runs.
    void setState(State newState, bool transition);
    State getState() const { return state; }

    AbstractGameboardController* getCurrentController() const { return currentController; }
    AbstractGameboardController* getController(State forState) const;
    // Installs the controller of a mode, replacing the one it had (a running one is ended first).
    void setController(State forState, engine::RefPtr<AbstractGameboardController> controller);

    // Not owned; null until the application installs it.
    void setShell(IGameboardShell* value) { shell = value; }
    IGameboardShell* getShell() const { return shell; }

    DrawingRecorder* getDrawingRecorder() const { return drawingRecorder.get(); }
    GuessingRecorder* getGuessingRecorder() const { return guessingRecorder.get(); }
    UserData& getCurrentUser() const { return *currentUser; }
    UserData& getOpponent() const { return *opponent; }

    void setDrawingMode(DrawingModeID::ID mode);
    DrawingModeID::ID getDrawingMode() const { return drawingMode; }
    void setFreeDraw(bool value);
    bool getFreeDraw() const { return freeDraw; }

    // The drawing recorder's used share of its ink, at most 1.
    float getDrawingRecorderUsagePercentage() const;
    void increaseDrawingRecorderCapacity();

    void setWhiteCoverage(float value) { whiteCoverage = value; }
    float getWhiteCoverage() const { return whiteCoverage; }
    // How varied the drawing is, from the brushes used, the commands drawn and the ink coverage.
    double calculateDrawingRating() const;

    // Lists every tool of the tool manager with every normalised size, none of them used.
    void clearBrushesMap();
    void updateBrushesMap();
    void setCurrentTool(int32_t tool);
    void setCurrentToolSize(int32_t size);
    int32_t getCurrentTool() const { return currentTool; }
    int32_t getCurrentToolSize() const { return currentToolSize; }
    const BrushesMap& getBrushesMap() const { return brushesMap; }
    void printBrushesMap() const;

    // The turn in progress.
    WordListItem currentWord;
    std::string word;
    std::string category;
    int32_t categoryId = 0;
    std::string playbackTiles;
    int32_t result = RESULT_NONE;

private:
    AbstractGameboardController* currentController = nullptr;
    std::array<engine::RefPtr<AbstractGameboardController>, kStateCount> controllers;
    std::unique_ptr<DrawingRecorder> drawingRecorder;
    std::unique_ptr<GuessingRecorder> guessingRecorder;
    std::unique_ptr<UserData> currentUser;
    std::unique_ptr<UserData> opponent;
    IGameboardShell* shell = nullptr;

    // Runs one switch of setState.
    void switchState(State newState, bool transition);

    State state = STATE_NONE;
    bool switching = false;
    bool switchPending = false;
    State pendingState = STATE_NONE;
    bool pendingTransition = false;
    DrawingModeID::ID drawingMode = DrawingModeID::GAME;
    bool freeDraw = false;
    BrushesMap brushesMap;
    int32_t currentTool = 0;
    int32_t currentToolSize = 0;
    float whiteCoverage = 0.0f;
};

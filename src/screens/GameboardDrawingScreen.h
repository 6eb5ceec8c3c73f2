// screens/GameboardDrawingScreen.h
#pragma once

// The screen of a match turn's drawing (screen 10), and the base of the free and daily drawing
// screens: the shared drawing area between the colour palette and the tools bar
// (DrawingControls), under the navigation bar. It hands every command the area records to the
// running drawing controller, and the controls' choices to the area: tool, colour, visual id,
// size, eraser, trash and done, the last two after the player's confirmation when the controls
// ask for it. It implements the view the drawing controller talks to (IGameboardDrawingView).
//
// Promises: it is wired to its controls and notifications only between `screenWillAppear` and
// `screenWillDisappear`; a dialog answer that is not JSON, or whose "confirmed" is missing or
// false, changes nothing; finishing stores the canvas's share of white in the model before the
// submission is posted; a trash is recorded only once the player confirmed it.

#include "drawing/DrawingToolSettings.h"
#include "gameboard/IGameboardDrawingView.h"
#include "screens/AbstractGameboardScreen.h"

#include "platform/engine/RefPtr.h"

#include <string>

class DrawingCommand;
class DrawingControls;
class GameboardDrawingController;
class GameboardNotification;

class GameboardDrawingScreen : public AbstractGameboardScreen, public IGameboardDrawingView {
public:
    static AbstractScreen* create();

    bool init() override;
    void screenWillAppear() override;
    void screenDidAppear() override;
    void screenWillDisappear() override;

    virtual void createInfoView();
    virtual void connectSignalsAndNotifications();
    virtual void disconnectSignalsAndNotifications();

    // IGameboardDrawingView
    void updateScreenBuffer(int index) override;
    int getScreenBufferIndex() override;
    std::string saveDrawingBitmapToDisk() override;
    void setDrawingInteractive(bool interactive) override;
    void setToolCategory(int category) override;
    void showDrawingDoneAnimation() override {}

    void onDrawingAreaCommand(DrawingCommand* command);
    void processLocalDrawingCommand(DrawingCommand* command);

    // Signal and notification handlers.
    void onToolsExpanded();
    void onColorsExpanded();
    void onColorsCollapsed();
    void onToolSizeChanged(int index);
    void onTrashDrawing(bool askFirst);
    void onCompleteDrawing(bool askFirst);
    void onRunOutOfInk();
    void onToolSelect(GameboardNotification* notification);
    void onToolColorSelect(GameboardNotification* notification);
    void onCompleteDrawingDismissed(const std::string& json);
    void onTrashDrawingDismissed(const std::string& json);

    DrawingControls* getDrawingControls() const { return drawingControls.get(); }
    GameboardDrawingController* getDrawingController() const { return drawingController; }
    const DrawingToolSettings& getSettings() const { return settings; }

protected:
    // The running drawing controller becomes this screen's and the drawing area records into
    // it; the controls and notifications are connected.
    void attachDrawingTurn();
    // The free and daily drawing's appearance: the drawing turn attached, the mode named in the
    // navigation bar, the information view made (for the caller to show).
    void appearForSpecialMode(int state);
    // The settings back to their defaults and the controls to the category.
    void resetToolSettings();

    engine::RefPtr<DrawingControls> drawingControls;
    GameboardDrawingController* drawingController = nullptr;
    DrawingToolSettings settings;
    bool connected = false;
};

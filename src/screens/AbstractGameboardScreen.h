// screens/AbstractGameboardScreen.h
#pragma once

// The base of the screens that show a game mode. Each of them takes the game view's one drawing
// area into its own container when it appears (re-parented without cleanup, reset, given the
// screen's size, position and resize mode) and resets and forgets it when it disappears. Over
// the area an overlay holds, in drawing order, the container, the mode's controls, the
// navigation bar, the information view (tag 2), the intro and results layers and, while input
// is blocked, the window-sized blocker, which is always the topmost child.
//
// The screen never decides the course of a turn: the running mode's controller tells it what
// to show through IGameboardView, and it hands the player's input back to that controller.
// Replayed drawing commands become the drawing area's own calls (DrawingArea::replayCommand),
// never recorded again; the end of the drawing and a drawing error are the screen's. A track that cannot be played ends the running controller
// before the player is handed back, so nothing of that turn (a clock, a pending result) runs on
// after the player has left.

#include "gameboard/IGameboardView.h"
#include "screens/AbstractScreen.h"

#include "platform/engine/Geometry.h"
#include "platform/engine/RefPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AbstractGameboardController;
class AbstractGameboardInfoView;
class AbstractGameboardLayer;
class BlockerNode;
class DrawingArea;
class GameboardModel;
class GameboardNavBar;

class AbstractGameboardScreen : public AbstractScreen, public IGameboardView {
public:
    // Tags of the overlay's and the screen's children.
    static constexpr int kResultsLayerTag = 1;
    static constexpr int kInfoViewTag = 2;
    // Drawing order inside the overlay.
    static constexpr int kZDrawingArea = 0;
    static constexpr int kZControls = 10;
    static constexpr int kZNavBar = 20;
    static constexpr int kZInfoView = 30;
    static constexpr int kZAnimationLayer = 40;
    static constexpr int kZBlocker = 100;
    static constexpr const char* kBlockerFrame = "UIAtlas/ResultsGameLoss-Bg.png";
    static constexpr const char* kDrawingErrorTitle = "Drawing cannot be played. Drawing version ";

    bool init() override;
    void screenWillAppear() override;
    void screenDidAppear() override;
    void screenWillDisappear() override;
    void screenDidDisappear() override;

    void showGameInfo() override;
    void showSuccess() override {}
    void showFail() override {}
    void blockInteraction(bool showBackground) override;
    void unblockInteraction() override;
    // The replay reached the end of the drawing.
    virtual void drawingComplete(bool instant);
    // The navigation bar this screen shows; made once, by `init`.
    virtual GameboardNavBar* getNavBar();
    void processRemoteDrawingCommands(const std::vector<std::shared_ptr<DrawingCommand>>& commands,
                                      bool instant) override;
    bool isDrawingBehind() override;
    void processDrawingError() override;

    // The answer of the drawing error's confirmation; there is nothing left to do with it.
    void onDrawingVersionError(const std::string& json);

    DrawingArea* getDrawingArea() const { return drawingArea; }
    GameboardNavBar* getShownNavBar() const { return navBar.get(); }
    engine::Node* getOverlay() const { return overlay; }
    engine::Node* getDrawingAreaContainer() const { return drawingAreaContainer.get(); }
    BlockerNode* getBlocker() const { return blocker.get(); }
    AbstractGameboardInfoView* getInfoView() const { return infoView.get(); }
    const engine::Size& getDrawingAreaSize() const { return drawingAreaSize; }
    const engine::Vec2& getDrawingAreaPosition() const { return drawingAreaPosition; }
    int32_t getResizeMode() const { return resizeMode; }

protected:
    // The gameboard model of the registry; null before the application made it.
    static GameboardModel* gameboardModel();
    // The model's current controller; null when there is no model or no mode runs.
    static AbstractGameboardController* runningController();
    // The running controller when it is a `C`, which then shows this screen; null (and this
    // screen no controller's view) otherwise.
    template <class C>
    C* attachCurrentController();
    // Replaces the information view: the previous one is removed (with cleanup) and released,
    // `view` (tag 2) is kept until the next replacement. Null leaves none.
    void setInfoView(AbstractGameboardInfoView* view);
    // Shows a results layer (tag 1) over the whole screen, above the overlay, in place of the
    // previous one; it stays until the screen has disappeared.
    void showResultsLayer(AbstractGameboardLayer* layer);

    DrawingArea* drawingArea = nullptr;
    engine::RefPtr<GameboardNavBar> navBar;
    AbstractGameboardController* controller = nullptr;
    engine::RefPtr<BlockerNode> blocker;
    engine::RefPtr<engine::Node> drawingAreaContainer;
    engine::Node* overlay = nullptr;
    engine::Size drawingAreaSize;
    engine::Vec2 drawingAreaPosition;
    int32_t resizeMode = 0;
    engine::RefPtr<AbstractGameboardInfoView> infoView;
    // The results layer shown last; not owned (the screen holds it as its child).
    AbstractGameboardLayer* resultsLayer = nullptr;

private:
    // Makes `running` the screen's controller and the screen its view; false for null.
    bool attachController(AbstractGameboardController* running);
    // Takes the game view's drawing area into the container, sized and placed for this screen.
    void adoptDrawingArea();
};

template <class C>
C* AbstractGameboardScreen::attachCurrentController()
{
    C* typed = dynamic_cast<C*>(runningController());
    return attachController(typed) ? typed : nullptr;
}

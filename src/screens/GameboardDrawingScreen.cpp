/*
 * Runs a drawing turn by standing between the drawing area, the controls and the drawing
 * controller. Commands recorded by the area come to this screen and are passed on to the
 * controller, while signals and notifications from the controls become settings on the area.
 * Attaching the turn sets the area's target, connects the controls and attaches the controller;
 * disappearing clears the target and the connections again. Finishing and trashing act only in
 * their dismissed handlers, which take the dialog's answer as JSON.
 */
#include "screens/GameboardDrawingScreen.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "drawing/DrawingToolSize.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/UserData.h"
#include "model/ViewMetrics.h"
#include "records/DrawingCommand.h"
#include "records/DrawingRecorder.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingControls.h"
#include "screens/GameboardDrawingInfoView.h"
#include "screens/GameboardNavBar.h"
#include "screens/TutorialDrawingInfoLayer.h"
#include "ui/BlockerNode.h"

#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"

#include <cmath>

namespace {

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

engine::NotificationCenter& notifications()
{
    return *engine::NotificationCenter::sharedNotificationCenter();
}

// Handed to the dismissed handlers when no question is asked, so a skipped dialog runs through the
// same code as a confirmed one.
constexpr const char kConfirmedAnswer[] = "{\"confirmed\": true}";

bool confirmed(const std::string& json)
{
    return CSMJson::parseJsonStringWithRootObject(json)->getBool("confirmed");
}

MatchData* match()
{
    return Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
}

} // namespace

AbstractScreen* GameboardDrawingScreen::create()
{
    return engine::createAutoreleased<GameboardDrawingScreen>();
}

bool GameboardDrawingScreen::init()
{
    if (!AbstractGameboardScreen::init()) {
        return false;
    }
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // The canvas gets the height that the top bar, the footer and the colour strip leave, rounded
    // down to a whole number. With made-up heights of 800 for the window and 44, 60 and 50 for the
    // three, it is 646 high.
    drawingAreaSize = engine::Size(window.width, std::floor(window.height - ViewMetrics::topBarHeight -
                                                            ViewMetrics::footerHeight -
                                                            ViewMetrics::drawingControlColorHeight));
    // This is the canvas's lower edge. With the same numbers it is 800 - 646 - 44 - 50 = 60, the
    // footer's height. A fraction lost to rounding ends up below the canvas, so its top stays
    // flush with the colour strip.
    drawingAreaPosition = engine::Vec2(0, window.height - drawingAreaSize.height - ViewMetrics::topBarHeight -
                                              ViewMetrics::drawingControlColorHeight);
    drawingControls = DrawingControls::create();
    if (!drawingControls) {
        return false;
    }
    // The overlay and the navigation bar are used here without being made here, so the base
    // initialiser has to come first.
    overlay->addChild(drawingControls.get(), kZControls);
    overlay->addChild(navBar.get(), kZNavBar);
    return true;
}

// Needs drawingArea in place, since it is used at once. Both callers run the base class's
// screenWillAppear before this.
void GameboardDrawingScreen::attachDrawingTurn()
{
    drawingArea->setIsInteractive(true);
    drawingArea->setDrawingTarget(this, &GameboardDrawingScreen::onDrawingAreaCommand);
    connectSignalsAndNotifications();
    // Until the first attachment drawingController is null, and processLocalDrawingCommand drops
    // the commands it is given.
    drawingController = attachCurrentController<GameboardDrawingController>();
}

// The state passed in is only a fallback for the navigation bar: the model's own state wins when
// there is a model. Unlike screenWillAppear, this neither adds the information view to the overlay
// nor resets the tools, so both are left to the caller.
void GameboardDrawingScreen::appearForSpecialMode(int state)
{
    AbstractGameboardScreen::screenWillAppear();
    attachDrawingTurn();
    const GameboardModel* model = gameboardModel();
    navBar->displaySpecialModeInfo(model ? model->getState() : state);
    createInfoView();
}

// Only the category is passed on from here. The other defaults stay in settings and are not sent
// to the drawing area by this method.
void GameboardDrawingScreen::resetToolSettings()
{
    settings.reset();
    setToolCategory(settings.toolCategory);
}

void GameboardDrawingScreen::screenWillAppear()
{
    AbstractGameboardScreen::screenWillAppear();
    attachDrawingTurn();
    const MatchData* current = match();
    const GameboardModel* model = gameboardModel();
    // A missing match shows as a streak of 0 and a missing model as an empty opponent name, so the
    // bar is filled in either case.
    navBar->displayUserModeInfo(current ? current->currentStreak : 0, model ? model->getOpponent().displayName : "");
    navBar->showRecycle(true);
    createInfoView();
    if (current && current->isTutorial) {
        // createInfoView has just made the ordinary view. A tutorial match drops it and shows its
        // own layer, which is not held in infoView but can be found on the overlay by its tag.
        setInfoView(nullptr);
        TutorialDrawingInfoLayer* tutorial = TutorialDrawingInfoLayer::create(ViewMetrics::topBarHeight, drawingAreaSize);
        if (tutorial) {
            overlay->addChild(tutorial, kZInfoView, kInfoViewTag);
        }
    } else if (infoView) {
        overlay->addChild(infoView.get(), kZInfoView);
    }
    resetToolSettings();
}

void GameboardDrawingScreen::screenDidAppear()
{
    AbstractGameboardScreen::screenDidAppear();
    if (drawingArea) {
        drawingArea->setIsInteractive(true);
    }
}

void GameboardDrawingScreen::screenWillDisappear()
{
    if (drawingArea) {
        // The area stops taking input and lets go of this screen before the controls are
        // disconnected, so no stroke reaches a half-detached turn. The base class goes last, the
        // reverse of the order on appearing.
        drawingArea->setIsInteractive(false);
        drawingArea->clearDrawingTarget();
    }
    disconnectSignalsAndNotifications();
    AbstractGameboardScreen::screenWillDisappear();
}

void GameboardDrawingScreen::createInfoView()
{
    setInfoView(GameboardDrawingInfoView::createWithOffsetY(ViewMetrics::topBarHeight));
}

void GameboardDrawingScreen::connectSignalsAndNotifications()
{
    // The flag pairs this method with disconnectSignalsAndNotifications: a second call before that
    // one does nothing, so no handler is registered twice.
    if (connected) {
        return;
    }
    connected = true;
    DrawingControlTools* tools = drawingControls->getTools();
    DrawingControlColors* colors = drawingControls->getColors();
    tools->panelOpened.Connect(this, &GameboardDrawingScreen::onToolsExpanded);
    colors->signalOpened.Connect(this, &GameboardDrawingScreen::onColorsExpanded);
    colors->signalClosed.Connect(this, &GameboardDrawingScreen::onColorsCollapsed);
    tools->sizeChosen.Connect(this, &GameboardDrawingScreen::onToolSizeChanged);
    tools->trashPressed.Connect(this, &GameboardDrawingScreen::onTrashDrawing);
    tools->donePressed.Connect(this, &GameboardDrawingScreen::onCompleteDrawing);
    drawingControls->outOfInk.Connect(this, &GameboardDrawingScreen::onRunOutOfInk);
    namespace name = GameboardNotificationName;
    // The payload arrives untyped, so whoever posts these two notifications has to pass a
    // GameboardNotification or null; the handlers check for null but cannot check the type.
    notifications().addObserver(this, name::kToolSelect,
                                [this](void* payload) { onToolSelect(static_cast<GameboardNotification*>(payload)); });
    notifications().addObserver(this, name::kColorSelect, [this](void* payload) {
        onToolColorSelect(static_cast<GameboardNotification*>(payload));
    });
    drawingControls->connnectSignalsAndNotifications();
}

// Mirrors the list in connectSignalsAndNotifications. A handler added there needs its counterpart
// here, or it would go on firing after the screen has gone.
void GameboardDrawingScreen::disconnectSignalsAndNotifications()
{
    if (!connected) {
        return;
    }
    connected = false;
    DrawingControlTools* tools = drawingControls->getTools();
    DrawingControlColors* colors = drawingControls->getColors();
    tools->panelOpened.Disconnect(this, &GameboardDrawingScreen::onToolsExpanded);
    colors->signalOpened.Disconnect(this, &GameboardDrawingScreen::onColorsExpanded);
    colors->signalClosed.Disconnect(this, &GameboardDrawingScreen::onColorsCollapsed);
    tools->sizeChosen.Disconnect(this, &GameboardDrawingScreen::onToolSizeChanged);
    tools->trashPressed.Disconnect(this, &GameboardDrawingScreen::onTrashDrawing);
    tools->donePressed.Disconnect(this, &GameboardDrawingScreen::onCompleteDrawing);
    drawingControls->outOfInk.Disconnect(this, &GameboardDrawingScreen::onRunOutOfInk);
    notifications().removeObserver(this, GameboardNotificationName::kToolSelect);
    notifications().removeObserver(this, GameboardNotificationName::kColorSelect);
    drawingControls->disconnectSignalsAndNotification();
}

// --- What the controller asks

void GameboardDrawingScreen::updateScreenBuffer(int index)
{
    if (!drawingArea) {
        return;
    }
    // A positive index names a buffer to bring back; zero or less clears the canvas instead.
    if (index > 0) {
        drawingArea->updateScreenBuffer(index);
        return;
    }
    // The controller has restored the recorder already: a track undone to nothing stays empty,
    // so that an empty drawing is still recognised as one.
    const GameboardModel* model = gameboardModel();
    const DrawingRecorder* recorder = model ? model->getDrawingRecorder() : nullptr;
    // The flag is false without a model or recorder too, the same as for a recorder that has no
    // content.
    drawingArea->clear(drawingArea->getClearColor(), recorder && recorder->hasDrawingContent());
}

// Zero is also the answer when there is no area; given back to updateScreenBuffer it clears the
// canvas and restores nothing.
int GameboardDrawingScreen::getScreenBufferIndex()
{
    return drawingArea ? drawingArea->getCurrentScreenBufferIndex() : 0;
}

std::string GameboardDrawingScreen::saveDrawingBitmapToDisk()
{
    if (!drawingArea) {
        return std::string();
    }
    // The name is fixed, so a later save goes to the same path, and a caller that wants to keep a
    // picture has to copy it first. An empty result means there was no drawing area.
    const std::string path = host().getTempWritablePath() + "/screenshot.jpg";
    drawingArea->saveSurfaceToDisk(path);
    return path;
}

void GameboardDrawingScreen::setDrawingInteractive(bool interactive)
{
    if (drawingArea) {
        drawingArea->setIsInteractive(interactive);
    }
}

// Tools and colours are switched together, so the two halves of the controls do not show different
// categories.
void GameboardDrawingScreen::setToolCategory(int category)
{
    drawingControls->getTools()->setToolCategory(category);
    drawingControls->getColors()->setToolCategory(category);
}

// --- Local drawing

void GameboardDrawingScreen::onDrawingAreaCommand(DrawingCommand* command)
{
    processLocalDrawingCommand(command);
}

void GameboardDrawingScreen::processLocalDrawingCommand(DrawingCommand* command)
{
    if (drawingController) {
        drawingController->processDrawingCommand(command);
    }
}

// --- The controls

void GameboardDrawingScreen::onToolsExpanded()
{
    // Opening the tools closes the colour menu, and onColorsExpanded does the reverse, so the two
    // do not stay open over each other.
    drawingControls->getColors()->closeMenu();
}

void GameboardDrawingScreen::onColorsExpanded()
{
    drawingControls->getTools()->closePanel();
    navBar->onColorsExpanded();
}

void GameboardDrawingScreen::onColorsCollapsed()
{
    navBar->onColorsCollapsed();
}

void GameboardDrawingScreen::onToolSizeChanged(int index)
{
    // settings keeps the index, even without an area; the area is given the normalised size that
    // the index maps to.
    settings.sizeIndex = index;
    if (drawingArea) {
        drawingArea->setToolSize(DrawingToolSize::getNormalizedSize(index), true);
    }
}

void GameboardDrawingScreen::onToolSelect(GameboardNotification* notification)
{
    if (!notification || !drawingArea) {
        return;
    }
    // Category -1 selects the eraser, and any other value, 0 included, switches it off. Tool and
    // colour are left as they are, so drawing can go on with them afterwards.
    const bool eraser = notification->categoryId == -1;
    settings.eraser = eraser;
    drawingArea->setEraserEnabled(eraser, true);
}

void GameboardDrawingScreen::onToolColorSelect(GameboardNotification* notification)
{
    if (!notification || !drawingArea) {
        return;
    }
    // An id of 0 or less means that only the colour changes: the area keeps its tool and still
    // takes the colour and visual id below.
    if (notification->toolId > 0) {
        settings.toolId = notification->toolId;
        drawingArea->setTool(notification->toolId, true);
    }
    // Picking a colour also ends erasing; otherwise the next stroke would still erase despite the
    // new colour.
    settings.eraser = false;
    // The stored colour is cast to a signed 32-bit number while the area gets the notification's
    // own value, so 0xFFFFFFFF is kept as -1. Compare the two only after the same cast.
    settings.color = static_cast<int32_t>(notification->color);
    drawingArea->setEraserEnabled(false, true);
    drawingArea->setToolColor(notification->color, true);
    drawingArea->setToolVisualId(notification->visualId, true);
    // Posted last, so observers find the settings and the area already changed.
    notifications().postNotification(GameboardNotificationName::kToolValuesSet, notification);
}

// --- Dialogs

void GameboardDrawingScreen::onCompleteDrawing(bool askFirst)
{
    if (!askFirst) {
        onCompleteDrawingDismissed(kConfirmedAnswer);
        return;
    }
    const std::string title = host().getLocalizedString("Game", "CONFIRM_DONE_TITLE");
    const std::string yes = host().getLocalizedString("Game", "COMMON_YES");
    const std::string cancel = host().getLocalizedString("App", "CANCEL");
    host().showConfirmation(CSMHostCallback(this, &GameboardDrawingScreen::onCompleteDrawingDismissed), false, title,
                            yes, cancel);
}

void GameboardDrawingScreen::onTrashDrawing(bool askFirst)
{
    if (!askFirst) {
        onTrashDrawingDismissed(kConfirmedAnswer);
        return;
    }
    host().playSound("tap_button.caf", std::string());
    const std::string title = host().getLocalizedString("Game", "TRASH_TITLE");
    const std::string trash = host().getLocalizedString("Game", "TRASH");
    const std::string cancel = host().getLocalizedString("App", "CANCEL");
    host().showConfirmation(CSMHostCallback(this, &GameboardDrawingScreen::onTrashDrawingDismissed), true, title, trash,
                            cancel);
}

// The dialog shares its handler with the done button: confirming submits the drawing, while
// cancelling leaves it as it is.
void GameboardDrawingScreen::onRunOutOfInk()
{
    const GameboardModel* model = gameboardModel();
    host().trackFlarion("game_action", AbstractGameboardController::getTrackingKingdom(model ? model->getState() : 0),
                        "display", "inklimitdialog", "", "", -1);
    const std::string title = host().getLocalizedString("Game", "CONFIRM_DONE_NO_INK_TITLE");
    const std::string done = host().getLocalizedString("App", "DONE");
    const std::string cancel = host().getLocalizedString("App", "CANCEL");
    host().showConfirmation(CSMHostCallback(this, &GameboardDrawingScreen::onCompleteDrawingDismissed), false, title,
                            done, cancel);
}

void GameboardDrawingScreen::onCompleteDrawingDismissed(const std::string& json)
{
    if (!confirmed(json) || !drawingArea) {
        return;
    }
    // Without a model the coverage is skipped, but the submission is still posted.
    if (GameboardModel* model = gameboardModel()) {
        model->setWhiteCoverage(drawingArea->getSurfaceColorCoverage(-1));
    }
    notifications().postNotification(GameboardNotificationName::kSubmitDrawing);
}

void GameboardDrawingScreen::onTrashDrawingDismissed(const std::string& json)
{
    // Area and controller are both checked before the canvas is touched, so it is not wiped
    // without the controller hearing of it.
    if (!confirmed(json) || !drawingArea || !drawingController) {
        return;
    }
    drawingArea->trashDrawing();
    DrawingCommand trash(DrawingCommandType::TRASH);
    // The command lives on the stack, so the pointer is good only during this call and must not be
    // kept.
    drawingController->processDrawingCommand(&trash);
    drawingController->trackAction("trash", false);
}

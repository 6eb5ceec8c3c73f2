/*
 * Turns presses around the drawing into commands for the guessing target, notifications, or calls
 * on the current guessing controller. A button's visibility, enabled state and handler are
 * separate things, which the show and hide methods change together. playShown and pauseShown
 * record which of the two is on offer, so a repeated show or hide does not act twice. Changing the
 * pause state takes a fixed order: hide the old button, set isPaused, then show, because showing
 * picks the button from isPaused. The controller is looked up at each use, and the buttons still
 * switch when there is none.
 */
#include "screens/GuessingControls.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardGuessingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/Model.h"
#include "records/GuessingCommand.h"
#include "screens/DrawingArea.h"
#include "screens/TileRackV2.h"
#include "ui/UIControlButton.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/NotificationCenter.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

namespace {

void playSound(const char* name)
{
    CSMBridgeGameToApp::getBridge()->playSound(name, "");
}

void post(const char* name)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name);
}

UIControlButton* makeButton(const std::string& frame)
{
    UIControlButton* button = UIControlButton::create();
    // The pressed frame is named after the normal one: "UIAtlas/GuessingButton-Pass-Normal.png"
    // leads to "UIAtlas/GuessingButton-Pass-Selected.png". The frame passed in must therefore end
    // in "-Normal.png"; otherwise rfind finds nothing and the suffix is added to the whole name.
    const std::string selected = frame.substr(0, frame.rfind("-Normal.png")) + "-Selected.png";
    if (!button || !button->setBackgroundSpriteFrameForState(frame, ControlState::Normal)
        || !button->setBackgroundSpriteFrameForState(selected, ControlState::Highlighted)) {
        // One missing frame gives null, which makes init() fail as a whole, so the other methods
        // can use the button pointers without checking them.
        return nullptr;
    }
    button->setZoomOnTouchDown(false);
    button->setCascadeOpacityEnabled(true);
    return button;
}

} // namespace

GuessingControls* GuessingControls::create()
{
    return engine::createAutoreleased<GuessingControls>();
}

bool GuessingControls::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    TileRackV2* rack = TileRackV2::create();
    passButton = makeButton("UIAtlas/GuessingButton-Pass-Normal.png");
    recallButton = makeButton("UIAtlas/GuessingButton-Recall-Normal.png");
    shuffleButton = makeButton("UIAtlas/GuessingButton-Shuffle-Normal.png");
    replayButton = makeButton("UIAtlas/GuessingButton-Replay-Normal.png");
    pauseButton = makeButton("UIAtlas/PlaybackButton-Pause-Normal.png");
    playButton = makeButton("UIAtlas/PlaybackButton-Resume-Normal.png");
    skipButton = makeButton("UIAtlas/PlaybackButton-Skip-Normal.png");
    if (!rack || !passButton || !recallButton || !shuffleButton || !replayButton || !pauseButton || !playButton
        || !skipButton) {
        return false;
    }
    setTileRack(rack);
    // Only these three get their handlers here. Replay, pause, play and skip are wired when they
    // are offered.
    wire(passButton, &GuessingControls::onPass);
    wire(recallButton, &GuessingControls::onRecall);
    wire(shuffleButton, &GuessingControls::onShuffle);
    interactive = true;
    isPaused = false;
    playShown = false;
    // With both flags false, the first showPlayOrPauseButton() call wires the button that fits,
    // even though the pause button is already visible.
    pauseShown = false;
    for (UIControlButton* button :
         {passButton, recallButton, shuffleButton, replayButton, pauseButton, playButton, skipButton}) {
        addChild(button, 1);
    }
    pauseButton->setEnabled(true);
    replayButton->setEnabled(false);
    replayButton->setVisible(false);
    fadeButton(playButton, false, true);
    playButton->setEnabled(false);
    return true;
}

GameboardGuessingController* GuessingControls::guessingController()
{
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    return model ? dynamic_cast<GameboardGuessingController*>(model->getCurrentController()) : nullptr;
}

// Removes the handler before adding it, so a button wired twice is still registered once and a
// press runs its handler once. activateReplayButton() and showPlaybackControls() can therefore be
// called repeatedly.
void GuessingControls::wire(UIControlButton* button, Handler handler)
{
    button->removeTargetWithActionForControlEvents(this, controlHandler(handler), kControlEventTouchUpInside);
    button->addTargetWithActionForControlEvents(this, controlHandler(handler), kControlEventTouchUpInside);
}

void GuessingControls::unwire(UIControlButton* button, Handler handler)
{
    button->removeTargetWithActionForControlEvents(this, controlHandler(handler), kControlEventTouchUpInside);
}

// Changes only how the button looks; callers enable and wire it themselves. Stopping the running
// actions first matters when a button returns quickly: the Hide at the end of an earlier fade-out
// would otherwise make it vanish after it was shown again.
void GuessingControls::fadeButton(UIControlButton* button, bool in, bool animated)
{
    button->stopAllActions();
    if (in) {
        button->setVisible(true);
    }
    if (animated) {
        engine::FiniteTimeAction* fade = in ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(kFadeSeconds))
                                            : engine::FadeOut::create(kFadeSeconds);
        // A fade-out ends in Hide, so the button becomes invisible rather than merely transparent.
        // That is why fading in has to set it visible first.
        button->runAction(in ? fade : engine::Sequence::create({fade, engine::Hide::create()}));
    } else {
        // Opacity is set along with visibility because an earlier fade-out may have left it at 0.
        button->setOpacity(in ? 255 : 0);
        button->setVisible(in);
    }
}

// Takes the rack in below the buttons (layer 0 against their 1) and routes its commands through
// onLocalGuessingCommand(). A different earlier rack is removed from the scene. Passing the
// current rack again keeps it in place and only renews its settings, and null leaves the controls
// without a rack, which onRecall(), onShuffle(), reset() and the layout allow for.
void GuessingControls::setTileRack(TileRackV2* rack)
{
    if (tileRack && tileRack != rack) {
        tileRack->removeFromParentAndCleanup(true);
    }
    tileRack = rack;
    if (!rack) {
        return;
    }
    if (rack->getParent() != this) {
        addChild(rack, 0);
    }
    rack->setIsInteractive(true);
    rack->setGuessingTarget(TileRackV2::GuessingTarget(this, &GuessingControls::onLocalGuessingCommand));
}

// The single way out for commands of the rack and of the buttons. onRecall() and onShuffle() pass
// a command that lives on their stack, so the target must not keep the pointer after the call.
void GuessingControls::onLocalGuessingCommand(GuessingCommand* command)
{
    if (!guessingTarget.empty()) {
        guessingTarget(command);
    }
}

// Rewires and enables buttons only when the value really changes. Pause, play and skip are left
// out, as their state follows the playback methods instead.
void GuessingControls::setIsInteractive(bool value)
{
    if (value != interactive) {
        const std::pair<UIControlButton*, Handler> buttons[] = {{passButton, &GuessingControls::onPass},
                                                                {recallButton, &GuessingControls::onRecall},
                                                                {shuffleButton, &GuessingControls::onShuffle},
                                                                {replayButton, &GuessingControls::onReplayDrawing}};
        for (const auto& button : buttons) {
            // A hidden replay button must not gain a handler here; activateReplayButton() wires it
            // when it appears.
            if (button.first == replayButton && !replayButton->isVisible()) {
                continue;
            }
            if (value) {
                wire(button.first, button.second);
            } else {
                unwire(button.first, button.second);
            }
            button.first->setEnabled(value);
        }
    }
    interactive = value;
}

// --- The player's buttons

void GuessingControls::onPass(engine::Ref*, unsigned)
{
    // The handlers are public and can be called without a press, so they test the flag themselves
    // although setIsInteractive(false) also unwires the buttons.
    if (interactive) {
        post(GameboardNotificationName::kPass);
    }
}

void GuessingControls::onRecall(engine::Ref*, unsigned)
{
    if (!interactive || !tileRack) {
        return;
    }
    // The result decides only about the sound; the command is sent in either case.
    if (tileRack->recallTiles()) {
        playSound("remove_all_letters.caf");
    }
    GuessingCommand recall(GuessingCommandType::RECALL);
    onLocalGuessingCommand(&recall);
}

void GuessingControls::onShuffle(engine::Ref*, unsigned)
{
    if (!interactive || !tileRack) {
        return;
    }
    playSound("shuffle_letters.caf");
    srand48(std::time(nullptr));
    // lrand48 returns 0 to 2^31 - 1, so the cast loses nothing. The rack and the command get the
    // same seed, which ties the command to the shuffle the rack was asked for.
    const auto seed = static_cast<std::uint32_t>(lrand48());
    tileRack->shuffleTiles(seed);
    GuessingCommand shuffle(GuessingCommandType::SHUFFLE);
    shuffle.shuffleSeed = seed;
    onLocalGuessingCommand(&shuffle);
}

// --- Pause, play and skip

void GuessingControls::showPlayOrPauseButton(bool animated)
{
    if (drawingComplete) {
        return;
    }
    if (isPaused && !playShown) {
        fadeButton(playButton, true, animated);
        playButton->setEnabled(true);
        wire(playButton, &GuessingControls::onPlayClick);
        playShown = true;
    } else if (!isPaused && !pauseShown) {
        fadeButton(pauseButton, true, animated);
        pauseButton->setEnabled(true);
        wire(pauseButton, &GuessingControls::onPauseClick);
        pauseShown = true;
    }
}

// Unlike showing, hiding is not held back by drawingComplete, so a button still on offer can be
// withdrawn after the drawing has ended.
void GuessingControls::hidePlayOrPauseButton(bool animated)
{
    if (playShown) {
        fadeButton(playButton, false, animated);
        playButton->setEnabled(false);
        unwire(playButton, &GuessingControls::onPlayClick);
        playShown = false;
    }
    if (pauseShown) {
        fadeButton(pauseButton, false, animated);
        pauseButton->setEnabled(false);
        unwire(pauseButton, &GuessingControls::onPauseClick);
        pauseShown = false;
    }
}

void GuessingControls::showPlaybackControls()
{
    fadeButton(skipButton, true, true);
    skipButton->setEnabled(true);
    wire(skipButton, &GuessingControls::onFastForwardClick);
    skipShown = true;
    showPlayOrPauseButton(true);
}

void GuessingControls::hidePlaybackControls()
{
    if (skipShown) {
        fadeButton(skipButton, false, true);
        unwire(skipButton, &GuessingControls::onFastForwardClick);
        skipShown = false;
    }
    hidePlayOrPauseButton(true);
}

// Leaves the skip button and the controller as they are. Clearing isPaused means that the next
// show offers pause.
void GuessingControls::disablePlaybackOptions()
{
    isPaused = false;
    hidePlayOrPauseButton(true);
}

void GuessingControls::onPauseClick(engine::Ref* sender, unsigned)
{
    // A null sender marks a call from code rather than a press, and keeps the switch silent.
    switchPause(true, sender != nullptr);
}

void GuessingControls::onPlayClick(engine::Ref* sender, unsigned)
{
    switchPause(false, sender != nullptr);
}

void GuessingControls::switchPause(bool pause, bool pressed)
{
    if (GameboardGuessingController* controller = guessingController()) {
        controller->setPause(pause);
    }
    // Hiding must come before isPaused changes and showing after it. Pausing, for example,
    // withdraws pause, sets the flag, and then offers play.
    hidePlayOrPauseButton(true);
    isPaused = pause;
    showPlayOrPauseButton(true);
    if (pressed) {
        playSound("tap_button.caf");
    }
}

void GuessingControls::onFastForwardClick(engine::Ref*, unsigned)
{
    GameboardGuessingController* controller = guessingController();
    if (controller) {
        controller->setFastPlay(true);
    }
    playSound("tap_button.caf");
    fadeButton(skipButton, false, true);
    unwire(skipButton, &GuessingControls::onFastForwardClick);
    // Resuming passes false for pressed because the tap sound has already been played above.
    if (isPaused) {
        switchPause(false, false);
    }
    // This also withdraws the pause button that switchPause() may just have shown, and clears
    // skipShown.
    hidePlaybackControls();
}

// Brings buttons and controller back to playing without fades. If play was on offer, it is
// replaced by pause, unless the drawing is complete, in which case neither is shown.
void GuessingControls::resetPause()
{
    hidePlayOrPauseButton(false);
    isPaused = false;
    showPlayOrPauseButton(false);
    if (GameboardGuessingController* controller = guessingController()) {
        controller->setPause(false);
    }
}

// Answers from the controller's own state, not from isPaused, and is false without a guessing
// controller.
bool GuessingControls::checkPause() const
{
    const GameboardGuessingController* controller = guessingController();
    return controller && controller->getPauseStatus();
}

void GuessingControls::resetFastForward()
{
    if (GameboardGuessingController* controller = guessingController()) {
        controller->setFastPlay(false);
    }
}

// --- Replay

void GuessingControls::activateReplayButton()
{
    // Earlier actions are stopped so that the entrance starts cleanly from scale 0 and opacity 0.
    // The fade takes 0.3 seconds and the scaling 2, so the button is opaque well before it
    // settles.
    replayButton->stopAllActions();
    replayButton->setVisible(true);
    replayButton->setOpacity(0);
    replayButton->setScale(0);
    replayButton->runAction(engine::Spawn::create({
        engine::EaseElasticOut::create(engine::ScaleTo::create(2.0f, 1.0f), 0.3f),
        engine::FadeIn::create(0.3f),
    }));
    replayButton->setEnabled(true);
    replayButton->setTouchEnabled(true);
    wire(replayButton, &GuessingControls::onReplayDrawing);
    playSound("drawing_playback_done.caf");
}

void GuessingControls::deactivateReplayButton()
{
    // Visibility serves as the "on offer" flag here, so a second call does nothing.
    if (!replayButton->isVisible()) {
        return;
    }
    replayButton->setVisible(false);
    replayButton->setTouchEnabled(false);
    unwire(replayButton, &GuessingControls::onReplayDrawing);
}

void GuessingControls::onReplayDrawing(engine::Ref*, unsigned)
{
    if (!interactive) {
        return;
    }
    // The entrance may still be running, and deactivateReplayButton() does not stop it.
    replayButton->stopAllActions();
    deactivateReplayButton();
    showPlaybackControls();
    // While drawingComplete is set, showPlaybackControls() brings up only skip. The flag must be
    // cleared before resetPause(), which then shows the pause button.
    setDrawingComplete(false);
    resetPause();
    resetFastForward();
    post(GameboardNotificationName::kReplayDrawing);
}

void GuessingControls::reset()
{
    if (tileRack) {
        tileRack->reset();
    }
    deactivateReplayButton();
}

void GuessingControls::onTestWin()
{
    post(GameboardNotificationName::kTestCorrectGuess);
}

void GuessingControls::onTestInPlayback()
{
    post(GameboardNotificationName::kTestInPlayback);
}

// --- Layout

void GuessingControls::alignToDrawingArea(const DrawingArea* area)
{
    // The rack is laid out even without an area; its height then serves as the base line for
    // recall and shuffle.
    const float rackHeight = tileRack ? tileRack->updateDisplayLayout(0) : 0.0f;
    if (!area) {
        return;
    }
    const engine::Vec2 origin = area->getPosition();
    const engine::Size size = area->getContentSize();
    const float margin = 0.025f * size.width;
    auto place = [](UIControlButton* button, float x, float y) { button->setPosition(x, y); };
    auto half = [](const UIControlButton* button) {
        return engine::Size(button->getContentSize().width / 2, button->getContentSize().height / 2);
    };
    const float left = origin.x + margin;
    const float right = origin.x + size.width - margin;
    const float top = origin.y + size.height - margin;
    // Positions are button centres, hence the half sizes. With an area at x 0 and 640 wide, the
    // margin is 16, so a pass button 100 wide is centred at 640 - 16 - 50 = 574.
    place(recallButton, left + half(recallButton).width, rackHeight + margin + half(recallButton).height);
    place(shuffleButton, right - half(shuffleButton).width, rackHeight + margin + half(shuffleButton).height);
    place(passButton, right - half(passButton).width, top - half(passButton).height);
    // Reads the position of pass, so pass must be placed first; skip depends on pause in the same
    // way. With pass at 574 and a replay button 80 wide, replay lands at 489.
    place(replayButton, passButton->getPosition().x - replayButton->getContentSize().width - 5,
          passButton->getPosition().y);
    place(pauseButton, left + half(pauseButton).width, top - half(pauseButton).height);
    place(playButton, left + half(playButton).width, top - half(playButton).height);
    // Beside the play or pause button, two margins apart (centred closer, the two would overlap
    // on any window narrower than eight button widths).
    place(skipButton, pauseButton->getPosition().x + half(pauseButton).width + 2 * margin + half(skipButton).width,
          top - half(skipButton).height);
}

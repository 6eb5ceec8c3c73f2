/*
 * Pairs a tile rack that takes no touches with a skip button drawn above it, and turns the
 * button's release into a notification. Both children are made in init, and reset and
 * alignToDrawingArea use them unchecked, so neither may run on an object whose init failed. The
 * button has no position until alignToDrawingArea has been given an area.
 */
#include "screens/PlaybackControls.h"

#include "gameboard/GameboardNotificationNames.h"
#include "screens/DrawingArea.h"
#include "screens/TileRackV2.h"
#include "ui/UIControlButton.h"

#include "platform/engine/NotificationCenter.h"

PlaybackControls* PlaybackControls::create()
{
    return engine::createAutoreleased<PlaybackControls>();
}

bool PlaybackControls::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    tileRack = TileRackV2::create();
    skipButton = UIControlButton::create();
    if (!tileRack || !skipButton
        || !skipButton->setBackgroundSpriteFrameForState("UIAtlas/PlaybackButton-Skip-Normal.png", ControlState::Normal)
        || !skipButton->setBackgroundSpriteFrameForState("UIAtlas/PlaybackButton-Skip-Selected.png",
                                                         ControlState::Highlighted)) {
        return false;
    }
    skipButton->setZoomOnTouchDown(false);
    skipButton->addTargetWithActionForControlEvents(this, controlHandler(&PlaybackControls::onSkip),
                                                    kControlEventTouchUpInside);
    tileRack->setIsInteractive(false);
    addChild(tileRack, 0);
    addChild(skipButton, 1);
    return true;
}

void PlaybackControls::reset()
{
    tileRack->reset();
}

void PlaybackControls::alignToDrawingArea(const DrawingArea* area)
{
    // The rack is laid out even when there is no area; only the button's placement needs one.
    tileRack->updateDisplayLayout(0);
    if (!area) {
        return;
    }
    const engine::Vec2 origin = area->getPosition();
    const engine::Size size = area->getContentSize();
    // Puts the button in the area's upper left corner, the inset being 2.5% of the width on both
    // axes. An area at (0, 100) of 320 x 240 with a 40 x 20 button gives a margin of 8 and a
    // centre at (28, 322).
    const float margin = 0.025f * size.width;
    const engine::Size button = skipButton->getContentSize();
    skipButton->setPosition(origin.x + margin + button.width / 2, origin.y + size.height - margin - button.height / 2);
}

void PlaybackControls::onSkip(engine::Ref*, unsigned)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kSkip);
}

void PlaybackControls::onTestWin()
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kTestCorrectGuess);
}

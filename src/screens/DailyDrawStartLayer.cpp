/*
 * Lays out a title holding the day's word above a start button, on a dark backdrop. The word is
 * read from the shared model once, during init, so a later change of the model doesn't reach the
 * title. A release inside the button goes to onStart, which only posts a notification; starting
 * the drawing is left to whoever listens for it.
 */
#include "screens/DailyDrawStartLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/DailyDrawData.h"
#include "model/Model.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/UIControlButton.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"

namespace {

constexpr engine::Color4B kBackdrop{18, 40, 60, 215};

} // namespace

DailyDrawStartLayer* DailyDrawStartLayer::create()
{
    return engine::createAutoreleased<DailyDrawStartLayer>();
}

bool DailyDrawStartLayer::init()
{
    if (!AbstractGameboardLayer::init()) {
        return false;
    }
    // The day's data may be absent; the title is then formatted with an empty word instead of
    // failing the layer.
    const DailyDrawData* daily = Model::sharedModel()->get<DailyDrawData>(Model::SLOT_DAILY_DRAW);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    engine::Node* panel = getPanel();
    engine::LabelTTF* title = StyledLabel::create(
        host.formatLocalizedStringWithName("Game", "DAILYDRAW_START_TITLE", "drawingWord", daily ? daily->word : ""),
        ScreenTextStyles::kHeadline);
    startButton = makeButton("DAILYDRAW_START_BUTTON");
    // Title and button are tested together before either is used, since both are dereferenced
    // below.
    if (!title || !startButton) {
        return false;
    }
    const engine::Size size = panel->getContentSize();
    // The canvas under the layer is white, as the texts are.
    panel->addChild(engine::LayerColor::create(kBackdrop, size.width, size.height), -1);
    StyledLabel::fitWidth(title, size.width * 0.9f);
    // Heights are fractions of the panel measured from its bottom: on a panel 400 high the title
    // sits at 260 and the button at 120.
    title->setPosition(size.width / 2, size.height * 0.65f);
    panel->addChild(title);
    startButton->setPosition(size.width / 2, size.height * 0.3f);
    // The handler runs when the finger lifts inside the button, so sliding off before lifting
    // doesn't start the drawing.
    startButton->addTargetWithActionForControlEvents(this, controlHandler(&DailyDrawStartLayer::onStart),
                                               kControlEventTouchUpInside);
    return true;
}

void DailyDrawStartLayer::onStart(engine::Ref*, unsigned)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kTapToStart);
}

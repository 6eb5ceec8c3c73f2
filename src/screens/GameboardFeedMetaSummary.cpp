/*
 * Divides a band into equal slots, one per `Area`, and turns a touch that ends in its starting
 * slot into a controller call or a notification. `init` builds the labels empty and records the
 * tap rectangles; `refresh` fills in the texts from the feed data and has to be called before they
 * show. A touch passes from `touchBegan` through `areas` to `touchEnded`, which hands the slot's
 * number to `onArea`. That number also indexes `labels` and `kDestinations`, so their order must
 * follow the enum.
 */
#include "screens/GameboardFeedMetaSummary.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardFeedController.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/FeedData.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/TouchPriority.h"

#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

// Unscaled height, multiplied by `ViewMetrics::scaleFactor` in `init`: a factor of 2 gives a band
// 88 high.
constexpr float kBandHeight = 44;

// The destination each area other than the like posts.
constexpr int kDestinations[GameboardFeedMetaSummary::kAreaCount] = {
    -1,
    GameboardFeedController::RETURN_LIKES,
    GameboardFeedController::RETURN_COMMENTS,
    GameboardFeedController::RETURN_SHARE,
    GameboardFeedController::RETURN_DETAILS,
};

} // namespace

GameboardFeedMetaSummary* GameboardFeedMetaSummary::create()
{
    return engine::createAutoreleased<GameboardFeedMetaSummary>();
}

bool GameboardFeedMetaSummary::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float height = kBandHeight * ViewMetrics::scaleFactor;
    setContentSize(engine::Size(window.width, height));
    // Set before touches are enabled, because `registerWithTouchDispatcher` reads the priority
    // when it registers.
    setTouchPriority(kTouchPriorityControl);
    band = engine::LayerColor::create(engine::Color4B{18, 40, 60, 215}, window.width, height);
    if (!band) {
        return false;
    }
    addChild(band);
    // In a window 500 wide a slot is 100: the label centres fall at 50, 150 up to 450 and the tap
    // rectangles start at 0, 100 up to 400.
    const float slot = window.width / kAreaCount;
    for (int area = 0; area < kAreaCount; ++area) {
        labels[area] = StyledLabel::create("", ScreenTextStyles::kNavInfo);
        if (!labels[area]) {
            return false;
        }
        labels[area]->setPosition(slot * (area + 0.5f), height / 2);
        addChild(labels[area]);
        areas.setArea(area, engine::Rect(slot * area, 0, slot, height));
    }
    setTouchEnabled(true);
    return true;
}

// Without a feed the item counts as not liked and both numbers are 0. The like label names what a
// tap would do, so a liked item shows the FEED_UNLIKE text.
void GameboardFeedMetaSummary::refresh()
{
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    const FeedData* feed = GameboardFeedController::getFeed();
    const bool liked = feed && feed->isLikedByMe;
    const float slot = getContentSize().width / kAreaCount;
    // The text goes in before the fitting, since its width decides the fit; a slot of 100 leaves
    // it 92.
    const auto show = [&](Area area, const std::string& text) {
        labels[area]->setString(text);
        StyledLabel::fitWidth(labels[area], slot * 0.92f);
    };
    show(AREA_LIKE, host->getLocalizedString("Game", liked ? "FEED_UNLIKE" : "FEED_LIKE"));
    show(AREA_LIKES, host->getVeryShortStringValue(feed ? feed->totalLikes : 0) + " "
                         + host->getLocalizedString("Game", "FEED_LIKES"));
    show(AREA_COMMENTS, host->getVeryShortStringValue(feed ? feed->numComments : 0) + " "
                            + host->getLocalizedString("Game", "FEED_COMMENTS"));
    show(AREA_SHARE, host->getLocalizedString("Game", "FEED_SHARE"));
    show(AREA_DETAILS, host->getLocalizedString("Game", "FEED_DETAILS"));
}

engine::Vec2 GameboardFeedMetaSummary::getAreaCentre(Area area) const
{
    const float slot = getContentSize().width / kAreaCount;
    return engine::Vec2(slot * (area + 0.5f), getContentSize().height / 2);
}

void GameboardFeedMetaSummary::registerWithTouchDispatcher()
{
    engine::Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), true);
}

bool GameboardFeedMetaSummary::touchBegan(engine::Touch* touch)
{
    // Visibility is tested first, so a hidden summary begins no area and declines the touch.
    return isVisible() && areas.begin(convertTouchToNodeSpace(touch)) != TapAreas::kNone;
}

void GameboardFeedMetaSummary::touchEnded(engine::Touch* touch)
{
    const int area = areas.end(convertTouchToNodeSpace(touch));
    if (area != TapAreas::kNone) {
        onArea(area);
    }
}

void GameboardFeedMetaSummary::touchCancelled(engine::Touch*)
{
    // The point lies left of and below the band, which starts at 0, so the pending touch is closed
    // without choosing an area.
    areas.end(engine::Vec2(-1, -1));
}

void GameboardFeedMetaSummary::onArea(int area)
{
    // The like has to be handled before the table is read, as its entry there is -1. The labels
    // are then rebuilt, even without a controller.
    if (area == AREA_LIKE) {
        if (controller) {
            controller->toggleLike();
        }
        refresh();
        return;
    }
    GameboardNotification notification;
    notification.value = kDestinations[area];
    // The notification is a local variable: its address is good only until this method returns.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kReturnToNative, &notification);
}

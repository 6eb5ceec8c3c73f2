#include "gameboard/GameboardFeedController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IFeedView.h"
#include "gameboard/IGameboardShell.h"
#include "gameboard/IGameboardView.h"
#include "gameboard/TrackWord.h"
#include "model/FeedData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "model/UserData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingCommand.h"
#include "records/DrawingParser.h"

#include <algorithm>
#include <limits>

namespace {

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

engine::Scheduler& scheduler()
{
    return engine::Director::sharedDirector()->getScheduler();
}

engine::NotificationCenter& notifications()
{
    return *engine::NotificationCenter::sharedNotificationCenter();
}

} // namespace

GameboardFeedController::GameboardFeedController() : drawingParser(std::make_unique<DrawingParser>()) {}

GameboardFeedController::~GameboardFeedController()
{
    scheduler().unscheduleAllForTarget(this);
}

FeedData* GameboardFeedController::getFeed()
{
    return Model::sharedModel()->get<FeedData>(Model::SLOT_FEED);
}

// --- Life cycle

void GameboardFeedController::start(bool transition)
{
    AbstractGameboardController::start(transition);
    totalTime = 0;
    active = true;
    playbackFailed = false;

    const FeedData* feed = getFeed();
    drawingParser->setData(feed ? feed->track : std::vector<unsigned char>());
    drawingParser->reset();
    normalSpeed = calculatePlaybackSpeed();
    enableFastPlayback(false);
    readTrackMeta();
    if (!drawingParser->getIsValid()) {
        CSMLOG(CSMLOG_ERROR, "the feed item %s has no drawing that can be played",
               feed ? feed->feedKey.c_str() : "");
        failPlayback();
        return;
    }
    showScreen(kScreenId, transition);
    scheduler().unscheduleUpdate(this);
    scheduler().scheduleUpdate(this, 0, false);
    namespace name = GameboardNotificationName;
    notifications().addObserver(this, name::kItemDeleted, [this](void* payload) {
        onFeedItemDeleted(static_cast<const GameboardNotification*>(payload));
    });
    notifications().addObserver(this, name::kReturnToNative, [this](void* payload) {
        onReturnToNative(static_cast<const GameboardNotification*>(payload));
    });
    trackAction("start", false);
}

void GameboardFeedController::readTrackMeta()
{
    if (!gameboardModel) {
        return;
    }
    GameboardModel& board = *gameboardModel;
    board.word = drawingParser->getMetaString("word");
    board.categoryId = saturatingInt32(drawingParser->getMetaNumber("categoryId"));
    const std::string locale =
        TrackWord::chooseLocale({drawingParser->getMetaString("locale"), board.getOpponent().gameLocale});
    board.currentWord =
        TrackWord::lookUp(locale, saturatingInt32(drawingParser->getMetaNumber("wordId")), board.categoryId);
}

void GameboardFeedController::end()
{
    AbstractGameboardController::end();
    scheduler().unscheduleUpdate(this);
    notifications().removeObserver(this, GameboardNotificationName::kItemDeleted);
    notifications().removeObserver(this, GameboardNotificationName::kReturnToNative);
}

void GameboardFeedController::failPlayback()
{
    if (playbackFailed) {
        return;
    }
    playbackFailed = true;
    notifyDrawingProcessorError();
    scheduler().unscheduleAllForTarget(this);
    returnToNativeMenu();
    end();
}

// --- Replay

float GameboardFeedController::calculatePlaybackSpeed()
{
    const double speed = drawingParser->getDrawingTimeInMS() / kPlaybackSpeedDivisorMs;
    return static_cast<float>(std::min<double>(std::max<double>(speed, kMinPlaybackSpeed), kMaxPlaybackSpeed));
}

bool GameboardFeedController::drawingPlaying() const
{
    return !playbackFailed && drawingParser->getIsValid() && drawingParser->getIsPlaying();
}

void GameboardFeedController::update(float dt)
{
    if (!active || paused || pausedForTrash) {
        return;
    }
    dt = advancePlayTime(dt);
    if (fastPlayback) {
        runBurst();
    } else {
        processPlayback(dt);
    }
}

void GameboardFeedController::runBurst()
{
    const std::int64_t burstStart = engine::Clock::nowMicroseconds();
    while (active && drawingPlaying()) {
        processPlayback(kBurstStepSeconds);
        const double usedMs = (engine::Clock::nowMicroseconds() - burstStart) / 1000.0;
        if (!(usedMs >= 0.0 && usedMs < kBurstBudgetMs)) {
            return;
        }
    }
}

void GameboardFeedController::processPlayback(float seconds)
{
    if (playbackFailed) {
        return;
    }
    drawingCommands.clear();
    drawingParser->step(seconds * playbackSpeed, drawingCommands, false);
    if (!drawingParser->getIsValid()) {
        failPlayback();
        return;
    }
    if (!drawingCommands.empty() && view) {
        view->processRemoteDrawingCommands(drawingCommands, false);
    }
}

void GameboardFeedController::enableFastPlayback(bool on)
{
    fastPlayback = on;
    playbackSpeed = on ? 1.0f : normalSpeed;
}

void GameboardFeedController::restart()
{
    if (!active) {
        return;
    }
    if (IFeedView* feedView = dynamic_cast<IFeedView*>(view)) {
        feedView->resetDrawingArea();
    }
    drawingParser->reset();
    trackAction("restart", false);
}

// --- The item and the host's views of it

bool GameboardFeedController::toggleLike()
{
    FeedData* feed = getFeed();
    if (!active || !feed) {
        return feed && feed->isLikedByMe;
    }
    const bool liked = host().toggleLikeForFeedItem(feed->feedKey);
    if (liked != feed->isLikedByMe) {
        if (liked) {
            feed->totalLikes = feed->totalLikes < std::numeric_limits<int32_t>::max() ? feed->totalLikes + 1 : feed->totalLikes;
        } else {
            feed->totalLikes = feed->totalLikes < 2 ? 0 : feed->totalLikes - 1;
        }
        feed->isLikedByMe = liked;
    }
    host().playSound(liked ? "like_sound.caf" : "unlike_sound.caf", "");
    return liked;
}

void GameboardFeedController::onFeedItemDeleted(const GameboardNotification* notification)
{
    const FeedData* feed = getFeed();
    if (!active || !notification || !feed || notification->key != feed->feedKey) {
        return;
    }
    GameboardNotification back;
    back.value = RETURN_MENU;
    notifications().postNotification(GameboardNotificationName::kReturnToNative, &back);
}

void GameboardFeedController::onReturnToNative(const GameboardNotification* notification)
{
    const FeedData* feed = getFeed();
    if (!active || !feed) {
        return;
    }
    const int value = notification ? notification->value : RETURN_MENU;
    if (value == RETURN_SHARE) {
        host().showFeedSharingOptions(feed->feedKey);
        return;
    }
    IGameboardShell* shell = gameboardModel ? gameboardModel->getShell() : nullptr;
    if (!shell) {
        CSMLOG(CSMLOG_ERROR, "no game shell to hand the player back to");
    } else if (value == RETURN_LIKES) {
        shell->returnToNativeLikesView(feed->feedKey);
    } else if (value == RETURN_DETAILS || value == RETURN_COMMENTS) {
        shell->returnToNativeDetailView(feed->feedKey, value == RETURN_COMMENTS);
    } else if (value == RETURN_AUTHOR) {
        shell->returnToNativeUserDetailView(feed->userId);
    } else {
        shell->returnToNativeMenu();
    }
    end();
}

// --- Tracking

void GameboardFeedController::trackAction(const std::string& action, bool withTime)
{
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue(), withTime);
}

void GameboardFeedController::trackAction(const std::string& action, const std::string& suffix)
{
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue(), suffix);
}

/*
 * Replays one feed item's recorded drawing and passes the player's choices on to the host and the
 * game shell. `start` loads the item's track into `replay`, derives the normal speed, copies the
 * track's word data into the gameboard model, then schedules `update` and registers the two
 * observers. From then on `update` moves the replay forward frame by frame, and a step or burst
 * that reports failure goes to `endForDrawingError`. The feed item is fetched from the model when
 * needed rather than kept here, so it can be null and is checked before use.
 */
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
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingParser.h"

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

GameboardFeedController::GameboardFeedController() = default;

// The scheduler refers to this object by pointer, so its calls must be dropped before the memory
// goes away.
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

    const FeedData* feed = getFeed();
    // A missing item is loaded as an empty track, so it ends in the same error branch below as a
    // bad one.
    replay.load(feed ? feed->track : std::vector<unsigned char>());
    // The speed must be known before `enableFastPlayback(false)`, which copies `normalSpeed` into
    // `playbackSpeed`.
    normalSpeed = replay.calculatePlaybackSpeed();
    enableFastPlayback(false);
    readTrackMeta();
    if (!replay.getParser().getIsValid()) {
        CSMLOG(CSMLOG_ERROR, "the feed item %s has no drawing that can be played",
               feed ? feed->feedKey.c_str() : "");
        endForDrawingError();
        return;
    }
    showScreen(kScreenId, transition);
    scheduler().unscheduleUpdate(this);
    scheduler().scheduleUpdate(this, 0, false);
    namespace name = GameboardNotificationName;
    // Added only once the track has proved valid, and removed in `end`. The payload is cast
    // unchecked, so whoever posts these names must pass a GameboardNotification or null.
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
    const DrawingParser& drawing = replay.getParser();
    board.word = drawing.getMetaString("word");
    // The number comes from the track, so it goes through `saturatingInt32`: a plain cast from
    // floating point is undefined when the value does not fit. `categoryId` must be set before the
    // lookup below, which reads it.
    board.categoryId = saturatingInt32(drawing.getMetaNumber("categoryId"));
    // The track's own locale is the first candidate, the opponent's game locale the second.
    const std::string locale =
        TrackWord::chooseLocale({drawing.getMetaString("locale"), board.getOpponent().gameLocale});
    board.currentWord = TrackWord::lookUp(locale, saturatingInt32(drawing.getMetaNumber("wordId")), board.categoryId);
}

void GameboardFeedController::end()
{
    AbstractGameboardController::end();
    scheduler().unscheduleUpdate(this);
    notifications().removeObserver(this, GameboardNotificationName::kItemDeleted);
    notifications().removeObserver(this, GameboardNotificationName::kReturnToNative);
}

// --- Replay

float GameboardFeedController::calculatePlaybackSpeed()
{
    return replay.calculatePlaybackSpeed();
}

void GameboardFeedController::update(float dt)
{
    // Tested before `advancePlayTime`, so a paused frame neither counts time nor moves the
    // drawing.
    if (!active || paused || pausedForTrash) {
        return;
    }
    dt = advancePlayTime(dt);
    if (!fastPlayback) {
        processPlayback(dt);
    } else if (!replay.burst(kBurstBudgetMs, view, false)) {
        endForDrawingError();
    }
}

void GameboardFeedController::processPlayback(float seconds)
{
    // With a speed of 4, a frame of 0.016 s plays 0.064 s of the track.
    if (!replay.step(seconds * playbackSpeed, view, false)) {
        endForDrawingError();
    }
}

void GameboardFeedController::enableFastPlayback(bool on)
{
    fastPlayback = on;
    // Fast playback in `update` is bounded by its time budget and ignores this value, so it is
    // just set to 1; switching back restores the normal pace.
    playbackSpeed = on ? 1.0f : normalSpeed;
}

void GameboardFeedController::restart()
{
    if (!active) {
        return;
    }
    // The canvas is cleared before the replay goes back to its start, or the strokes would be
    // drawn again over the finished picture. The cast gives null for a view of another type, and
    // the replay then restarts without the clearing.
    if (IFeedView* feedView = dynamic_cast<IFeedView*>(view)) {
        feedView->resetDrawingArea();
    }
    replay.restart();
    trackAction("restart", false);
}

// --- The item and the host's views of it

bool GameboardFeedController::toggleLike()
{
    FeedData* feed = getFeed();
    // Without an active replay the host is not asked: the known state is returned, or false when
    // there is no item.
    if (!active || !feed) {
        return feed && feed->isLikedByMe;
    }
    const bool liked = host().toggleLikeForFeedItem(feed->feedKey);
    // The count moves only when the answer differs from the stored state. An unliked item with 7
    // likes goes to 8 on true and stays at 7 on false.
    if (liked != feed->isLikedByMe) {
        if (liked) {
            // At the int32 maximum the count stays put, since adding one would overflow.
            feed->totalLikes = feed->totalLikes < std::numeric_limits<int32_t>::max() ? feed->totalLikes + 1 : feed->totalLikes;
        } else {
            // Counts of 1, 0 or below all become 0.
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
    // Leaving goes through the same notification as the player's own exit, so `onReturnToNative`
    // does the work. The object lives on the stack and is valid only during the post.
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
    // A null notification means the menu.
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
    // Comes after the shell calls, which still read the item. It also runs when there is no shell,
    // so the replay stops either way; a value matching no branch has gone to the menu.
    end();
}

// --- Tracking

void GameboardFeedController::trackAction(const std::string& action, bool withTime)
{
    // With a tracking word value of "cat", "restart" is sent as "restart/cat".
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue(), withTime);
}

void GameboardFeedController::trackAction(const std::string& action, const std::string& suffix)
{
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue(), suffix);
}

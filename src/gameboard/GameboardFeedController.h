// gameboard/GameboardFeedController.h
#pragma once

// Runs the replay of a drawing from the public feed (screen 13): the feed item's track plays at
// its pace (its length ÷ 8 s, 2 to 10 times faster) on the full-window canvas. While the player
// holds a touch the drawing plays fast: steps of 0.16 s within 5 ms of each frame. The player
// may replay it from the start, like it, and leave to the host's views of the item, its likes,
// its author or its sharing options (which keep the replay open).
//
// The track is the author's, so untrusted: a missing or invalid track, at load or during the
// replay, shows the data error once, stops every scheduled call and hands the player back to the
// menu. The fast burst stops when the drawing has nothing more to play, is not valid or has
// failed, and measures its budget on the engine's monotonic clock. `restart` and every handler
// do nothing unless the controller is active, so a view that outlives the replay cannot revive
// it. The item-deleted and return notifications are heard only from `start` to `end`.

#include "gameboard/AbstractGameboardController.h"
#include "gameboard/DrawingReplay.h"

#include <cstdint>
#include <string>

class FeedData;
class GameboardNotification;

class GameboardFeedController : public AbstractGameboardController {
public:
    static constexpr int kScreenId = 13;
    static constexpr double kBurstBudgetMs = 5.0;

    // Destinations of "GameboardNotification_ReturnToNative".
    enum ReturnDestination {
        RETURN_MENU = 0,
        RETURN_LIKES = 1,
        RETURN_DETAILS = 2,
        RETURN_COMMENTS = 3,
        RETURN_AUTHOR = 4,
        RETURN_SHARE = 5,
    };

    GameboardFeedController();
    ~GameboardFeedController() override;

    void update(float dt) override;
    void start(bool transition) override;
    void end() override;
    using AbstractGameboardController::trackAction;
    void trackAction(const std::string& action, bool withTime) override;
    void trackAction(const std::string& action, const std::string& suffix) override;

    // From the drawing's start again, at the speed in use.
    void restart();
    void enableFastPlayback(bool on);
    // Asks the host to like or unlike the item; the item's count follows the answer (a like adds
    // one, an unlike takes one away and never goes below 0). True when the item is now liked.
    bool toggleLike();
    void onFeedItemDeleted(const GameboardNotification* notification);
    void onReturnToNative(const GameboardNotification* notification);
    void processPlayback(float seconds);
    float calculatePlaybackSpeed();

    float getNormalSpeed() const { return normalSpeed; }
    float getPlaybackSpeed() const { return playbackSpeed; }
    bool getFastPlayback() const { return fastPlayback; }
    const DrawingParser& getDrawingParser() const { return replay.getParser(); }
    static FeedData* getFeed();

private:
    void readTrackMeta();

    DrawingReplay replay;
    float normalSpeed = DrawingReplay::kMinPlaybackSpeed;
    float playbackSpeed = DrawingReplay::kMinPlaybackSpeed;
    bool fastPlayback = false;
};

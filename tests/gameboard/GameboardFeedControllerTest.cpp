// A feed drawing replayed: fast play while a touch is held, restart, likes, the host's views of
// the item and a missing or broken track.

#include "ReplayTestRig.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;
using Board = GameboardModel;

constexpr float kFrame = 1.0f / 60;

class FeedControllerTest : public ::testing::Test {
protected:
    // The word list answer has to be in place before any replay starts, and the tests call
    // startFeed themselves, so it is set here.
    void SetUp() override { rig.host.answer("getWordListPath", {"en"}, QUILL_WORDS_EN_DB); }

    ReplayTestRig rig;
};

TEST_F(FeedControllerTest, StartShowsScreenThirteenAndPlaysAtOnceWithTheDrawingsWord)
{
    // The last argument is the length in ticks of 16 ms: 2500 ticks are 40 s, and a pace of 5
    // plays them in eight seconds.
    GameboardFeedController& feed = rig.startFeed(GuessingTestRig::drawing("CAT", 100, 3, "en", 2500));
    EXPECT_EQ(rig.replayShell.screens, std::vector<int>{13});
    EXPECT_EQ(rig.board().word, "CAT");
    EXPECT_EQ(rig.board().currentWord.id, 100);
    EXPECT_NEAR(feed.getPlaybackSpeed(), 5.0f, 0.05f);
    EXPECT_EQ(rig.host.last("trackAction")->arguments[0], "start/100");
    // Three frames are enough because no tap is posted first: commands must reach the view
    // straight after the start.
    GuessingTestRig::tick(kFrame, 3);
    EXPECT_FALSE(rig.view.drawn.empty()) << "the feed has no intro";
}

// While fast play is held the pace drops to 1 and the speed comes from bursts instead: each frame
// repeats fixed steps of 160 ms of drawing time until its 5 ms budget of clock time is spent.
TEST_F(FeedControllerTest, FastPlayWhileHeldRunsBurstsThatEndWhenTheDrawingEnds)
{
    GameboardFeedController& feed = rig.startFeed(ReplayTestRig::denseDrawing("CAT", 7500));
    GuessingTestRig::tick(kFrame, 10);
    feed.enableFastPlayback(true);
    EXPECT_FLOAT_EQ(feed.getPlaybackSpeed(), 1.0f);
    const double before = feed.getDrawingParser().getPlaybackTimeInMS();
    rig.tick();
    const double burst = feed.getDrawingParser().getPlaybackTimeInMS() - before;
    EXPECT_GT(burst, 3 * 160.0) << "five steps of 160 ms within 5 ms";
    // The upper bound is five full steps plus one 16 ms tick, 816 ms. A larger jump would mean
    // that the budget no longer limits the burst.
    EXPECT_LE(burst, 5 * 160.0 + 16.0);

    // The limit of 300 frames keeps a drawing that never ends from hanging the test; the assertion
    // after the loop then reports it.
    for (int frame = 0; frame < 300 && feed.getDrawingParser().getIsPlaying(); ++frame) {
        rig.tick();
    }
    ASSERT_FALSE(feed.getDrawingParser().getIsPlaying());
    EXPECT_LE(rig.readsInFrame(), 1) << "fast play with nothing more to play does not spin out its budget";
    feed.enableFastPlayback(false);
    EXPECT_FLOAT_EQ(feed.getPlaybackSpeed(), feed.getNormalSpeed());
    EXPECT_NEAR(feed.getNormalSpeed(), 10.0f, 0.05f);
}

TEST_F(FeedControllerTest, RestartPlaysFromTheStartOnAFreshCanvasOnlyWhileTheReplayRuns)
{
    // 250 ticks are 4 s of drawing but 200 frames last only about 3.3 s, so the drawing ends in
    // time only if it plays faster than real time.
    GameboardFeedController& feed = rig.startFeed(GuessingTestRig::drawing("CAT", 100, 3, "en", 250));
    GuessingTestRig::tick(kFrame, 200);
    ASSERT_FALSE(feed.getDrawingParser().getIsPlaying());
    // The view's list of drawn commands is not emptied by a restart, so a complete second pass
    // shows up as exactly twice this count.
    const std::size_t drawnOnce = rig.view.drawn.size();

    feed.restart();
    EXPECT_EQ(rig.view.countOf("resetDrawingArea"), 1);
    EXPECT_EQ(rig.host.last("trackAction")->arguments[0], "restart/100");
    GuessingTestRig::tick(kFrame, 200);
    EXPECT_EQ(rig.view.drawn.size(), 2 * drawnOnce) << "the whole drawing again";

    // After end() the restart must neither clear the canvas again nor feed commands to the view,
    // so both counts stay where the first restart left them.
    feed.end();
    feed.restart();
    EXPECT_EQ(rig.view.countOf("resetDrawingArea"), 1) << "an ended replay stays ended";
    EXPECT_FALSE(feed.isActive());
    GuessingTestRig::tick(kFrame, 10);
    EXPECT_EQ(rig.view.drawn.size(), 2 * drawnOnce);
}

TEST_F(FeedControllerTest, ALikeFollowsTheHostsAnswer)
{
    struct Case {
        int likes;
        bool likedBefore;
        bool answer;
        int likesAfter;
        const char* sound;
    };
    // The count moves only when the host's answer differs from the earlier flag: 5 liked and now
    // unliked gives 4, while 3 liked and still liked stays 3. It stops at zero, so 0 liked and now
    // unliked stays 0. The sound follows the answer alone, even when nothing changed.
    for (const Case& c : {Case{1, true, false, 0, "unlike_sound.caf"}, Case{5, true, false, 4, "unlike_sound.caf"},
                          Case{0, true, false, 0, "unlike_sound.caf"}, Case{0, false, true, 1, "like_sound.caf"},
                          Case{3, false, false, 3, "unlike_sound.caf"}, Case{3, true, true, 3, "like_sound.caf"}}) {
        GameboardFeedController& feed = rig.startFeed(GuessingTestRig::drawing("CAT"));
        rig.feed().totalLikes = c.likes;
        rig.feed().isLikedByMe = c.likedBefore;
        rig.host.answer("toggleLikeForFeedItem", {"featured/f1"}, c.answer ? 1 : 0);
        EXPECT_EQ(feed.toggleLike(), c.answer);
        EXPECT_EQ(rig.feed().totalLikes, c.likesAfter) << c.likes << (c.likedBefore ? " liked" : "");
        EXPECT_EQ(rig.feed().isLikedByMe, c.answer);
        EXPECT_EQ(rig.host.last("playSound")->arguments[0], c.sound);
    }
}

TEST_F(FeedControllerTest, EachReturnDestinationReachesItsHostViewAndOnlySharingKeepsTheReplay)
{
    struct Case {
        int value;
        const char* handBack;
        bool menu;
        bool staysActive;
    };
    // Values 0 to 5 each have their own destination, and a value outside the known ones, such as
    // 99, falls back to the menu. Only 5, sharing, leaves the replay running.
    for (const Case& c : {Case{0, "", true, false}, Case{1, "likes featured/f1", false, false},
                          Case{2, "detail featured/f1", false, false}, Case{3, "detail featured/f1 comments", false, false},
                          Case{4, "user 1003", false, false}, Case{5, "", false, true}, Case{99, "", true, false}}) {
        // One rig serves all the rows, so what the previous row recorded is cleared before the
        // next start.
        rig.replayShell.handBacks.clear();
        rig.replayShell.returns = 0;
        rig.host.clearCalls();
        GameboardFeedController& feed = rig.startFeed(GuessingTestRig::drawing("CAT"));
        GameboardNotification notification;
        notification.value = c.value;
        GuessingTestRig::post(name::kReturnToNative, &notification);
        EXPECT_EQ(rig.replayShell.handBacks, c.handBack[0] ? std::vector<std::string>{c.handBack}
                                                           : std::vector<std::string>{})
            << c.value;
        EXPECT_EQ(rig.replayShell.returns, c.menu ? 1 : 0) << c.value;
        EXPECT_EQ(rig.host.count("showFeedSharingOptions"), c.value == 5 ? 1u : 0u) << c.value;
        EXPECT_EQ(feed.isActive(), c.staysActive) << c.value;
        // The second post finds the replay already ended for every value but 5, so the sum of
        // returns and hand-backs must not grow past one.
        GuessingTestRig::post(name::kReturnToNative, &notification);
        EXPECT_EQ(rig.replayShell.returns + rig.replayShell.handBacks.size(), (c.menu || c.handBack[0]) ? 1u : 0u)
            << c.value << ": an ended replay hears no more returns";
    }
}

TEST_F(FeedControllerTest, TheShownItemDeletedTakesThePlayerBackToTheMenu)
{
    GameboardFeedController& feed = rig.startFeed(GuessingTestRig::drawing("CAT"));
    GameboardNotification deleted;
    // The notification reaches the replay for any deleted item, so the key has to be compared with
    // the shown item, featured/f1, before anything ends.
    deleted.key = "featured/f2";
    GuessingTestRig::post(name::kItemDeleted, &deleted);
    EXPECT_TRUE(feed.isActive()) << "another item";
    deleted.key = "featured/f1";
    GuessingTestRig::post(name::kItemDeleted, &deleted);
    EXPECT_EQ(rig.replayShell.returns, 1);
    EXPECT_FALSE(feed.isActive());
}

TEST_F(FeedControllerTest, AMissingOrBrokenTrackShowsOneErrorAndHandsBack)
{
    std::vector<unsigned char> corrupt = GuessingTestRig::drawing("CAT");
    // Changing one byte in the middle leaves the start of the gzip data intact, so the damage is
    // found only when the data is unpacked.
    corrupt[corrupt.size() / 2] ^= 0x5A;
    TrackBytes badDelay;
    for (int i = 0; i < 20; ++i) {
        badDelay.header(3, 0).u8(30).s16(10 + i).s16(20);
        badDelay.header(4, 0).u8(30);
    }
    // The broken command comes after twenty good pairs. As no screen may appear for this track
    // either, it has to be read through to its end before the screen is shown.
    badDelay.header(4, 7);
    struct Case {
        const char* reason;
        std::vector<unsigned char> track;
    };
    for (const Case& c : {Case{"no track", {}}, Case{"not a track", {'n', 'o', 'p', 'e'}}, Case{"corrupt gzip", corrupt},
                          Case{"a bad delay code after 20 strokes",
                               badDelay.plainDrawing(R"("version":4,"word":"CAT")")}}) {
        rig.host.clearCalls();
        rig.replayShell.returns = 0;
        rig.replayShell.screens.clear();
        GameboardFeedController& feed = rig.startFeed(c.track);
        // Fast play and two seconds of frames run on the failed replay to show that neither raises
        // a second error or a second return.
        feed.enableFastPlayback(true);
        GuessingTestRig::tick(kFrame, 120);
        EXPECT_EQ(rig.host.count("showError"), 1u) << c.reason;
        EXPECT_EQ(rig.host.last("showError")->arguments[0], "Game/ERROR_DRAWINGDATA_INVALID");
        EXPECT_EQ(rig.replayShell.returns, 1) << c.reason;
        EXPECT_FALSE(feed.isActive()) << c.reason;
        EXPECT_TRUE(rig.replayShell.screens.empty()) << c.reason << ": nothing to show";
    }
}

} // namespace

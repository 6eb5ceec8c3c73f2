/*
 * Follows a game URL from the host through GameController to the gameboard state, the loaded
 * models and the shown screen. The first tests cover the pure steps: splitting the URL, reading a
 * word id and deriving a match state from its moves. RoutingTest then runs whole routes on a made
 * but not launched application, with a host that gives canned answers by operation and argument.
 * URLs come in directly through processGameURL, or through setGameURL, which parks them in the
 * static pendingGameURL until gameWillAppear finds a started game view. The last tests cover
 * interrupting a match and host notifications.
 */
#include "AppTest.h"

#include "app/BlankScreen.h"
#include "app/BridgeTestPanel.h"
#include "app/GameApplication.h"
#include "app/GameController.h"
#include "app/GameView.h"
#include "app/ScreenManager.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "model/FeedData.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/UserData.h"
#include "support/WordDatabaseFixture.h"
#include "words/WordListModel.h"
#include "ui/NavigationController.h"

#include <climits>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A slash ends the segment before it, and text after the last slash counts only if there is some.
// So "match//" gives "match" and one empty segment, and "/" gives a single empty segment, while ""
// gives none. Routes index into this list, so an empty segment must keep its place.
TEST(GameURLTest, SplitsAtEverySlashKeepingEmptySegmentsButNoneAfterATrailingSlash)
{
    const struct {
        const char* url;
        Strings segments;
    } cases[] = {
        {"", {}},
        {"match", {"match"}},
        {"match/", {"match"}},
        {"match//", {"match", ""}},
        {"match/m1", {"match", "m1"}},
        {"movie/a/b", {"movie", "a", "b"}},
        {"movie//x", {"movie", "", "x"}},
        {"/", {""}},
        {"/x", {"", "x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameController::splitGameURL(c.url), c.segments) << '"' << c.url << '"';
    }
}

// Reading stops at the first character that is no digit, so "12abc" gives 12, and leading space is
// skipped. A number outside the int range gives 0 and is not clamped: 2147483647 is kept,
// 2147483648 becomes 0. The caller therefore cannot tell such a segment from "abc".
TEST(GameURLTest, WordIdIsTheLeadingNumberAndZeroWhenItDoesNotFitAnInt)
{
    const struct {
        const char* segment;
        int id;
    } cases[] = {
        {"12", 12},          {"abc", 0},          {"12abc", 12}, {"", 0}, {"-5", -5}, {" 7", 7},
        {"2147483647", INT_MAX}, {"2147483648", 0}, {"-2147483649", 0}, {"99999999999999999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameController::wordIdFromSegment(c.segment), c.id) << '"' << c.segment << '"';
    }
}

// A match between 1001 (the current user) and 1002 with the given moves, each "creator:type".
MatchData matchWith(const Strings& moves, int playbackSeen, bool guessComplete)
{
    std::string json = R"({"playerIds":["1001","1002"],"data":{"playbackSeen":)" + std::to_string(playbackSeen) +
                       R"(,"guessComplete":)" + (guessComplete ? "true" : "false") + R"(},"moves":[)";
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::size_t colon = moves[i].find(':');
        // Puts a comma before each move but the first and numbers the moves from 1. "1002:draw" as
        // the first move becomes {"creator":"1002","moveNum":1,"data":{"type":"draw"}}.
        json += (i ? "," : "") + std::string(R"({"creator":")") + moves[i].substr(0, colon) + R"(","moveNum":)" +
                std::to_string(i + 1) + R"(,"data":{"type":")" + moves[i].substr(colon + 1) + R"("}})";
    }
    json += "]}";
    MatchData match;
    match.processMatchJSON(json);
    // Guards the callers: if the JSON were not read, the match would have no moves, and the cases
    // expecting word selection would pass for the wrong reason.
    EXPECT_EQ(match.moves.size(), moves.size());
    return match;
}

// The state is derived for user 1001. A guess by the opponent on my drawing leads to playback
// until playbackSeen reaches it; after that, an opponent's drawing that is still open leads to
// guessing, and everything else here ends in word selection. With draw, guess, draw, a
// playbackSeen of 0 gives playback and 1 gives the guess.
TEST(MatchStateTest, FollowsWhoDrewAndGuessed)
{
    const struct {
        const char* name;
        Strings moves;
        int playbackSeen;
        bool guessComplete;
        GameboardModel::State state;
    } cases[] = {
        {"no moves", {}, 0, false, GameboardModel::STATE_MATCH_WORD_SELECT},
        {"they drew, guess open", {"1002:draw"}, 1, false, GameboardModel::STATE_MATCH_GUESS},
        {"they drew, guess complete", {"1002:draw"}, 1, true, GameboardModel::STATE_MATCH_WORD_SELECT},
        {"they guessed mine, unseen, and drew", {"1001:draw", "1002:guess", "1002:draw"}, 0, false,
         GameboardModel::STATE_MATCH_PLAYBACK},
        {"they guessed mine, seen, and drew", {"1001:draw", "1002:guess", "1002:draw"}, 1, false,
         GameboardModel::STATE_MATCH_GUESS},
        {"I drew, nobody guessed", {"1001:draw"}, 0, false, GameboardModel::STATE_MATCH_WORD_SELECT},
        {"they guessed without my drawing", {"1002:guess"}, 0, false, GameboardModel::STATE_MATCH_WORD_SELECT},
        {"my own guess counts for nothing", {"1002:draw", "1001:guess"}, 0, true,
         GameboardModel::STATE_MATCH_WORD_SELECT},
        {"other move types count for nothing", {"1002:chat", "1001:draw", "1002:skip"}, 0, false,
         GameboardModel::STATE_MATCH_WORD_SELECT},
    };
    for (const auto& c : cases) {
        const MatchData match = matchWith(c.moves, c.playbackSeen, c.guessComplete);
        EXPECT_EQ(GameController::matchStateFor(match, "1001"), c.state) << c.name;
    }
}

// The game application made (not launched) on a hand-driven engine, with the blank screen
// registered as the game view would.
class RoutingTest : public AppTest {
protected:
    // The application comes first, since its constructor fills the model slots the tests read. The
    // answers are keyed by argument, so a route that asks for the wrong user, match or feed does
    // not get the data the test expects. Feed key "a/b" contains a slash on purpose: the route has
    // to join the segments after "movie" again.
    void SetUp() override
    {
        AppTest::SetUp();
        application = std::make_unique<GameApplication>();
        ScreenManager::sharedManager()->registerScreen(ScreenID::BLANK, &BlankScreen::create);
        host.answer("getCurrentUserId", "1001");
        host.answer("getCurrentUserData", R"({"userId":"1001","displayName":"Me"})");
        host.answer("getUserData", {"1001"}, R"({"userId":"1001","displayName":"Me"})");
        host.answer("getUserData", {"1002"}, R"({"userId":"1002","displayName":"Them"})");
        host.answer("getUserData", {"1003"}, R"({"userId":"1003","displayName":"Author"})");
        host.answer("getMatchData", {"m1"},
                    R"({"playerIds":["1001","1002"],"data":{"playbackSeen":1,"guessComplete":false},)"
                    R"("moves":[{"creator":"1002","moveNum":1,"data":{"type":"draw"}}]})");
        host.answer("getFeedData", {"a/b"}, R"({"userId":"1003"})");
    }
    void TearDown() override
    {
        application.reset();
        // pendingGameURL is static and outlives the application, so a URL left waiting by one test
        // would otherwise be routed in a later one.
        CSMBridgeAppToGame::pendingGameURL.clear();
        AppTest::TearDown();
    }

    // Dereferences without a null check, so it may be used only while the application exists and
    // its models are in their slots.
    GameboardModel& gameboard() { return *Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD); }
    engine::Node* shownScreen() { return ScreenManager::sharedManager()->getNavController()->getCurrentNode(); }
    engine::Node* blankScreen() { return ScreenManager::sharedManager()->getCreatedScreen(ScreenID::BLANK); }

    std::unique_ptr<GameApplication> application;
};

TEST_F(RoutingTest, EveryURLKindReachesItsStateAfterLoadingTheHostsData)
{
    const struct {
        const char* url;
        GameboardModel::State state;
        // Host operations the route makes, each with its first argument ("" for none).
        std::vector<std::pair<std::string, std::string>> hostCalls;
    } cases[] = {
        {"match/m1", GameboardModel::STATE_MATCH_GUESS, {{"getMatchData", "m1"}, {"getUserData", "1002"}}},
        {"movie/a/b", GameboardModel::STATE_FEED_PLAYBACK, {{"getFeedData", "a/b"}, {"getUserData", "1003"}}},
        {"create", GameboardModel::STATE_FREE_DRAW, {}},
        {"dailyguess", GameboardModel::STATE_DAILY_GUESS, {}},
        {"dailydraw", GameboardModel::STATE_DAILY_DRAW, {}},
        {"queuedguess", GameboardModel::STATE_QUEUED_GUESS, {}},
        {"guesschallenge", GameboardModel::STATE_GUESS_CHALLENGE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Starts each case from a state other than the expected one, so the check below cannot
        // pass on a state left over from before.
        gameboard().setState(c.state == GameboardModel::STATE_FREE_DRAW ? GameboardModel::STATE_MATCH_WORD_SELECT
                                                                        : GameboardModel::STATE_FREE_DRAW,
                             false);
        // Cleared after setState so that the list holds only what the route itself asks of the
        // host.
        host.clearCalls();
        GameController::sharedController()->processGameURL(c.url);
        EXPECT_EQ(gameboard().getState(), c.state);
        const Strings operations = host.operations();
        ASSERT_FALSE(operations.empty());
        EXPECT_EQ(operations.front(), "beginPerformanceLog");
        EXPECT_EQ(operations.back(), "completePerformanceLog");
        EXPECT_EQ(host.last("completePerformanceLog")->arguments, (Strings{"GameController/processGameUrl", ""}));
        for (const auto& call : c.hostCalls) {
            std::size_t matching = 0;
            for (const RecordedCall& made : host.callsOf(call.first)) {
                // Adds 1 for each recorded call whose first argument matches. The empty check
                // comes first because a call without arguments has no element 0.
                matching += !made.arguments.empty() && made.arguments[0] == call.second;
            }
            // Exactly one: a route that fetched the same match or user twice would fail too.
            EXPECT_EQ(matching, 1u) << call.first << "(" << call.second << ")";
        }
        // The routes that load a match or feed fetch just one of the two, and the others fetch
        // neither.
        EXPECT_EQ(host.count("getMatchData") + host.count("getFeedData"), c.hostCalls.empty() ? 0u : 1u);
        EXPECT_EQ(shownScreen(), blankScreen());
    }
    // These read what the whole sequence left behind. The movie route ran after the match route,
    // so the opponent is 1003 and no longer 1002, and the later routes did not replace it. The
    // match model still holds m1, as no later URL loaded another match.
    EXPECT_EQ(gameboard().getCurrentUser().displayName, "Me");
    EXPECT_EQ(gameboard().getOpponent().userId, "1003") << "the feed's author";
    EXPECT_EQ(Model::sharedModel()->get<FeedData>(Model::SLOT_FEED)->feedKey, "a/b");
    EXPECT_EQ(Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH)->matchId, "m1");
}

TEST_F(RoutingTest, URLsWithoutARouteLeaveTheBlankScreenAndCompleteTheTimer)
{
    // A match needs a non-empty id and a movie needs a key, and the kind is compared with its
    // case, so "Match/m1" has no route.
    Strings unrouted{"match", "match/", "match//", "movie", "unknown", "Match/m1"};
#ifndef QUILL_DEBUG_ROUTES
    unrouted.push_back("debug");
    unrouted.push_back("androidtest");
#endif
    for (const std::string& url : unrouted) {
        SCOPED_TRACE(url);
        host.clearCalls();
        GameController::sharedController()->processGameURL(url);
        // The application is new and no URL before this one had a route, so the state is still the
        // initial one. This holds only while the list has no URL that changes the state.
        EXPECT_EQ(gameboard().getState(), GameboardModel::STATE_NONE);
        EXPECT_EQ(host.count("getMatchData") + host.count("getFeedData") + host.count("sendHardwareInfo"), 0u);
        EXPECT_EQ(host.count("completePerformanceLog"), 1u);
        EXPECT_EQ(shownScreen(), blankScreen());
    }
    // An empty URL has no segments: routing stops before the timer is completed.
    host.clearCalls();
    GameController::sharedController()->processGameURL("");
    EXPECT_EQ(host.operations(), Strings{"beginPerformanceLog"});
}

TEST_F(RoutingTest, CreateLooksTheWordUpOnlyWhenGiven)
{
    WordDatabaseFixture words;
    host.answer("getWordListPath", {"en"}, words.path());
    // An item no lookup here would return, so it shows whether a route left currentWord alone or
    // overwrote it.
    WordListItem marker;
    marker.id = 99;
    marker.word = "KEPT";
    gameboard().currentWord = marker;
    GameController::sharedController()->processGameURL("create");
    EXPECT_EQ(gameboard().getState(), GameboardModel::STATE_FREE_DRAW);
    EXPECT_EQ(gameboard().currentWord.word, "KEPT");

    GameController::sharedController()->processGameURL("create/12");
    // The expected word is taken from the model and not written out, so the test does not depend
    // on the fixture's text for id 12. The check for an empty word matters: two failed lookups
    // would compare equal.
    const WordListItem twelve = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)->getWordById(12, 0);
    ASSERT_FALSE(twelve.word.empty());
    EXPECT_EQ(gameboard().currentWord.word, twelve.word);
    EXPECT_EQ(gameboard().currentWord.id, twelve.id);

    // Both segments are read as id 0, the first because it has no digits, the second because
    // 99999999999 does not fit an int. Unlike plain "create", they still cause a lookup, and its
    // empty result replaces the marker.
    for (const char* url : {"create/abc", "create/99999999999"}) {
        gameboard().currentWord = marker;
        GameController::sharedController()->processGameURL(url);
        EXPECT_EQ(gameboard().currentWord.id, 0) << url << " looks up word 0, which does not exist";
        EXPECT_EQ(gameboard().currentWord.word, "");
    }
}

TEST_F(RoutingTest, PendingURLWaitsForTheStartedGameViewAndIsRoutedOnce)
{
    // The fixture makes the application without launching it or starting the view, so
    // gameWillAppear has nowhere to route to and must keep the URL for a later call.
    CSMBridgeAppToGame::setGameURL("match/m1");
    CSMBridgeAppToGame::gameWillAppear();
    EXPECT_EQ(host.count("getMatchData"), 0u) << "no game view has started";
    EXPECT_EQ(CSMBridgeAppToGame::pendingGameURL, "match/m1");
    EXPECT_EQ(gameboard().getState(), GameboardModel::STATE_NONE);
}

// A host that delivers the next turn's URL while the game fetches the match of this one.
class DeliveringHost : public CSMBridgeGameToApp {
public:
    std::string getMatchData(const std::string&) override
    {
        // Runs inside the routing of the first URL. If the bridge cleared pendingGameURL only
        // after routing, this assignment would be wiped out, so the pending URL has to be taken
        // out before the route starts.
        CSMBridgeAppToGame::setGameURL("create");
        return "{}";
    }
};

TEST_F(RoutingTest, AURLDeliveredWhileAnotherIsRoutedWaitsForItsOwnTurn)
{
    // Without a started view gameWillAppear would leave the URL pending, and the host would never
    // be asked for the match.
    GameView::sharedView()->start();
    CSMBridgeGameToApp::setBridge(new DeliveringHost());
    CSMBridgeAppToGame::setGameURL("match/m1");
    CSMBridgeAppToGame::gameWillAppear();
    // The host answered "{}", a match without moves, which gives word selection. It also shows
    // that the route in progress ran to its end and was not replaced by "create".
    EXPECT_EQ(gameboard().getState(), GameboardModel::STATE_MATCH_WORD_SELECT);
    EXPECT_EQ(CSMBridgeAppToGame::pendingGameURL, "create") << "the new URL is not lost with the routed one";
    CSMBridgeAppToGame::gameWillAppear();
    EXPECT_EQ(gameboard().getState(), GameboardModel::STATE_FREE_DRAW);
    EXPECT_TRUE(CSMBridgeAppToGame::pendingGameURL.empty());
}

#ifdef QUILL_DEBUG_ROUTES
TEST_F(RoutingTest, DebugBuildsOpenTheBridgeTestPanel)
{
    ScreenManager::sharedManager()->registerScreen(ScreenID::BRIDGE_TEST, &BridgeTestPanel::create);
    GameController::sharedController()->processGameURL("debug");
    // Checked separately because the comparison below would also hold if both sides were null.
    EXPECT_NE(shownScreen(), nullptr);
    EXPECT_EQ(shownScreen(), ScreenManager::sharedManager()->getCreatedScreen(ScreenID::BRIDGE_TEST));
    EXPECT_EQ(gameboard().getState(), GameboardModel::STATE_NONE);
}
#endif

TEST_F(RoutingTest, InterruptMatchReturnsToTheMenuOnlyForTheLoadedMatch)
{
    // A match model that has loaded nothing has an empty id, so a plain comparison would accept ""
    // here. The empty id must be refused on its own.
    EXPECT_FALSE(CSMBridgeAppToGame::interruptMatch("")) << "no match was loaded";
    EXPECT_TRUE(host.calls().empty());
    GameController::sharedController()->processGameURL("match/m1");
    host.clearCalls();
    EXPECT_FALSE(CSMBridgeAppToGame::interruptMatch("m2"));
    // Ids are compared with their case, and a refused id makes no host call at all.
    EXPECT_FALSE(CSMBridgeAppToGame::interruptMatch("M1"));
    EXPECT_FALSE(CSMBridgeAppToGame::interruptMatch(""));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(CSMBridgeAppToGame::interruptMatch("m1"));
    EXPECT_EQ(host.operations(), Strings{"returnToMenu"});
}

TEST_F(RoutingTest, HostNotificationsReachTheGameAsGameboardNotifications)
{
    std::string deleted;
    // Starts at a value the notification does not carry, so a missing notification cannot look
    // like a count.
    int unread = -1;
    auto* centre = engine::NotificationCenter::sharedNotificationCenter();
    // The payload arrives as void*, so the cast is right only as long as this name is posted with
    // a GameboardNotification. The lambda copies the key out and holds references to the locals
    // above.
    centre->addObserver(this, "GameboardNotification_ItemDeleted",
                        [&](void* p) { deleted = static_cast<GameboardNotification*>(p)->key; });
    centre->addObserver(this, "GameboardNotification_ChatUnreadCountChanged",
                        [&](void* p) { unread = static_cast<GameboardNotification*>(p)->value; });
    CSMBridgeAppToGame::feedItemDeleted("item-7");
    CSMBridgeAppToGame::notifyChatCountUpdated(3);
    EXPECT_EQ(deleted, "item-7");
    EXPECT_EQ(unread, 3);
    // The observers refer to locals of this test, so they must be removed before it returns; a
    // later notification would write to dead variables.
    centre->removeAllObservers(this);
}

} // namespace

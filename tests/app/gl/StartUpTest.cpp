/*
 * Starts the whole game on a real surface with a scripted host and follows it through its life:
 * loading, routing a URL, losing the graphics context, shutting down and starting again. A URL is
 * only stored by setGameURL(); it is routed by gameWillAppear() or, if the game is still loading,
 * when the start completes. The tests therefore register the host's answers first, then create the
 * surface and run frames until the game has started. What happened is read from the host's
 * recorded calls, the gameboard model's state and the shared objects.
 */
#include "GameShellTest.h"

#include "app/GameApplication.h"
#include "app/GameController.h"
#include "app/GameView.h"
#include "app/ScreenManager.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "gameboard/GameboardModel.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/UserData.h"
#include "model/ViewMetrics.h"
#include "screens/AbstractScreen.h"
#include "screens/DrawingArea.h"
#include "screens/SharedDrawingArea.h"
#include "ui/NavigationController.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SurfaceRenderer.h"

#include <string>
#include <vector>

namespace {

class StartUpTest : public GameShellTest {
protected:
    // Registers what routing a match asks for: the current user 1001, the data of both players and
    // the match itself. The answers depend on the arguments, so a request for any other match id
    // does not get this match. Call it before the URL is routed.
    void answerMatch(const std::string& id)
    {
        host.answer("getCurrentUserId", "1001");
        host.answer("getUserData", {"1001"}, hostFixture("users/1001.json"));
        host.answer("getUserData", {"1002"}, hostFixture("users/1002.json"));
        host.answer("getMatchData", {id}, hostFixture("matches/" + id + ".json"));
    }

    GameboardModel* gameboard() { return Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD); }
};

TEST_F(StartUpTest, AURLDeliveredBeforeStartUpIsRoutedOnceAfterTheGameViewStarts)
{
    answerMatch("m200");
    CSMBridgeAppToGame::setGameURL("match/m100");
    CSMBridgeAppToGame::setGameURL("match/m200"); // replaces the first
    createSurface(320, 480);
    ASSERT_NE(GameApplication::sharedGameApplication(), nullptr);
    // Creating the surface makes the application, but the view counts as started only after the
    // atlases have loaded.
    EXPECT_FALSE(GameView::sharedView()->getIsStarted());
    EXPECT_EQ(host.count("getMatchData"), 0u);

    // While the atlases load, the host hears only of the loading texts and the load's timer.
    frames(1);
    // Appearing too early must not lose the URL: nothing is routed yet and it stays pending for
    // the end of the start.
    CSMBridgeAppToGame::gameWillAppear();
    EXPECT_EQ(host.count("getMatchData"), 0u);
    EXPECT_EQ(CSMBridgeAppToGame::pendingGameURL, "match/m200");

    ASSERT_TRUE(runUntilStarted());
    EXPECT_EQ(host.callsOf("getMatchData").size(), 1u);
    // No further gameWillAppear() was needed, and m100, the URL that was replaced, was never asked
    // for.
    EXPECT_EQ(host.last("getMatchData")->arguments, std::vector<std::string>{"m200"});
    EXPECT_TRUE(CSMBridgeAppToGame::pendingGameURL.empty());
    // 1002 drew and the guess is not complete.
    EXPECT_EQ(gameboard()->getState(), GameboardModel::STATE_MATCH_GUESS);
    EXPECT_EQ(gameboard()->getOpponent().userId, "1002");
    EXPECT_EQ(host.count("completePerformanceLog"), 2u) << "the atlas load and the routing";

    // The pending URL was emptied by the routing, so appearing again finds nothing to route.
    CSMBridgeAppToGame::gameWillAppear();
    frames(3);
    EXPECT_EQ(host.count("getMatchData"), 1u) << "a URL is routed at most once";

    // The frame metrics were read from the generated atlas (points at layout scale 1).
    EXPECT_FLOAT_EQ(ViewMetrics::topBarHeight, 44);
    EXPECT_FLOAT_EQ(ViewMetrics::footerHeight, 54);
}

TEST_F(StartUpTest, ARoutedURLShowsTheBlankScreenWithTheBackground)
{
    createSurface(320, 480);
    ASSERT_TRUE(runUntilStarted());
    GameView* view = GameView::sharedView();
    EXPECT_FALSE(view->getBackgroundNode()->isVisible()) << "hidden until a screen shows it";
    CSMBridgeAppToGame::setGameURL("unknown/route");
    CSMBridgeAppToGame::gameWillAppear();
    frames(2);
    NavigationController* nav = ScreenManager::sharedManager()->getNavController();
    // An unknown route is no error; it ends on the blank screen, which also makes the background
    // visible.
    EXPECT_EQ(nav->getCurrentNode(), ScreenManager::sharedManager()->getCreatedScreen(ScreenID::BLANK));
    EXPECT_TRUE(view->getBackgroundNode()->isVisible());
    EXPECT_EQ(nav->getRootNode()->getParent(), view->getScene());
}

TEST_F(StartUpTest, MakesTheOneDrawingAreaBetweenTheTopBarAndTheFooter)
{
    // There is no drawing area before the start; the start makes it, because its size depends on
    // the bars' heights.
    EXPECT_EQ(SharedDrawingArea::get(), nullptr);
    createSurface(320, 480);
    ASSERT_TRUE(runUntilStarted());
    DrawingArea* area = SharedDrawingArea::get();
    ASSERT_NE(area, nullptr);
    // The height is what the bars leave: 480 - 44 - 54 = 382 points, with the two heights read
    // from the atlas frames.
    EXPECT_EQ(area->getAreaSize(), engine::Size(320, 480 - 44 - 54));
    EXPECT_EQ(area->getSurfaceNode()->getContentSize(), area->getAreaSize());
    ASSERT_NE(area->getPageTear(), nullptr);
    EXPECT_FALSE(area->getPageTear()->isVisible());
    EXPECT_EQ(area->getParent(), nullptr) << "a gameboard screen takes it when it is shown";

    // The shared area goes with the application, so get() is null again and the pointer above is
    // not used any more.
    CSMBridgeAppToGame::deallocGameApplication();
    EXPECT_EQ(SharedDrawingArea::get(), nullptr);
}

TEST_F(StartUpTest, SurvivesAContextLossInTheMiddleOfLoadingAndAfterStarting)
{
    int foreground = 0;
    // The counter's address identifies the observer, and the same address removes it at the end of
    // the test. That removal matters because the callback refers to a local variable.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(&foreground, engine::kEventComeToForeground,
                                                                        [&foreground](void*) { ++foreground; });
    answerMatch("m100");
    createSurface(320, 480);
    // One frame puts the loss in the middle of loading; the start must still complete afterwards.
    frames(1);
    loseAndRestoreContext();
    // Each restored context announces the return to the foreground exactly once, so the count is 1
    // here and 2 after the second loss.
    EXPECT_EQ(foreground, 1);
    ASSERT_TRUE(runUntilStarted());

    CSMBridgeAppToGame::setGameURL("unknown");
    CSMBridgeAppToGame::gameWillAppear();
    frames(2);
    // Taken after the screen has been drawn, as the reference for the picture after the loss. The
    // two are compared byte for byte, with no tolerance.
    const engine::Image before = window();
    loseAndRestoreContext();
    frames(2);
    const engine::Image after = window();
    EXPECT_EQ(foreground, 2);
    EXPECT_EQ(before.getData(), after.getData()) << "the background is drawn again from reloaded textures";
    // Equality alone would also hold for two black pictures, so one pixel is checked for colour.
    EXPECT_NE(pixelAt(after, 5, 5).r, 0) << "not a black window";

    CSMBridgeAppToGame::setGameURL("match/m100");
    CSMBridgeAppToGame::gameWillAppear();
    // Checked without running a frame: once the game has started, gameWillAppear() routes the URL
    // during the call itself.
    EXPECT_EQ(gameboard()->getState(), GameboardModel::STATE_MATCH_WORD_SELECT);
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&foreground);
}

TEST_F(StartUpTest, ShutsDownWithDeallocAndStartsAgain)
{
    answerMatch("m200");
    createSurface(320, 480);
    ASSERT_TRUE(runUntilStarted());
    CSMBridgeAppToGame::deallocGameApplication();
    EXPECT_EQ(GameApplication::sharedGameApplication(), nullptr);
    EXPECT_EQ(GameView::existingView(), nullptr);
    EXPECT_EQ(ScreenManager::existingManager(), nullptr);
    // A late host answer finds nothing to call.
    EXPECT_FALSE(host.respond("showConfirmation", "{}"));
    // Frames may still be drawn while there is no application, and they must do no harm.
    frames(2);

    // The host's renderer makes its surface again: a new application runs from the start.
    CSMBridgeAppToGame::setGameURL("match/m200");
    engine::SurfaceRenderer::shared().surfaceCreated(width, height);
    // The new application is still loading at this point, so the URL waits once more and is routed
    // during runUntilStarted().
    CSMBridgeAppToGame::gameWillAppear();
    ASSERT_NE(GameApplication::sharedGameApplication(), nullptr);
    ASSERT_TRUE(runUntilStarted());
    // The first run had no URL and asked for no match, so this one call comes from the second
    // start.
    EXPECT_EQ(host.count("getMatchData"), 1u);
    EXPECT_EQ(gameboard()->getState(), GameboardModel::STATE_MATCH_GUESS);
}

} // namespace

namespace {

TEST_F(StartUpTest, StartsWithoutArtAndLeavesTheBackgroundEmpty)
{
    // No atlas can be found: every frame is missing, the tiling and the gradient are skipped.
    engine::FileUtils::sharedFileUtils()->setSearchPaths({"/nonexistent/"});
    // The search paths are replaced before the surface exists, since loading begins with it.
    createSurface(320, 480);
    ASSERT_TRUE(runUntilStarted());
    EXPECT_EQ(GameView::sharedView()->getBackgroundNode()->getChildrenCount(), 0u);
    // With no frame to measure, the height stays 0 instead of the 44 points read from the real
    // atlas.
    EXPECT_FLOAT_EQ(ViewMetrics::topBarHeight, 0);
    CSMBridgeAppToGame::setGameURL("create");
    CSMBridgeAppToGame::gameWillAppear();
    // Routing does not depend on the art: the gameboard still reaches free drawing.
    EXPECT_EQ(gameboard()->getState(), GameboardModel::STATE_FREE_DRAW);
}

TEST_F(StartUpTest, PlatformEventsFollowTheDirectorsPausedFlag)
{
    createSurface(320, 480);
    ASSERT_TRUE(runUntilStarted());
    GameApplication* application = GameApplication::sharedGameApplication();
    engine::Director* director = engine::Director::sharedDirector();
    // The rows are one sequence, not separate cases: each pausedBefore is the pausedAfter of the
    // row above, so a new row must fit between its neighbours. The "again" rows show that a
    // repeated event sets the state and does not toggle it. In every row the director animates
    // exactly when it is not paused.
    const struct {
        const char* event;
        void (GameApplication::*hook)();
        bool pausedBefore;
        bool pausedAfter;
        bool animatingAfter;
    } cases[] = {
        {"enter background", &GameApplication::applicationDidEnterBackground, false, true, false},
        {"enter background again", &GameApplication::applicationDidEnterBackground, true, true, false},
        {"enter foreground", &GameApplication::applicationWillEnterForeground, true, false, true},
        {"enter foreground again", &GameApplication::applicationWillEnterForeground, false, false, true},
        {"resign active", &GameApplication::applicationWillResignActive, false, true, false},
        {"become active", &GameApplication::applicationDidBecomeActive, true, false, true},
        {"removed from view", &GameApplication::applicationRemovedFromView, false, true, false},
        {"removed from view again", &GameApplication::applicationRemovedFromView, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // An ASSERT, because a row that starts from the wrong state would make the results of all
        // later rows meaningless.
        ASSERT_EQ(director->isPaused(), c.pausedBefore);
        (application->*c.hook)();
        EXPECT_EQ(director->isPaused(), c.pausedAfter);
        EXPECT_EQ(director->isAnimating(), c.animatingAfter);
    }
    // Leaving the view shows the blank screen.
    AbstractScreen* blank = ScreenManager::sharedManager()->getCreatedScreen(ScreenID::BLANK);
    // Without this check the comparison below could pass with null on both sides.
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(ScreenManager::sharedManager()->getNavController()->getCurrentNode(), blank);
}

} // namespace

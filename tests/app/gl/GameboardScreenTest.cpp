// The gameboard screen base in the started game: the one drawing area moving between screens,
// the blocker, the information view, the navigation bar's touches and back key, and the
// hand-back on a track that cannot be played.

#include "GameShellTest.h"

#include "app/ScreenManager.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/GameboardTestDoubles.h"
#include "model/Model.h"
#include "model/ViewMetrics.h"
#include "screens/AbstractGameboardInfoView.h"
#include "screens/AbstractGameboardScreen.h"
#include "screens/DrawingArea.h"
#include "screens/GameboardNavBar.h"
#include "screens/SharedDrawingArea.h"
#include "ui/BlockerNode.h"
#include "ui/UIControlButton.h"

#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SurfaceRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;

// A plain information view with fixed texts, set below the top bar, which gives the probe screen
// something to show in showGameInfo.
class ProbeInfoView : public AbstractGameboardInfoView {
public:
    static ProbeInfoView* create() { return engine::createAutoreleased<ProbeInfoView>(); }
    bool init() override
    {
        if (!initWithOffsetY(ViewMetrics::topBarHeight)) {
            return false;
        }
        setTexts("Draw", "something");
        return true;
    }
};

// A gameboard screen with the base's behaviour, its canvas a given share of the window.
class ProbeScreen : public AbstractGameboardScreen {
public:
    // The canvas height as a part of the window height. The screen factory takes no arguments, so
    // init reads it from here, and it must be set before the screen is made.
    static float share;
    static AbstractScreen* make() { return engine::createAutoreleased<ProbeScreen>(); }
    bool init() override
    {
        if (!AbstractGameboardScreen::init()) {
            return false;
        }
        const engine::Size window = ViewMetrics::_size;
        // Rounded down to whole points: in a window 480 high, a share of 0.5 gives 240 and 0.7
        // gives 336.
        drawingAreaSize = engine::Size(window.width, std::floor(window.height * share));
        // y counts up from the bottom, so this puts the canvas's top edge right under the top bar.
        drawingAreaPosition = engine::Vec2(0, window.height - drawingAreaSize.height - ViewMetrics::topBarHeight);
        overlay->addChild(navBar.get(), kZNavBar);
        return true;
    }
    // Runs at each appearance, after the base's own part: gives the screen a new information view
    // and takes the model's current controller if it is a TestController. With one of another
    // kind, getController() stays null.
    void screenWillAppear() override
    {
        AbstractGameboardScreen::screenWillAppear();
        setInfoView(ProbeInfoView::create());
        attachCurrentController<TestController>();
    }
    // Only notes that a drawing has ended and whether it was instant, so a test can check how
    // often and in what way it was called.
    void drawingComplete(bool instant) override { completions.push_back(instant); }
    AbstractGameboardController* getController() const { return controller; }
    std::vector<bool> completions;
};
float ProbeScreen::share = 0.5f;

constexpr auto kFirst = static_cast<ScreenID::ID>(90);
constexpr auto kSecond = static_cast<ScreenID::ID>(91);

// Adds two probe screens with different canvas heights to the started game, so that a move of the
// drawing area shows in its size, and records four notifications in posts.
class GameboardScreenTest : public GameShellTest {
protected:
    void SetUp() override
    {
        GameShellTest::SetUp();
        createSurface(320, 480);
        ASSERT_TRUE(runUntilStarted());
        ScreenManager* manager = ScreenManager::sharedManager();
        ProbeScreen::share = 0.5f;
        manager->registerScreen(kFirst, &ProbeScreen::make);
        manager->preloadScreen(kFirst);
        // The first screen was already made by its preload and keeps 0.5. With both preloads after
        // this line, the two screens would be the same height.
        ProbeScreen::share = 0.7f;
        manager->registerScreen(kSecond, &ProbeScreen::make);
        manager->preloadScreen(kSecond);
        for (const char* notification : {name::kQuitGame, name::kShowInfo, name::kTapToStart, name::kUnpause}) {
            engine::NotificationCenter::sharedNotificationCenter()->addObserver(
                this, notification, [this, notification](void*) { posts.push_back(notification); });
        }
    }
    void TearDown() override
    {
        // As the observers capture this, they are removed while the fixture is still whole.
        engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        GameShellTest::TearDown();
    }

    // Shows a screen and runs 30 frames, half a second, so that a transition can finish before the
    // test looks. The cast is unchecked, so the id must be that of a probe screen.
    ProbeScreen* show(ScreenID::ID id, bool transition)
    {
        ScreenManager::sharedManager()->setScreen(id, transition);
        frames(30);
        return static_cast<ProbeScreen*>(ScreenManager::sharedManager()->getCreatedScreen(id));
    }
    // A tap at a point of the window in points, y up, through the renderer's touch entry.
    void tap(engine::Vec2 at)
    {
        engine::SurfaceRenderer& renderer = engine::SurfaceRenderer::shared();
        // The renderer takes y downwards from the top, so it is turned over: in a window 480 high,
        // a point at 200 is sent as 280.
        renderer.touchBegan(1, at.x, float(height) - at.y);
        renderer.touchEnded(1, at.x, float(height) - at.y);
        frames(1);
    }
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        // A bounding box is in the parent's coordinates, so the parent converts it to the
        // window's. The node must have a parent.
        const engine::Rect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }

    std::vector<std::string> posts;
};

// Both screens use one and the same area, so showing one has to take it from the other. Its
// parent, its size and each screen's own pointer are checked after each move.
TEST_F(GameboardScreenTest, TheDrawingAreaMovesIntoTheShownScreenWithItsSizeAndPlace)
{
    DrawingArea* area = SharedDrawingArea::get();
    ASSERT_NE(area, nullptr);
    ProbeScreen* first = show(kFirst, false);
    EXPECT_EQ(area->getParent(), first->getDrawingAreaContainer());
    EXPECT_EQ(first->getDrawingArea(), area);
    EXPECT_EQ(area->getContentSize().height, 240.0f);
    EXPECT_EQ(area->getPosition().y, 480 - 240 - ViewMetrics::topBarHeight);
    // The blocker is attached only while interaction is blocked.
    EXPECT_EQ(first->getBlocker()->getParent(), nullptr);

    ProbeScreen* second = show(kSecond, true);
    EXPECT_EQ(area->getParent(), second->getDrawingAreaContainer());
    EXPECT_EQ(area->getContentSize().height, 336.0f);
    // The screen that lost the area must also let go of its pointer, or it could go on changing a
    // canvas that now belongs to the other.
    EXPECT_EQ(first->getDrawingArea(), nullptr);
    EXPECT_EQ(second->getDrawingArea(), area);

    // Shown again, the same screen takes the area back from the other.
    show(kFirst, true);
    EXPECT_EQ(area->getParent(), first->getDrawingAreaContainer());
    EXPECT_EQ(area->getContentSize().height, 240.0f);
}

TEST_F(GameboardScreenTest, TheBlockerStaysOnTopAndStopsTheBarsUntilUnblocked)
{
    ProbeScreen* screen = show(kFirst, false);
    // The point is worked out once and tapped both before and after unblocking, so the blocker is
    // the only difference between the two taps.
    const engine::Vec2 back = centreOf(screen->getShownNavBar()->getBackButton());
    screen->blockInteraction(true);
    // The information view is added after the blocker, which must still end up as the overlay's
    // last child.
    screen->showGameInfo();
    ASSERT_EQ(screen->getBlocker()->getParent(), screen->getOverlay());
    EXPECT_TRUE(screen->getBlocker()->isBackgroundVisible());
    EXPECT_EQ(screen->getOverlay()->getChildren().back().get(), screen->getBlocker());
    tap(back);
    EXPECT_TRUE(posts.empty());

    screen->unblockInteraction();
    EXPECT_EQ(screen->getBlocker()->getParent(), nullptr);
    tap(back);
    EXPECT_EQ(posts, std::vector<std::string>{name::kQuitGame});
}

TEST_F(GameboardScreenTest, TheInfoViewShowsOnceAndATapAfterAppearingClosesIt)
{
    ProbeScreen* screen = show(kFirst, false);
    screen->showGameInfo();
    screen->showGameInfo();
    int infoViews = 0;
    // Counts by tag over all children, because getChildByTag gives back one child and would hide a
    // second view.
    for (const auto& child : screen->getOverlay()->getChildren()) {
        infoViews += child->getTag() == AbstractGameboardScreen::kInfoViewTag;
    }
    EXPECT_EQ(infoViews, 1);
    tap(engine::Vec2(160, 200));
    // The order matters here: the tap is reported before the clock is released.
    EXPECT_EQ(posts, (std::vector<std::string>{name::kTapToStart, name::kUnpause}));
    EXPECT_EQ(screen->getOverlay()->getChildByTag(AbstractGameboardScreen::kInfoViewTag), nullptr);
}

TEST_F(GameboardScreenTest, TheBarsBackKeyAndInfoAreaPostTheirNotificationsOnlyOnTheShownScreen)
{
    ProbeScreen* first = show(kFirst, false);
    // No clock runs on this screen, so the back key asks to leave, just as the bar's back button
    // does.
    EXPECT_TRUE(engine::SurfaceRenderer::shared().backKey());
    tap(centreOf(first->getShownNavBar()->getInfoArea()));
    EXPECT_EQ(posts, (std::vector<std::string>{name::kQuitGame, name::kShowInfo}));
    EXPECT_FALSE(first->getShownNavBar()->getRecycleButton()->isVisible());

    show(kSecond, true);
    posts.clear();
    EXPECT_TRUE(engine::SurfaceRenderer::shared().backKey());
    // Both screens have a bar of their own, so exactly one post shows that the hidden screen's bar
    // kept quiet.
    EXPECT_EQ(posts, std::vector<std::string>{name::kQuitGame});
}

// Plays a batch holding a drawing error through a running mode, with a shell between the model and
// the real one that sees the moment of the hand-back.
TEST_F(GameboardScreenTest, AnUnplayableTrackEndsTheRunningModeBeforeHandingThePlayerBack)
{
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    ASSERT_NE(model, nullptr);
    // Remembers whether the mode was still running when the player was handed back.
    class WatchingShell : public IGameboardShell {
    public:
        void setScreen(int screenId, bool transition) override { inner->setScreen(screenId, transition); }
        void returnToNativeMenu() override
        {
            // The state is noted before the call is passed on, so nothing done by the real shell
            // can change what is recorded.
            activeAtReturn.push_back(watched->isActive());
            inner->returnToNativeMenu();
        }
        void returnToNativeAndSubmitAndShareMove(const std::string& matchId, const std::vector<unsigned char>& track,
                                                 const std::string& imagePath, const std::string& moveJson,
                                                 const std::string& gameDataJson, const std::string& shareJson,
                                                 bool flag) override
        {
            inner->returnToNativeAndSubmitAndShareMove(matchId, track, imagePath, moveJson, gameDataJson, shareJson,
                                                       flag);
        }
        void returnToNativeAndShareMedia(const std::string& title, const std::string& mediaKind,
                                         const std::vector<unsigned char>& track, const std::string& imagePath,
                                         const std::string& shareJson) override
        {
            inner->returnToNativeAndShareMedia(title, mediaKind, track, imagePath, shareJson);
        }
        void returnToNativeAndShowInterstitial(const std::string& reason) override
        {
            inner->returnToNativeAndShowInterstitial(reason);
        }
        // Both pointers must be set before the model is given this shell, since its methods use
        // them without a check.
        IGameboardShell* inner = nullptr;
        AbstractGameboardController* watched = nullptr;
        std::vector<bool> activeAtReturn;
    } shell;
    engine::RefPtr<TestController> running = engine::makeRef<TestController>(kFirst);
    shell.inner = model->getShell();
    shell.watched = running.get();
    model->setShell(&shell);
    // The controller is put in its slot before the state is entered, so the model finds it there
    // when it starts the mode.
    model->setController(GameboardModel::STATE_MATCH_GUESS, running);
    model->setState(GameboardModel::STATE_MATCH_GUESS, false);
    frames(30);
    ProbeScreen* screen = static_cast<ProbeScreen*>(ScreenManager::sharedManager()->getCreatedScreen(kFirst));
    ASSERT_EQ(running->getView(), screen);
    // Start-up and the screen change have already made calls, so the counts below would include
    // them without this.
    host.clearCalls();

    std::vector<std::shared_ptr<DrawingCommand>> batch;
    // The order is the point of the test: the error comes after the end of the drawing, and a
    // Trash still waits behind it.
    for (int type : {DrawingCommandType::SET_SIZE, DrawingCommandType::END_OF_DRAWING, DrawingCommandType::DRAWING_ERROR,
                     DrawingCommandType::TRASH}) {
        batch.push_back(std::make_shared<DrawingCommand>(type));
        batch.back()->width = 320;
        batch.back()->height = 240;
    }
    screen->processRemoteDrawingCommands(batch, false);
    frames(5);
    // The real shell goes back before the first ASSERT, which leaves the test when it fails. The
    // model would otherwise keep a pointer to a local that no longer exists.
    model->setShell(shell.inner);

    const RecordedCall* confirmation = host.last("showConfirmation");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->arguments,
              (std::vector<std::string>{"true", "Drawing cannot be played. Drawing version ", "OK", "Really OK"}));
    // A single false says two things: the player was handed back once, and by then the mode was no
    // longer active.
    EXPECT_EQ(shell.activeAtReturn, std::vector<bool>{false});
    EXPECT_EQ(running->ends, 1);
    EXPECT_EQ(host.count("returnToMenu"), 1u);
    EXPECT_EQ(screen->completions, std::vector<bool>{false});
    // The Trash after the error never started the page tear.
    EXPECT_EQ(host.count("playSound"), 0u);
    EXPECT_FALSE(SharedDrawingArea::get()->getIsTearRunning());
}

// Two modes show the same screen in turn, first with a controller it cannot take and then with its
// own kind. The link between screen and controller is checked from both ends.
TEST_F(GameboardScreenTest, AScreenShowsOnlyAControllerOfItsOwnKind)
{
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    // A mode's controller that is not the kind the probe screen shows.
    class OtherController : public AbstractGameboardController {
    public:
        void start(bool transition) override
        {
            AbstractGameboardController::start(transition);
            // Asks for the probe screen itself, so the screen does appear while this controller is
            // the current one.
            showScreen(kFirst, transition);
        }
    };
    engine::RefPtr<OtherController> other = engine::makeRef<OtherController>();
    model->setController(GameboardModel::STATE_MATCH_PLAYBACK, other);
    model->setState(GameboardModel::STATE_MATCH_PLAYBACK, false);
    frames(30);
    auto* screen = static_cast<ProbeScreen*>(ScreenManager::sharedManager()->getCreatedScreen(kFirst));
    // Makes sure that the mode really started. The null pointers below then come from the
    // controller's kind and not from a missing controller.
    ASSERT_EQ(model->getCurrentController(), other.get());
    EXPECT_EQ(screen->getController(), nullptr);
    EXPECT_EQ(other->getView(), nullptr);

    engine::RefPtr<TestController> own = engine::makeRef<TestController>(kFirst);
    model->setController(GameboardModel::STATE_MATCH_GUESS, own);
    model->setState(GameboardModel::STATE_MATCH_GUESS, false);
    frames(30);
    EXPECT_EQ(screen->getController(), own.get());
    EXPECT_EQ(own->getView(), screen);
    // Leaving the screen leaves the controller without a view.
    show(kSecond, true);
    // The mode has not changed, so the second probe screen takes the same controller when it
    // appears, and the view moves over to it.
    EXPECT_EQ(own->getView(), static_cast<ProbeScreen*>(ScreenManager::sharedManager()->getCreatedScreen(kSecond)));
    // Changing the mode is what finally parts the two: the controller that is now current is not a
    // TestController, so no screen holds on to the old one.
    model->setState(GameboardModel::STATE_MATCH_PLAYBACK, false);
    frames(30);
    EXPECT_EQ(own->getView(), nullptr);
}

} // namespace

// The routes and the panel that exist only in debug builds (the sanitizer build is one).
#ifdef QUILL_DEBUG_ROUTES

#include "AppTest.h"

#include "app/BlankScreen.h"
#include "app/BridgeTestPanel.h"
#include "app/GameApplication.h"
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"
#include "ui/NavigationController.h"
#include "ui/UIControl.h"

#include "platform/engine/Scene.h"

#include <string>
#include <vector>

namespace {

// Assembles the application and a scene by hand, without starting a game view, and registers the
// blank screen and the panel. The tests drive it by URL through route() and then look at the
// panel, the shared model and the recorded host calls.
class DebugRoutesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        application = std::make_unique<GameApplication>();
        ScreenManager* screens = ScreenManager::sharedManager();
        screens->registerScreen(ScreenID::BLANK, &BlankScreen::create);
        screens->registerScreen(ScreenID::BRIDGE_TEST, &BridgeTestPanel::create);
        scene = engine::Scene::create();
        scene->addChild(screens->getNavController()->getRootNode());
        director().runWithScene(scene.get());
        frames(1);
    }
    void TearDown() override
    {
        // The test's hold on the scene is dropped before the application goes, and both before the
        // base class destroys the director.
        scene.reset();
        application.reset();
        AppTest::TearDown();
    }

    BridgeTestPanel* panel()
    {
        // The static cast is unchecked and relies on the registration in SetUp tying BRIDGE_TEST
        // to BridgeTestPanel. The rebuild test asserts that the result is not null before using
        // it.
        return static_cast<BridgeTestPanel*>(ScreenManager::sharedManager()->getCreatedScreen(ScreenID::BRIDGE_TEST));
    }
    // The panel's buttons, in the order shown.
    std::vector<UIControl*> buttons()
    {
        // Needs an existing panel, so route("debug") has to come first. Menu children that are not
        // controls are skipped, so the indexes used by the tests count controls alone.
        std::vector<UIControl*> found;
        for (const auto& child : panel()->getMenu()->getChildren()) {
            if (auto* button = dynamic_cast<UIControl*>(child.get())) {
                found.push_back(button);
            }
        }
        return found;
    }
    void route(const std::string& url)
    {
        GameController::sharedController()->processGameURL(url);
        frames(1);
    }

    std::unique_ptr<GameApplication> application;
    engine::RefPtr<engine::Scene> scene;
};

TEST_F(DebugRoutesTest, BridgeTestPanelRebuildsItsNineButtonsOnEveryEntry)
{
    // The second pass enters the panel again: buttons added without clearing the old ones would
    // make 18 instead of 9.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        route("debug");
        ASSERT_NE(panel(), nullptr);
        ASSERT_EQ(buttons().size(), BridgeTestPanel::buttonTitles().size());
        EXPECT_EQ(BridgeTestPanel::buttonTitles().size(), 9u);
        // Drops whatever the route itself recorded, so that the exact comparison below sees the
        // button's call alone.
        host.clearCalls();
        buttons()[4]->sendActionsForControlEvents(kControlEventTouchUpInside);
        EXPECT_EQ(host.operations(), std::vector<std::string>{"notifyGameInitialized"});
        route("unknown");
        EXPECT_EQ(panel()->getMenu()->getChildrenCount(), 0u) << "leaving the stage empties the panel";
    }
}

TEST_F(DebugRoutesTest, PanelButtonsCallTheHost)
{
    route("debug");
    host.clearCalls();
    buttons()[0]->sendActionsForControlEvents(kControlEventTouchUpInside);
    ASSERT_EQ(host.count("getUserData"), 1u);
    EXPECT_EQ(host.last("getUserData")->arguments, std::vector<std::string>{"123"});
    buttons()[8]->sendActionsForControlEvents(kControlEventTouchUpInside);
    // Checked before the next press, which sets the state again; the different value here makes
    // sure the later check sees a change.
    EXPECT_EQ(Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD)->getState(),
              GameboardModel::STATE_MATCH_WORD_SELECT);
    // A getTrack that fails (no such track) leaves the track empty and still sets the state.
    buttons()[2]->sendActionsForControlEvents(kControlEventTouchUpInside);
    EXPECT_EQ(host.count("getTrack"), 1u);
    EXPECT_EQ(Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD)->getState(),
              GameboardModel::STATE_MATCH_GUESS);
}

TEST_F(DebugRoutesTest, AndroidTestSendsTheOpenGLDescription)
{
    route("androidtest");
    EXPECT_EQ(Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD)->getState(),
              GameboardModel::STATE_FEED_PLAYBACK);
    // Asserted rather than expected, because the next line dereferences the recorded call.
    ASSERT_EQ(host.count("sendHardwareInfo"), 1u);
    const std::string info = host.last("sendHardwareInfo")->arguments[0];
    // With position 0, rfind can match at the very start alone. The headings are compared, not the
    // values under them, which depend on the GL driver.
    EXPECT_EQ(info.rfind("Vendor:\n", 0), 0u);
    EXPECT_NE(info.find("\n\nExtensions:\n"), std::string::npos);
}

} // namespace

#endif

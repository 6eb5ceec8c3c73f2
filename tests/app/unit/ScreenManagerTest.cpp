/*
 * Checks how ScreenManager makes screens through registered factories, keeps them by number and
 * shows them through the navigation controller. JournalScreen writes its appear, disappear and
 * delete events to a shared journal, which the tests clear just before the step they look at. A
 * number is resolved once: its screen, or the lack of one, is then kept, whatever is registered
 * later. Screens are reference counted, so the manager gives up its own reference and leaves
 * deletion to the last owner.
 */
#include "AppTest.h"

#include "app/ScreenManager.h"
#include "screens/AbstractScreen.h"
#include "ui/NavigationController.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Scene.h"

#include <string>
#include <vector>

namespace {

// A static and not a fixture member, because the screens' destructors also write to it and have no
// link to the fixture. It carries over between tests, so SetUp has to clear it.
std::vector<std::string>& journal()
{
    static std::vector<std::string> events;
    return events;
}

class JournalScreen : public AbstractScreen {
public:
    // The new screen's first reference belongs to the autorelease pool, so whoever wants to keep
    // the screen past the next drain must retain it.
    static AbstractScreen* create() { return engine::createAutoreleased<JournalScreen>(); }
    ~JournalScreen() override { journal().push_back("deleted"); }
    void screenWillAppear() override { journal().push_back("willAppear"); }
    void screenDidAppear() override { journal().push_back("didAppear"); }
    void screenWillDisappear() override { journal().push_back("willDisappear"); }
    void screenDidDisappear() override { journal().push_back("didDisappear"); }
};

// Stands for a factory that is registered but fails, as opposed to a number with no factory at
// all.
AbstractScreen* noScreen()
{
    return nullptr;
}

class ScreenManagerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        journal().clear();
        screens = ScreenManager::sharedManager();
        screens->registerScreen(ScreenID::BLANK, &JournalScreen::create);
        screens->registerScreen(ScreenID::WORD_SELECT, &JournalScreen::create);
        screens->registerScreen(ScreenID::GAMEBOARD_DRAWING, &noScreen);
    }
    void TearDown() override
    {
        // Also runs after the test that has already destroyed the manager, so destroy must bear
        // being called twice.
        ScreenManager::destroy();
        AppTest::TearDown();
    }
    ScreenManager* screens = nullptr;
};

TEST_F(ScreenManagerTest, ShowsTheSameScreenObjectEachTimeItsNumberIsAskedFor)
{
    AbstractScreen* blank = screens->setScreen(ScreenID::BLANK, false);
    ASSERT_NE(blank, nullptr);
    AbstractScreen* words = screens->setScreen(ScreenID::WORD_SELECT, false);
    EXPECT_NE(words, blank);
    EXPECT_EQ(screens->setScreen(ScreenID::BLANK, false), blank);
    EXPECT_EQ(screens->getNavController()->getCurrentNode(), blank);
    // setScreen replaces what is shown and does not stack, so three calls leave one node;
    // pushScreen is the one that adds to the stack.
    EXPECT_EQ(screens->getNavController()->getNodeCount(), 1u);
}

TEST_F(ScreenManagerTest, AskingForTheShownScreenOnlyTellsItToAppearAgain)
{
    screens->setScreen(ScreenID::BLANK, false);
    journal().clear();
    // Asks for animation, yet no slide and no disappear events follow, because the screen is
    // already the current one.
    screens->setScreen(ScreenID::BLANK, true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"willAppear", "didAppear"}));

    // Also when it was pushed over another: the stack below stays.
    screens->pushScreen(ScreenID::WORD_SELECT, false);
    ASSERT_EQ(screens->getNavController()->getNodeCount(), 2u);
    journal().clear();
    screens->setScreen(ScreenID::WORD_SELECT, false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"willAppear", "didAppear"}));
    EXPECT_EQ(screens->getNavController()->getNodeCount(), 2u);
}

TEST_F(ScreenManagerTest, TheLastRequestWinsWhileASlideIsUnderWay)
{
    // The slide advances with the director's frames, so the navigation root has to be in a running
    // scene first.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screens->getNavController()->getRootNode());
    director().runWithScene(scene);
    frames(1);
    screens->setScreen(ScreenID::BLANK, false);
    AbstractScreen* words = screens->setScreen(ScreenID::WORD_SELECT, true);
    ASSERT_TRUE(screens->getNavController()->isInTransition());
    // Arrives during the slide, so it cannot be carried out at once. The next request names the
    // screen already sliding in and must cancel this one; otherwise the blank screen would come
    // back when the slide ends.
    screens->setScreen(ScreenID::BLANK, false);
    // Back to the screen sliding in: the request for the blank one is overtaken.
    screens->setScreen(ScreenID::WORD_SELECT, false);
    // Enough frames for the slide to end and for a request still waiting to take effect, which the
    // two checks below would reveal.
    frames(60);
    EXPECT_FALSE(screens->getNavController()->isInTransition());
    EXPECT_EQ(screens->getNavController()->getCurrentNode(), words);
}

TEST_F(ScreenManagerTest, ANumberWithoutAScreenChangesNothing)
{
    AbstractScreen* blank = screens->setScreen(ScreenID::BLANK, false);
    EXPECT_EQ(screens->setScreen(ScreenID::GAMEBOARD_DRAWING, false), nullptr) << "its factory gives none";
    // This failed request is what settles the number: the miss is remembered, so the registration
    // below comes too late for preloadScreen as well.
    EXPECT_EQ(screens->setScreen(ScreenID::GAMEBOARD_FEED, false), nullptr) << "no factory";
    // A factory registered after a number was asked for is never used.
    screens->registerScreen(ScreenID::GAMEBOARD_FEED, &JournalScreen::create);
    EXPECT_EQ(screens->preloadScreen(ScreenID::GAMEBOARD_FEED), nullptr);
    EXPECT_EQ(screens->getNavController()->getCurrentNode(), blank);
}

// The counterpart of the test above: nobody has asked for the number yet, so the new factory still
// counts. Once the screen is made, registering a factory that gives null does not take it away.
TEST_F(ScreenManagerTest, ALaterRegistrationReplacesTheFactoryUntilTheScreenIsMade)
{
    screens->registerScreen(ScreenID::GAMEBOARD_DRAWING, &JournalScreen::create);
    AbstractScreen* drawing = screens->setScreen(ScreenID::GAMEBOARD_DRAWING, false);
    ASSERT_NE(drawing, nullptr) << "the second factory replaced the one that gives none";
    screens->registerScreen(ScreenID::GAMEBOARD_DRAWING, &noScreen);
    EXPECT_EQ(screens->setScreen(ScreenID::GAMEBOARD_DRAWING, false), drawing);
}

TEST_F(ScreenManagerTest, ScreensAreReleasedNotDeleted)
{
    // One screen still in the autorelease pool and one the test holds: the manager's end must
    // leave both to their other owners (a delete here is a double free under AddressSanitizer).
    engine::RefPtr<AbstractScreen> held(screens->setScreen(ScreenID::BLANK, false));
    screens->preloadScreen(ScreenID::WORD_SELECT);
    journal().clear();
    ScreenManager::destroy();
    EXPECT_EQ(journal(), std::vector<std::string>{}) << "nothing deleted while others hold the screens";
    // The pool lets go of the new screens and of the navigation controller.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(journal(), std::vector<std::string>{"deleted"}) << "the preloaded screen had no other owner";
    // The manager and the pool have both let go, so one reference is left and the reset below
    // deletes the screen.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held.reset();
    EXPECT_EQ(journal(), (std::vector<std::string>{"deleted", "deleted"}));
}

} // namespace

/*
 * Runs the shared NavigationController through switches, slides, pushes and pops, and checks the
 * order of the screens' hooks, who is parented to the root, and the stack. The fixture puts the
 * controller's root into the scene. Its screens append their hooks to one shared journal, so a
 * single comparison covers the order across both screens of a switch. Time passes only through
 * frames(), and a slide needs one starting frame before its 0.3 seconds begin to count. Tests
 * often clear the journal after their preparation, so that only the switch under test is compared.
 */
#include "UITest.h"
#include "support/LogCapture.h"

#include "ui/INavigationNode.h"
#include "ui/NavigationController.h"

#include "platform/engine/Node.h"

#include <functional>
#include <string>
#include <vector>

using engine::Node;
using engine::RefPtr;

namespace {

// A screen that writes its hooks into a shared journal as "name.hook".
class JournalScreen : public Node, public INavigationNode {
public:
    // The screen keeps a plain pointer to the journal, so the vector has to outlive every hook
    // call.
    static JournalScreen* create(const std::string& name, std::vector<std::string>& journal)
    {
        JournalScreen* screen = engine::createAutoreleased<JournalScreen>();
        screen->name = name;
        screen->journal = &journal;
        return screen;
    }
    void screenWillAppear() override { note("willAppear"); }
    void screenDidAppear() override { note("didAppear"); }
    void screenWillDisappear() override { note("willDisappear"); }
    void screenDidDisappear() override { note("didDisappear"); }

    std::string name;
    std::vector<std::string>* journal = nullptr;

private:
    // The entry is written before the callback runs, so whatever a nested request causes is listed
    // after the hook that made it.
    void note(const char* hook)
    {
        journal->push_back(name + "." + hook);
        if (onHook) {
            onHook(hook);
        }
    }

public:
    // Called in the middle of the controller's switch with the bare hook name, such as
    // "willAppear", without the screen's name. Left empty, it is skipped.
    std::function<void(const std::string&)> onHook;
};

class NavigationControllerTest : public UITest {
protected:
    // The base goes first because the scene it provides is used right after.
    void SetUp() override
    {
        UITest::SetUp();
        nav = NavigationController::sharedNavigationController();
        scene->addChild(nav->getRootNode());
        a = JournalScreen::create("a", journal);
        b = JournalScreen::create("b", journal);
        c = JournalScreen::create("c", journal);
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        c.reset();
        nav.reset();
        UITest::TearDown();
    }
    // The first frame of an action shows its start; the clock of a slide runs from there.
    void startFrame() { frames(1, 0); }

    // Declared before the screens, so it is destroyed after the references to them, which matters
    // because they point into it.
    std::vector<std::string> journal;
    RefPtr<NavigationController> nav;
    RefPtr<JournalScreen> a, b, c;
};

TEST_F(NavigationControllerTest, RootCoversTheWindowAndIsShared)
{
    EXPECT_EQ(nav->getRootNode()->getContentSize(), engine::Size(320, 480));
    EXPECT_EQ(NavigationController::sharedNavigationController(), nav.get());
}

TEST_F(NavigationControllerTest, ImmediateSwitchCallsHooksInOrderAndKeepsOneChild)
{
    nav->setNode(a.get(), kNodeTransitionNone);
    nav->setNode(b.get(), kNodeTransitionNone);
    // Both "will" hooks come before both "did" hooks, the leaving screen first in each pair. The
    // first screen has no partner, so its two hooks stand alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.willAppear", "a.didAppear", "a.willDisappear",
                                                 "b.willAppear", "a.didDisappear", "b.didAppear"}));
    EXPECT_EQ(nav->getCurrentNode(), b.get());
    EXPECT_EQ(nav->getNodeCount(), 1u);
    ASSERT_EQ(nav->getRootNode()->getChildrenCount(), 1u);
    EXPECT_EQ(b->getParent(), nav->getRootNode());
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(nav->isInTransition());
}

// One direction of a slide. A newStartX of 1 with an oldEndX of -1 means the new screen starts at
// 320 and the old one leaves towards -320.
struct SlideCase {
    const char* name;
    int transition;
    float newStartX; // in window widths
    float oldEndX;
};

class NavigationSlideTest : public NavigationControllerTest,
                            public ::testing::WithParamInterface<SlideCase> {};

TEST_P(NavigationSlideTest, SlidesLinearlyOverThreeTenthsOfASecond)
{
    const SlideCase& slide = GetParam();
    const float w = 320;
    nav->setNode(a.get(), kNodeTransitionNone);
    journal.clear();
    nav->setNode(b.get(), slide.transition);
    // The "will" hooks have run by the time setNode returns, while the "did" hooks wait for the
    // end of the slide.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.willDisappear", "b.willAppear"}));
    EXPECT_TRUE(nav->isInTransition());
    // The new screen is at its starting edge before a single frame has run, so it cannot flash up
    // in its final place.
    EXPECT_FLOAT_EQ(b->getPosition().x, slide.newStartX * w);

    startFrame();
    // Half of 0.3 seconds. From the right, the new screen has come from 320 to 160 and the old one
    // has gone from 0 to -160.
    frames(1, 0.15f);
    EXPECT_FLOAT_EQ(b->getPosition().x, slide.newStartX * w / 2);
    EXPECT_FLOAT_EQ(a->getPosition().x, slide.oldEndX * w / 2);
    EXPECT_EQ(a->getParent(), nav->getRootNode());
    // Still only the two "will" entries: neither "did" hook may run while both screens are on
    // view.
    EXPECT_EQ(journal.size(), 2u);

    frames(1, 0.15f);
    EXPECT_EQ(b->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(nav->isInTransition());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear"}));
}

INSTANTIATE_TEST_SUITE_P(Transitions, NavigationSlideTest,
                         ::testing::Values(SlideCase{"FromRight", kNodeTransitionSlideFromRight, 1, -1},
                                           SlideCase{"FromLeft", kNodeTransitionSlideFromLeft, -1, 1}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

TEST_F(NavigationControllerTest, FirstNodeAppearsAtOnceEvenWithATransition)
{
    // There is no old screen to slide out, so the transition is dropped and both hooks run within
    // the call.
    nav->setNode(a.get(), kNodeTransitionSlideFromRight);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.willAppear", "a.didAppear"}));
    EXPECT_EQ(a->getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(nav->isInTransition());
}

TEST_F(NavigationControllerTest, AskingForTheCurrentNodeOnlyAppearsItAgain)
{
    nav->setNode(a.get(), kNodeTransitionNone);
    journal.clear();
    // The slide is ignored for a screen that is already current. It gets no disappear hooks and
    // keeps its parent.
    nav->setNode(a.get(), kNodeTransitionSlideFromRight);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.willAppear", "a.didAppear"}));
    EXPECT_EQ(a->getParent(), nav->getRootNode());
    EXPECT_FALSE(nav->isInTransition());
}

// Only one waiting request is kept, and a newer one replaces it.
TEST_F(NavigationControllerTest, LatestRequestDuringASlideIsCarriedOutAfterIt)
{
    nav->setNode(a.get(), kNodeTransitionNone);
    nav->setNode(b.get(), kNodeTransitionSlideFromRight);
    nav->setNode(a.get(), kNodeTransitionNone); // superseded
    nav->setNode(c.get(), kNodeTransitionNone);
    // The incoming screen counts as current from the start of the slide, not from its end.
    EXPECT_EQ(nav->getCurrentNode(), b.get());
    journal.clear();
    startFrame();
    frames(2, 0.15f);
    // There is no "a.willAppear", which shows that the replaced request was never begun. The
    // waiting switch starts only after "b.didAppear", so b's hooks stay paired.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.didDisappear", "b.didAppear", "b.willDisappear",
                                                 "c.willAppear", "b.didDisappear", "c.didAppear"}));
    EXPECT_EQ(nav->getCurrentNode(), c.get());
    EXPECT_EQ(nav->getNodeCount(), 1u);
    ASSERT_EQ(nav->getRootNode()->getChildrenCount(), 1u);
    EXPECT_EQ(c->getParent(), nav->getRootNode());
}

// The hook asks for c while setNode(b) is still running. If the request were served on the spot,
// c's hooks would fall between "b.willAppear" and "a.didDisappear".
TEST_F(NavigationControllerTest, RequestFromAnAppearHookWaitsForTheSwitchToFinish)
{
    nav->setNode(a.get(), kNodeTransitionNone);
    b->onHook = [this](const std::string& hook) {
        if (hook == "willAppear") {
            nav->setNode(c.get(), kNodeTransitionNone);
        }
    };
    journal.clear();
    nav->setNode(b.get(), kNodeTransitionNone);
    // Both switches finish inside the one setNode call, since neither slides and no frame is run.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear",
                                                 "b.willDisappear", "c.willAppear", "b.didDisappear", "c.didAppear"}));
    EXPECT_EQ(nav->getCurrentNode(), c.get());
}

TEST_F(NavigationControllerTest, PushAndPopWalkTheStack)
{
    nav->setNode(a.get(), kNodeTransitionNone);
    nav->pushNode(b.get(), false);
    EXPECT_EQ(nav->getNodeCount(), 2u);
    // A covered screen stays on the stack but leaves the root, so it has no parent while the count
    // is 2.
    EXPECT_EQ(a->getParent(), nullptr);
    nav->pushNode(a.get(), false); // already on the stack
    EXPECT_EQ(nav->getNodeCount(), 2u);

    journal.clear();
    nav->popNode(true);
    // Going back brings the earlier screen in from the left, one window width away.
    EXPECT_FLOAT_EQ(a->getPosition().x, -320);
    startFrame();
    frames(2, 0.15f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"}));
    EXPECT_EQ(nav->getCurrentNode(), a.get());

    journal.clear();
    nav->popNode(false); // one node left: nothing to go back to
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(nav->getCurrentNode(), a.get());
}

// Two screens are on the stack, so two removals are logged, with the counts left after each: 1,
// then 0.
TEST_F(NavigationControllerTest, SetNodeEmptiesTheStackAndLogsEachRemoval)
{
    nav->setNode(a.get(), kNodeTransitionNone);
    nav->pushNode(b.get(), false);
    LogCapture log;
    nav->setNode(c.get(), kNodeTransitionNone);
    EXPECT_EQ(log.count("CSMLOG", "Remove: nodeList->count(): 1"), 1u);
    EXPECT_EQ(log.count("CSMLOG", "Remove: nodeList->count(): 0"), 1u);
    EXPECT_EQ(nav->getNodeCount(), 1u);
    EXPECT_EQ(nav->getCurrentNode(), c.get());
}

// Stopping the actions of both screens must not lose the end of the slide, or the controller would
// stay in transition.
TEST_F(NavigationControllerTest, ScreenStoppingItsActionsCannotStallTheSwitch)
{
    nav->setNode(a.get(), kNodeTransitionNone);
    nav->setNode(b.get(), kNodeTransitionSlideFromRight);
    a->stopAllActions();
    b->stopAllActions();
    startFrame();
    frames(2, 0.15f);
    EXPECT_FALSE(nav->isInTransition());
    EXPECT_EQ(b->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NavigationControllerTest, RootCleanedUpMidSlideEndsTheSwitchAndTakesRequestsAgain)
{
    nav->setNode(a.get(), kNodeTransitionNone);
    nav->setNode(b.get(), kNodeTransitionSlideFromRight);
    startFrame();
    frames(1, 0.15f);
    journal.clear();
    // The scene showing the screens goes (its cleanup reaches the root) before the slide ends.
    nav->getRootNode()->removeFromParentAndCleanup(true);
    EXPECT_FALSE(nav->isInTransition());
    // The journal was cleared in mid-slide, so these two entries come from the cleanup, which ends
    // the switch instead of leaving the hooks unpaired.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.didDisappear", "b.didAppear"}));
    EXPECT_EQ(b->getPosition(), engine::Vec2(0, 0));

    RefPtr<engine::Scene> next = engine::Scene::create();
    next->addChild(nav->getRootNode());
    engine::Director::sharedDirector()->replaceScene(next.get());
    // Lets the new scene take over before a slide is asked for, as the slide needs running frames.
    frames(1, 0);
    nav->pushNode(c.get(), true);
    // The first frame only shows the start, and the other two cover the 0.3 seconds.
    frames(3, 0.15f);
    EXPECT_EQ(nav->getCurrentNode(), c.get());
    EXPECT_FALSE(nav->isInTransition());
    EXPECT_EQ(c->getPosition(), engine::Vec2(0, 0));
}

TEST_F(NavigationControllerTest, RootOutsideTheSceneSwitchesAtOnceInsteadOfWaiting)
{
    // Outside the scene no frames reach the root, so a slide waiting for them would never end.
    nav->getRootNode()->removeFromParent();
    nav->setNode(a.get(), kNodeTransitionNone);
    journal.clear();
    nav->setNode(b.get(), kNodeTransitionSlideFromRight);
    EXPECT_FALSE(nav->isInTransition());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear"}));
    EXPECT_EQ(b->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(a->getParent(), nullptr);
    nav->pushNode(c.get(), true);
    EXPECT_EQ(nav->getCurrentNode(), c.get());
}

TEST_F(NavigationControllerTest, ReleasedControllerIsMadeAfreshOnNextUse)
{
    NavigationController* first = nav.get();
    first->getRootNode()->removeFromParent();
    nav.reset();
    // Drops references still pending in the pool, which could otherwise keep the old controller
    // alive.
    engine::AutoreleasePool::shared().drain();
    RefPtr<NavigationController> second(NavigationController::sharedNavigationController());
    EXPECT_EQ(second->getNodeCount(), 0u);
}

} // namespace

/*
 * Checks how UIControl turns touches into events and states, and how BlockerNode and TapAreas
 * decide who gets a touch. Simulated presses, moves and releases go to the control, which calls
 * its wired targets. An EventJournal among these records each event by name, so tests compare
 * whole sequences, order included. Gestures and refusals are tables of cases, each run in a fresh
 * scene. A touch that has begun must always reach an end, by a release or a cancel, and later
 * touches must find the control idle.
 */
#include "EventJournal.h"
#include "UITest.h"

#include "ui/BlockerNode.h"
#include "ui/TapAreas.h"
#include "ui/TouchPriority.h"
#include "ui/UIControl.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/Layer.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Touch.h"

#include <functional>
#include <string>
#include <vector>

using engine::RefPtr;
using engine::Vec2;

namespace {

class UIControlTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        control = UIControl::create();
        control->setContentSize(engine::Size(50, 40));
        control->setPosition(100, 100);
        scene->addChild(control.get());
        journal = engine::makeRef<EventJournal>();
        // With no mask given, the journal hears every event, so an unexpected one makes a
        // comparison fail too.
        journal->listenTo(control.get());
    }
    void TearDown() override
    {
        control.reset();
        journal.reset();
        UITest::TearDown();
    }

    RefPtr<UIControl> control;
    RefPtr<EventJournal> journal;
};

struct GestureCase {
    const char* name;
    // Cases are built before a fixture exists, so a gesture captures nothing and works through the
    // static functions of UITest.
    std::function<void()> gesture;
    std::vector<std::string> events;
};

class UIControlGestureTest : public UIControlTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(UIControlGestureTest, ReportsTheEventsOfTheGesture)
{
    GetParam().gesture();
    EXPECT_EQ(journal->events, GetParam().events);
    // However the gesture ended, the control must neither stay lit nor hold on to the touch.
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTracking());
}

// The control covers (100, 100) to (150, 140).
INSTANTIATE_TEST_SUITE_P(
    Gestures, UIControlGestureTest,
    ::testing::Values(
        GestureCase{"TapInside", [] { UITest::tap(110, 110); }, {"down", "upInside"}},
        GestureCase{"TapOnTheEdge", [] { UITest::tap(150, 140); }, {"down", "upInside"}},
        GestureCase{"TapOutside", [] { UITest::tap(99, 110); }, {}},
        GestureCase{"SlideOffAndLift",
                    [] {
                        UITest::press(110, 110);
                        // The move that leaves reports the drag first and the crossing second:
                        // "dragOutside", then "exit".
                        UITest::moveTo(200, 110);
                        UITest::release(200, 110);
                    },
                    {"down", "dragOutside", "exit", "upOutside"}},
        GestureCase{"SlideOffAndBack",
                    [] {
                        UITest::press(110, 110);
                        UITest::moveTo(120, 110);
                        UITest::moveTo(200, 110);
                        // Coming back follows the same rule, with "dragInside" before "enter", and
                        // the touch can then still end in "upInside".
                        UITest::moveTo(130, 120);
                        UITest::release(130, 120);
                    },
                    {"down", "dragInside", "dragOutside", "exit", "dragInside", "enter", "upInside"}},
        GestureCase{"Cancelled",
                    [] {
                        UITest::press(110, 110);
                        UITest::cancel(110, 110);
                    },
                    {"down", "cancel"}},
        GestureCase{"SecondFingerIsRefused",
                    [] {
                        UITest::press(110, 110, 1);
                        // The control follows one touch at a time. Finger 2 lands on it, but
                        // neither its press nor its release is reported, and finger 1 carries on
                        // undisturbed.
                        UITest::press(120, 110, 2);
                        UITest::release(120, 110, 2);
                        UITest::release(110, 110, 1);
                    },
                    {"down", "upInside"}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

TEST_F(UIControlTest, HighlightFollowsTheFinger)
{
    press(110, 110);
    EXPECT_TRUE(control->isHighlighted());
    EXPECT_EQ(control->getState(), ControlState::Highlighted);
    // Leaving the control only switches the highlight off. The touch is still followed, so
    // returning lights it again without a new press.
    moveTo(300, 300);
    EXPECT_FALSE(control->isHighlighted());
    moveTo(110, 110);
    EXPECT_TRUE(control->isHighlighted());
    release(110, 110);
    EXPECT_EQ(control->getState(), ControlState::Normal);
}

struct RefusalCase {
    const char* name;
    // Runs once both controls are in the scene and wired, so a case can change either one or take
    // the child out again.
    std::function<void(UIControl* control, engine::Node* parent)> setUp;
};

// Built on UITest directly, as its cases need a control inside another control rather than the
// single one of the other fixture.
class UIControlRefusalTest : public UITest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UIControlRefusalTest, TakesNoTouch)
{
    RefPtr<UIControl> parent = UIControl::create();
    RefPtr<UIControl> child = UIControl::create();
    // The child covers (0, 0) to (50, 40), so the tap at (10, 10) would press it if the case did
    // not prevent that. The parent has no size set here.
    child->setContentSize(engine::Size(50, 40));
    parent->addChild(child.get());
    scene->addChild(parent.get());
    RefPtr<EventJournal> journal = engine::makeRef<EventJournal>();
    journal->listenTo(child.get());
    GetParam().setUp(child.get(), parent.get());
    tap(10, 10);
    EXPECT_TRUE(journal->events.empty());
}

// Some cases change only the parent, because a control is also refused when something above it is
// hidden or disabled. The cast is sound because the test creates the parent as a UIControl.
INSTANTIATE_TEST_SUITE_P(
    States, UIControlRefusalTest,
    ::testing::Values(RefusalCase{"Disabled", [](UIControl* c, engine::Node*) { c->setEnabled(false); }},
                      RefusalCase{"Invisible", [](UIControl* c, engine::Node*) { c->setVisible(false); }},
                      RefusalCase{"InvisibleParent", [](UIControl*, engine::Node* p) { p->setVisible(false); }},
                      RefusalCase{"DisabledParentControl",
                                  [](UIControl*, engine::Node* p) { static_cast<UIControl*>(p)->setEnabled(false); }},
                      RefusalCase{"TouchOff", [](UIControl* c, engine::Node*) { c->setTouchEnabled(false); }},
                      RefusalCase{"NotInTheScene", [](UIControl* c, engine::Node*) { c->removeFromParent(); }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(UIControlTest, APartHiddenByAClipIsOutsideForTheWholeTouch)
{
    // The clip shows the left 30 points of the control, (100, 100) to (130, 140).
    RefPtr<engine::ClippingRectNode> clip = engine::ClippingRectNode::create(engine::Size(30, 480));
    clip->setPosition(100, 0);
    control->removeFromParent();
    // Positions are relative to the parent. With the clip at x = 100, the control stays where it
    // was on the screen.
    control->setPosition(0, 100);
    clip->addChild(control.get());
    scene->addChild(clip.get());

    // Within the control's own bounds, which end at 150, but beyond the clip's edge at 130.
    tap(140, 110); // hidden
    EXPECT_TRUE(journal->events.empty());
    press(110, 110);
    moveTo(140, 110);
    EXPECT_FALSE(control->isHighlighted());
    release(140, 110);
    press(110, 110);
    moveTo(140, 110);
    moveTo(120, 110);
    EXPECT_TRUE(control->isHighlighted());
    release(120, 110);
    // Crossing the clip's edge counts just like leaving the control: the first touch ends in
    // "upOutside", and the second comes back into the visible part and ends in "upInside".
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "dragOutside", "exit", "upOutside", "down",
                                                         "dragOutside", "exit", "dragInside", "enter", "upInside"}));
}

TEST_F(UIControlTest, DisablingDuringATouchCancelsIt)
{
    press(110, 110);
    control->setEnabled(false);
    // The touch ended with the cancel, so lifting the finger adds nothing.
    release(110, 110);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "cancel"}));
    EXPECT_EQ(control->getState(), ControlState::Disabled);
}

TEST_F(UIControlTest, WiringCanBeUndoneAndRedoneAndFromInsideAHandler)
{
    RefPtr<EventJournal> second = engine::makeRef<EventJournal>();
    second->listenTo(control.get(), kControlEventTouchUpInside);
    // Only the "down" event is unwired. The journal keeps the rest of its mask and so still hears
    // the release.
    control->removeTargetWithActionForControlEvents(journal.get(), controlHandler(&EventJournal::onEvent),
                                                    kControlEventTouchDown);
    tap(110, 110);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"upInside"}));
    EXPECT_EQ(second->events, (std::vector<std::string>{"upInside"}));
    EXPECT_EQ(second->lastSender, control.get());

    // The first handler unwires the second before its turn: the second is not called.
    control->removeAllTargets(journal.get());
    control->removeAllTargets(second.get());
    struct Unwirer : engine::Ref {
        UIControl* control = nullptr;
        EventJournal* other = nullptr;
        int calls = 0;
        void onUp(engine::Ref*, unsigned)
        {
            ++calls;
            // Changes the list of targets while the control is going through it.
            control->removeAllTargets(other);
        }
    };
    RefPtr<Unwirer> unwirer = engine::makeRef<Unwirer>();
    unwirer->control = control.get();
    unwirer->other = second.get();
    // Wired before the second journal, because targets are called in the order they were added and
    // this one has to run first.
    control->addTargetWithActionForControlEvents(unwirer.get(), controlHandler(&Unwirer::onUp), kControlEventTouchUpInside);
    second->listenTo(control.get(), kControlEventTouchUpInside);
    second->events.clear();
    tap(110, 110);
    EXPECT_EQ(unwirer->calls, 1);
    EXPECT_TRUE(second->events.empty());
}

TEST_F(UIControlTest, HandlerThatRemovesTheControlFromTheSceneIsSafe)
{
    struct Remover : engine::Ref {
        UIControl* control = nullptr;
        void onUp(engine::Ref*, unsigned) { control->removeFromParent(); }
    };
    RefPtr<Remover> remover = engine::makeRef<Remover>();
    remover->control = control.get();
    control->addTargetWithActionForControlEvents(remover.get(), controlHandler(&Remover::onUp), kControlEventTouchUpInside);
    // The handler then removes the last lasting reference in the middle of the event, so the
    // control has to stay alive until it has finished reporting.
    control.reset(); // only the scene holds it now
    tap(110, 110);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(UIControlTest, HoldFiresOnceAfterItsTimeUnlessTheTouchDrags)
{
    control->setHoldSeconds(0.5f);
    press(110, 110);
    // Starts the hold's clock without adding time to it.
    frames(1, 0);
    frames(1, 0.4f);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down"}));
    // 0.4 + 0.2 = 0.6 seconds passes the half second, and the hold fires. The 1.5 seconds after
    // that must not fire it again.
    frames(1, 0.2f);
    frames(3, 0.5f);
    release(110, 110);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "hold", "upInside"}));

    journal->events.clear();
    press(110, 110);
    // Moving by exactly the threshold is already a drag, which calls off the hold. The finger is
    // still on the control, so the release counts as inside.
    moveTo(110 + TouchGesture::kDefaultDragThreshold, 110);
    EXPECT_TRUE(control->getGesture().isDragging());
    frames(3, 0.5f);
    release(110, 110);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "dragInside", "upInside"}));
}

TEST_F(UIControlTest, DragThresholdSeparatesATapFromADrag)
{
    control->getGesture().setDragThreshold(8);
    press(110, 110);
    moveTo(115, 115); // 7.07 points away
    EXPECT_FALSE(control->getGesture().isDragging());
    // Eight points straight up, exactly the threshold set above.
    moveTo(110, 118);
    EXPECT_TRUE(control->getGesture().isDragging());
    moveTo(110, 110); // once a drag, always a drag
    EXPECT_TRUE(control->getGesture().isDragging());
    release(110, 110);
}

TEST_F(UIControlTest, CancelTrackingInASubtreeEndsTheTouchQuietly)
{
    RefPtr<engine::Node> holder = engine::Node::create();
    // The fixture's reference keeps the control alive between its two parents. The holder stands
    // at the origin, so the control stays in the same place on the screen.
    control->removeFromParentAndCleanup(false);
    holder->addChild(control.get());
    scene->addChild(holder.get());
    press(110, 110);
    // Reaches the control through its parent and cancels the touch once. The move and the release
    // after it find nothing to report to.
    UIControl::cancelTrackingInSubtree(holder.get());
    moveTo(120, 120);
    release(120, 120);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "cancel"}));
}

// A layer that claims every touch at its priority and notes that it did.
class ClaimingLayer : public engine::Layer {
public:
    static ClaimingLayer* create(int priority)
    {
        ClaimingLayer* layer = engine::createAutoreleased<ClaimingLayer>();
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Claims touches wherever they land, so a count that stays at 0 means something in front took
    // them.
    bool touchBegan(engine::Touch*) override
    {
        ++claimed;
        return true;
    }
    int claimed = 0;
};

// Smaller priorities are served first: here the control, then the blocker, then the canvas.
TEST_F(UIControlTest, BlockerShieldsLargerPrioritiesOnlyAndReportsATapOnIt)
{
    RefPtr<ClaimingLayer> canvas = ClaimingLayer::create(kTouchPriorityDrawingArea);
    scene->addChild(canvas.get());
    RefPtr<BlockerNode> blocker = BlockerNode::create(engine::color4B(0, 0, 0, 0), kTouchPriorityControlsBlocker);
    // Placed behind the canvas in drawing order, yet it still shields it, because the priority
    // decides who gets the touch.
    scene->addChild(blocker.get(), -1);
    int clicks = 0;
    // The callback refers to a local counter, so the observer has to be removed before the test
    // returns.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, kBlockerClickedNotification,
                                                                         [&clicks](void*) { ++clicks; });

    tap(110, 110); // the control is served first
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_EQ(clicks, 0);
    tap(10, 10); // the canvas is shielded
    EXPECT_EQ(canvas->claimed, 0);
    EXPECT_EQ(clicks, 1);
    press(10, 10);
    cancel(10, 10); // not a tap
    EXPECT_EQ(clicks, 1);

    // A hidden blocker neither shields nor reports: the same tap now reaches the canvas and the
    // click count stays at 1.
    blocker->setVisible(false);
    tap(10, 10);
    EXPECT_EQ(canvas->claimed, 1);
    EXPECT_EQ(clicks, 1);
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

TEST_F(UIControlTest, BlockerColourAndOpacityReachTheColourItShows)
{
    RefPtr<BlockerNode> blocker = BlockerNode::create(engine::color4B(10, 20, 30, 40), kTouchPriorityControlsBlocker);
    EXPECT_EQ(blocker->getContentSize(), engine::Size(320, 480));
    // Stops the test here if there is no child, since the next line takes the first one.
    ASSERT_EQ(blocker->getChildrenCount(), 1u);
    engine::Node* shown = blocker->getChildren()[0].get();
    EXPECT_EQ(shown->getDisplayedColor(), engine::color3B(10, 20, 30));
    EXPECT_EQ(shown->getDisplayedOpacity(), 40);
    // The new opacity replaces the 40 that came with the colour and is not multiplied by it.
    blocker->setOpacity(125);
    EXPECT_EQ(shown->getDisplayedOpacity(), 125);
    blocker->setContentSize(engine::Size(100, 50)); // over one page only
    EXPECT_EQ(shown->getContentSize(), engine::Size(100, 50));
}

TEST_F(UIControlTest, BlockerCoveringPartOfTheWindowLetsTouchesElsewherePass)
{
    // This priority comes before the control's own, unlike that of the controls blocker, so the
    // control under it gets no touch.
    RefPtr<BlockerNode> blocker = BlockerNode::create(engine::color4B(0, 0, 0, 0), kTouchPriorityScreenBlocker);
    blocker->setContentSize(engine::Size(50, 50));
    blocker->setPosition(100, 100); // exactly over the control
    scene->addChild(blocker.get());
    tap(110, 110);
    EXPECT_TRUE(journal->events.empty());
    blocker->setPosition(200, 200);
    tap(110, 110);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "upInside"}));
}

TEST(TapAreasTest, TouchCountsOnlyWhereItBeganAndEnded)
{
    TapAreas areas;
    areas.setArea(3, engine::Rect(0, 0, 10, 10));
    areas.setArea(5, engine::Rect(20, 0, 10, 10));
    // Areas 3 and 7 share x from 5 to 10. A touch at (5, 5) belongs to 3, while one at (12, 5)
    // lies in 7 alone.
    areas.setArea(7, engine::Rect(5, 0, 10, 10)); // under 3 where they overlap
    struct Case {
        Vec2 from, to;
        // What begin() returns for the first point and end() for the second. They agree only when
        // the touch ends in the area where it began.
        int began, counted;
    };
    const Case cases[] = {
        {{5, 5}, {6, 6}, 3, 3},
        {{5, 5}, {25, 5}, 3, TapAreas::kNone},   // slid into another area
        {{25, 5}, {25, 50}, 5, TapAreas::kNone}, // slid off
        {{12, 5}, {14, 5}, 7, 7},
        {{50, 50}, {5, 5}, TapAreas::kNone, TapAreas::kNone},
    };
    // One object serves all the cases, so each end() has to clear the active area or it would
    // carry over into the next. In the last case the touch ends inside area 3 but began nowhere,
    // so it does not count.
    for (const Case& c : cases) {
        EXPECT_EQ(areas.begin(c.from), c.began);
        EXPECT_EQ(areas.end(c.to), c.counted);
        EXPECT_EQ(areas.getActiveArea(), TapAreas::kNone);
    }
}

} // namespace

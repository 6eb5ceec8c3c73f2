/*
 * Tests the engine's actions by running them on nodes and stepping the director by hand with
 * chosen frame lengths. The fixture provides a running scene; the tests add nodes to it, start
 * actions, advance some frames and then read positions, scales, opacities or a log filled by
 * callbacks. An action's first frame only shows progress 0, so its time counts from the frame
 * after that, and the expected values depend on this extra step.
 */
#include "EngineTest.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Animate.h"
#include "platform/engine/FrameDisplay.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ActionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene.get());
        // A frame of length 0 lets the director take up the scene without advancing time, before
        // the tests add their nodes.
        director().mainLoop(0);
    }
    void TearDown() override
    {
        // The fixture gives up its reference before the base class tears down.
        scene.reset();
        EngineTest::TearDown();
    }
    // A running node; the first frame of an action shows progress 0.
    Node* addNode()
    {
        // The returned pointer owns nothing: the scene's child list keeps the node alive, so it is
        // valid only while the node stays in the scene.
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    RefPtr<Scene> scene;
};

// wrap puts the ease around a linear action, and closedForm gives the progress expected at time t
// from 0 to 1.
struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    std::function<double(double)> closedForm;
};

const double kPi = 3.14159265358979323846;

// The back curves leave the range 0 to 1: back in at t = 0.5 gives 0.25 * (1.35079 - 1.70158),
// about -0.088, so the node first moves backwards.
std::vector<EaseCase> easeCases()
{
    return {
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
        {"ease out rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2); },
         [](double t) { return std::sqrt(t); }},
        {"elastic out 0.3", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); },
         [](double t) {
             // The shift 0.075 is a quarter of the period 0.3. At t = 0.3 the sine is -1 and the
             // result is 1 - 1/8 = 0.875. The end is pinned because the formula gives about 1.0005
             // at t = 1, which over 1000 points would exceed the test's tolerance.
             return t == 0 || t == 1 ? t : std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1;
         }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [](double t) { return t * t * (2.70158 * t - 1.70158); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [](double t) { return (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158) + 1; }},
    };
}

} // namespace

TEST_F(ActionTest, IntervalActionsFollowTheirClosedForms)
{
    // One second stepped in eighths: frame k (after the first) is at progress k / 8.
    Node* moved = addNode();
    // MoveTo ends at the given point, so x covers 90 - 10 = 80. MoveBy below adds its vector to
    // the start, so x ends at 10 - 40 = -30.
    moved->setPosition(10, 20);
    moved->runAction(MoveTo::create(1.0f, Vec2(90, -60)));
    Node* shifted = addNode();
    shifted->setPosition(10, 20);
    shifted->runAction(MoveBy::create(1.0f, Vec2(-40, 8)));
    Node* scaled = addNode();
    scaled->runAction(ScaleTo::create(1.0f, -1.0f, 3.0f));
    Node* faded = addNode();
    faded->setOpacity(200);
    faded->runAction(FadeTo::create(1.0f, 40));
    Node* fadedOut = addNode();
    fadedOut->runAction(FadeOut::create(1.0f));

    director().mainLoop(0.125f); // the start frame: progress 0
    for (int k = 0; k <= 8; ++k) {
        // Eighths are exact in binary floating point, so the repeated 0.125 s steps build up no
        // rounding error.
        const float t = k / 8.0f;
        EXPECT_FLOAT_EQ(moved->getPosition().x, 10 + 80 * t) << k;
        EXPECT_FLOAT_EQ(moved->getPosition().y, 20 - 80 * t) << k;
        EXPECT_FLOAT_EQ(shifted->getPosition().x, 10 - 40 * t) << k;
        EXPECT_FLOAT_EQ(scaled->getScaleX(), 1 - 2 * t) << k;
        EXPECT_FLOAT_EQ(scaled->getScaleY(), 1 + 2 * t) << k;
        EXPECT_EQ(faded->getOpacity(), static_cast<int>(std::lround(200 - 160 * t))) << k;
        // Opacity is rounded to the nearest whole number, with halves going up: at k = 4, 127.5
        // becomes 128.
        EXPECT_EQ(fadedOut->getOpacity(), static_cast<int>(std::lround(255 * (1 - t)))) << k;
        director().mainLoop(0.125f);
    }
    EXPECT_EQ(moved->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EasesMatchTheirCurvesAtSamplePoints)
{
    for (const EaseCase& c : easeCases()) {
        Node* node = addNode();
        // With a distance of 1000, the tolerance of 0.05 allows an error of only 0.00005 in the
        // progress.
        node->runAction(c.wrap(MoveBy::create(1.0f, Vec2(1000, 0))));
        director().mainLoop(0.1f);
        for (int k = 0; k <= 10; ++k) {
            const double t = k / 10.0;
            EXPECT_NEAR(node->getPosition().x, 1000 * c.closedForm(t), 0.05) << c.name << " at " << t;
            director().mainLoop(0.1f);
        }
    }
}

TEST_F(ActionTest, SequenceFiresEachInstantOnceEvenInOneLongFrame)
{
    std::vector<std::string> log;
    Node* node = addNode();
    // Makes a new action for each use. The log is captured by reference and must outlive the
    // actions; the text is captured as a pointer, which suits string literals.
    auto note = [&log](const char* what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    node->runAction(Sequence::create({note("a"), MoveBy::create(0.5f, Vec2(10, 0)), note("b"), Hide::create(),
                                      DelayTime::create(0.5f), note("c")}));
    // The start frame already fires the instant at the head of the sequence, but no time has
    // passed for the move.
    director().mainLoop(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // One frame longer than the whole 1 s sequence must still run the skipped parts in order,
    // including the hide and the end of the move.
    director().mainLoop(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FLOAT_EQ(node->getPosition().x, 10);
    EXPECT_FALSE(node->isVisible());
    frames(3, 1.0f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionTest, SpawnRunsTogetherForTheLongest)
{
    Node* node = addNode();
    auto* spawn = Spawn::create({MoveBy::create(0.5f, Vec2(100, 0)), ScaleTo::create(1.0f, 3.0f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    director().mainLoop(0.25f);
    // The second frame is at 0.25 s: the move is halfway through its 0.5 s, and the scale is 1 + 2
    // * 0.25 = 1.5.
    director().mainLoop(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    // Now at 0.75 s, the finished move holds its end value while the scale goes on to 1 + 2 * 0.75
    // = 2.5.
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100);
    EXPECT_FLOAT_EQ(node->getScale(), 2.5f);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfInASequenceEndsTheNodeAndItsOtherActions)
{
    std::vector<std::string> log;
    Node* node = addNode();
    // Still has most of its 10 s to run when the node is removed, so the removal has to end it as
    // well.
    node->runAction(MoveBy::create(10.0f, Vec2(100, 0)));
    node->runAction(Sequence::create({DelayTime::create(0.2f), RemoveSelf::create(),
                                      CallFunc::create([&log] { log.push_back("after removal"); })}));
    frames(5, 0.1f);
    // Only the scene and the log are read from here on, because the removal may have freed the
    // node.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(log.empty()) << "the cleanup stops the sequence that removed the node";
}

TEST_F(ActionTest, CallbackMayStopAllActionsOfItsNodeAndStartNewOnes)
{
    Node* node = addNode();
    // The callback stops the very sequence that is calling it. The move to (-1, -1) that follows
    // must then not run, while the action started inside the callback must.
    node->runAction(Sequence::create({CallFunc::create([node] {
                                          node->stopAllActions();
                                          node->runAction(MoveTo::create(0, Vec2(7, 7)));
                                      }),
                                      MoveTo::create(0, Vec2(-1, -1))}));
    frames(3, 0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(7, 7));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters)
{
    // The reference keeps the node alive while it has no parent.
    RefPtr<Node> node(Node::create());
    node->runAction(MoveBy::create(0.2f, Vec2(10, 0)));
    // Five frames of 0.1 s would be enough to finish the 0.2 s move, so a position of 0 shows that
    // its time has not started.
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 0);
    scene->addChild(node.get());
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 10);
}

namespace {

// Stands in for a sprite and records each frame it is given. shown holds a reference, but history
// keeps bare pointers for comparison, so the test must keep the frame objects alive.
class FrameProbe : public Node, public FrameDisplay {
public:
    void setDisplayFrame(Ref* frame) override
    {
        shown = frame;
        history.push_back(frame);
    }
    Ref* getDisplayFrame() const override { return shown.get(); }

    RefPtr<Ref> shown;
    std::vector<Ref*> history;
};

} // namespace

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayThenRestores)
{
    RefPtr<FrameProbe> probe(createAutoreleased<FrameProbe>());
    RefPtr<Node> original(Node::create());
    probe->setDisplayFrame(original.get());
    // Drops the entry made by the setup call above, leaving only what the animation shows.
    probe->history.clear();
    std::vector<RefPtr<Node>> frameObjects = {Node::create(), Node::create(), Node::create()};
    Animation* animation =
        Animation::create({frameObjects[0].get(), frameObjects[1].get(), frameObjects[2].get()}, 0.5f);
    ASSERT_NE(animation, nullptr);
    animation->setRestoreOriginalFrame(true);
    scene->addChild(probe.get());
    probe->runAction(Animate::create(animation));
    // The start frame plus seven steps reach 1.75 s, past the 3 * 0.5 = 1.5 s of the animation. A
    // frame stays up for several steps but must be set only once, and the original comes back
    // last.
    frames(8, 0.25f);
    const std::vector<Ref*> expected = {frameObjects[0].get(), frameObjects[1].get(), frameObjects[2].get(),
                                        original.get()};
    EXPECT_EQ(probe->history, expected);
    EXPECT_EQ(Animation::create({}, 0.5f), nullptr);
}

// An empty list, a null entry or an ease rate of 0 gives a null result instead of a partly built
// action.
TEST_F(ActionTest, CreateRefusesIncompleteLists)
{
    EXPECT_EQ(Sequence::create({}), nullptr);
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(EaseOut::create(DelayTime::create(1), 0), nullptr);
}

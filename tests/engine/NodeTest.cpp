/*
 * Checks the scene tree: drawing order, life cycle calls, coordinate conversion and the cascade of
 * opacity and colour. Recorder nodes write their calls into a log owned by the test, and the order
 * of its entries shows how the tree was walked. Nodes come from create() owned by the pool, so
 * they stay valid until a frame drains it unless a parent or a RefPtr holds them. Tests that need
 * running nodes first start a scene and run one frame to enter it.
 */
#include "EngineTest.h"

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records its life cycle and drawing into a shared log under its name.
class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* log, const std::string& name)
    {
        Recorder* node = createAutoreleased<Recorder>();
        node->log = log;
        node->name = name;
        return node;
    }
    void onEnter() override
    {
        // The base call walks the children first, so a child's entry comes before its parent's.
        // onExit() and cleanup() follow the same pattern.
        Node::onEnter();
        log->push_back(name + ".enter");
    }
    void onExit() override
    {
        Node::onExit();
        log->push_back(name + ".exit");
        // Runs while the parent may still be walking its children, which lets a test change the
        // tree in the middle of that walk.
        if (onExitHook) {
            onExitHook();
        }
    }
    void cleanup() override
    {
        Node::cleanup();
        log->push_back(name + ".cleanup");
    }
    void draw(const AffineTransform&) override { log->push_back(name); }
    void tick(float) { log->push_back(name + ".tick"); }

    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onExitHook;
};

// The tolerance absorbs float rounding from chained transforms and their inverses.
void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

} // namespace

TEST_F(EngineTest, ChildrenDrawByZOrderThenArrivalAndReorderMovesToTheFront)
{
    std::vector<std::string> log;
    RefPtr<Recorder> root(Recorder::create(&log, "root"));
    root->addChild(Recorder::create(&log, "b0"), 0);
    root->addChild(Recorder::create(&log, "back"), -1000);
    root->addChild(Recorder::create(&log, "c0"), 0, 998);
    root->addChild(Recorder::create(&log, "top"), 10000);
    root->addChild(Recorder::create(&log, "m"), -1);
    // Children with a negative z draw before the node itself, those from 0 upwards after it. b0
    // and c0 share z 0, so the order in which they were added decides.
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"back", "m", "root", "b0", "c0", "top"}));

    log.clear();
    // The list is in drawing order by now: back, m, b0, c0, top. Index 2 is therefore b0.
    Node* b0 = root->getChildren()[2].get();
    root->reorderChild(b0, 0); // brought to the front of its z
    // The last child is top; hidden, it drops out of the drawing but remains a child.
    root->getChildren().back()->setVisible(false);
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"back", "m", "root", "c0", "b0"}));
    EXPECT_EQ(root->getChildByTag(999), nullptr);
    root->removeChildByTag(998, true);
    // Tag 998 was c0, which leaves back, m, b0 and the hidden top.
    EXPECT_EQ(root->getChildrenCount(), 4u);
}

TEST_F(EngineTest, EnterExitAndCleanupReachTheWholeSubtree)
{
    // The log is a local and gone before TearDown() ends the scene, so recorders must leave the
    // scene before the test returns or their onExit() would write to a dead vector.
    std::vector<std::string> log;
    RefPtr<Scene> scene(Scene::create());
    director().runWithScene(scene.get());
    director().mainLoop(0);

    RefPtr<Recorder> parent(Recorder::create(&log, "p"));
    Recorder* child = Recorder::create(&log, "c");
    parent->addChild(child);
    // Scheduled before the node is running, so the timer and the action below wait until it enters
    // a scene. Interval 0 means a tick in each frame.
    child->schedule(scheduleSelector(&Recorder::tick), 0);
    child->runAction(MoveBy::create(1, Vec2(100, 0)));
    director().mainLoop(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{}) << "not running: paused";

    scene->addChild(parent.get());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"c.enter", "p.enter"}));
    log.clear();
    // The timer ticks at once, but the action spends this frame showing its start, so this quarter
    // second does not count as movement.
    director().mainLoop(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"c.tick"}));

    // Removal without cleanup pauses; adding again resumes where it was.
    log.clear();
    // Passing false keeps the timer and the action, merely paused. The frame run while detached
    // must add neither a tick nor any movement.
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"c.exit", "p.exit"}));
    director().mainLoop(0.25f);
    EXPECT_EQ(log.size(), 2u);
    scene->addChild(parent.get());
    log.clear();
    // Each of these frames moves the child by 0.25 * 100 = 25, which gives 50.
    director().mainLoop(0.25f);
    director().mainLoop(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"c.tick", "c.tick"}));
    EXPECT_FLOAT_EQ(child->getPosition().x, 50) << "two quarter-second steps after the start frame";

    // With cleanup, schedules and actions are gone for good.
    log.clear();
    // Cleanup is the default here. The whole subtree exits first and only then is cleaned up,
    // children before parents in both passes.
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"c.exit", "p.exit", "c.cleanup", "p.cleanup"}));
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(director().getScheduler().isScheduled(scheduleSelector(&Recorder::tick), child));
    scene.reset();
}

TEST_F(EngineTest, ANodeThatRemovesASiblingOnExitIsSafe)
{
    std::vector<std::string> log;
    RefPtr<Scene> scene(Scene::create());
    director().runWithScene(scene.get());
    director().mainLoop(0);
    Recorder* holder = Recorder::create(&log, "h");
    Recorder* first = Recorder::create(&log, "a");
    Recorder* second = Recorder::create(&log, "b");
    holder->addChild(first);
    holder->addChild(second);
    // Removes b while holder is still passing the exit on to its children, with b's turn yet to
    // come.
    first->onExitHook = [holder, second] { holder->removeChild(second, true); };
    scene->addChild(holder);
    log.clear();
    scene->removeAllChildren();
    // Only a is left. No frame has run since holder was created, so the pool still keeps it alive
    // after its removal from the scene.
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    // b must exit exactly once, whether through its removal or through the interrupted walk, but
    // not through both.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.exit"), 1);
    scene.reset();
}

namespace {

struct TransformCase {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    // In the parent's space. A width of 0 means the case has no expected box and only the
    // conversions are checked.
    Rect expectedBox;
};

} // namespace

TEST_F(EngineTest, TransformsRoundTripAndBoundingBoxesHoldUnderMirroring)
{
    // In the second case the anchor lies at (5, 10) inside the content, so the box starts at (50 -
    // 5, 60 - 10) = (45, 50). Scaled by 2 and 3 the box becomes 20 by 60 and the anchor offset
    // (10, 30), hence (40, 30).
    const TransformCase cases[] = {
        {{0, 0}, {0, 0}, {10, 20}, 1, 1, 0, Rect(0, 0, 10, 20)},
        {{50, 60}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, Rect(45, 50, 10, 20)},
        {{50, 60}, {0.5f, 0.5f}, {10, 20}, 2, 3, 0, Rect(40, 30, 20, 60)},
        // Mirrored: the box stays the same size, around the anchor.
        {{50, 60}, {0, 0}, {10, 20}, -1, 1, 0, Rect(40, 60, 10, 20)},
        {{50, 60}, {0, 0}, {10, 20}, -0.9f, -0.9f, 0, Rect(41, 42, 9, 18)},
        // 90 degrees clockwise: the content's up becomes right.
        {{0, 0}, {0, 0}, {10, 20}, 1, 1, 90, Rect(0, -10, 20, 10)},
        {{5, 5}, {0.5f, 0}, {10, 20}, -1, 2, -5, Rect()},
    };
    for (const TransformCase& c : cases) {
        // The parent is moved and scaled so that world space and parent space differ; otherwise a
        // mix-up of the two would go unnoticed. boundingBox() is not affected by it.
        RefPtr<Node> parent(Node::create());
        parent->setPosition(100, -30);
        parent->setScale(2);
        Node* node = Node::create();
        parent->addChild(node);
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);

        const Rect box = node->boundingBox();
        if (c.expectedBox.size.width > 0) {
            EXPECT_NEAR(box.getMinX(), c.expectedBox.getMinX(), 1e-3);
            EXPECT_NEAR(box.getMinY(), c.expectedBox.getMinY(), 1e-3);
            EXPECT_NEAR(box.size.width, c.expectedBox.size.width, 1e-3);
            EXPECT_NEAR(box.size.height, c.expectedBox.size.height, 1e-3);
        }
        // Scale and rotation turn around the anchor, so it has to land on the position in each
        // case, mirrored or not.
        const Vec2 anchorInParent = node->nodeToParentTransform().apply(node->getAnchorPointInPoints());
        expectNear(anchorInParent, c.position, "the anchor sits at the position");
        for (const Vec2& p : {Vec2(0, 0), Vec2(3, -7), Vec2(123.5f, 42)}) {
            expectNear(node->convertToNodeSpace(node->convertToWorldSpace(p)), p, "node -> world -> node");
            expectNear(node->convertToWorldSpace(node->convertToNodeSpace(p)), p, "world -> node -> world");
            // The AR variants measure from the anchor point instead of the content's corner.
            expectNear(node->convertToWorldSpaceAR(node->convertToNodeSpaceAR(p)), p, "from the anchor");
        }
        const Vec2 corner = node->convertToWorldSpace(Vec2(0, 0));
        const Vec2 viaParent = parent->convertToWorldSpace(node->nodeToParentTransform().apply(Vec2(0, 0)));
        expectNear(corner, viaParent, "world is the parent's world of the node's parent space");
    }
}

TEST_F(EngineTest, OpacityAndColourCascadeOnlyWhereEnabled)
{
    RefPtr<Node> box(Node::create());
    Node* title = Node::create();
    Node* icon = Node::create();
    box->addChild(title);
    title->addChild(icon);
    icon->setOpacity(128);
    box->setOpacity(0);
    EXPECT_EQ(title->getDisplayedOpacity(), 255) << "no cascade yet";

    box->setCascadeOpacityEnabled(true);
    title->setCascadeOpacityEnabled(true);
    // The displayed value is the node's own scaled by the parent's displayed one, so 0 at the top
    // hides both levels.
    EXPECT_EQ(title->getDisplayedOpacity(), 0);
    EXPECT_EQ(icon->getDisplayedOpacity(), 0);
    box->setOpacity(255);
    EXPECT_EQ(icon->getDisplayedOpacity(), 128);
    // 102 / 255 is 0.4: title shows 255 * 0.4 = 102 and icon 128 * 0.4 = 51.2, stored as 51.
    box->setOpacity(102);
    EXPECT_EQ(title->getDisplayedOpacity(), 102);
    EXPECT_EQ(icon->getDisplayedOpacity(), 51);
    EXPECT_EQ(icon->getOpacity(), 128) << "the node's own value is kept";

    box->setCascadeColorEnabled(true);
    // title is white, so it shows the box's colour unchanged.
    box->setColor(color3B(255, 0, 128));
    EXPECT_EQ(title->getDisplayedColor(), color3B(255, 0, 128));
    EXPECT_EQ(icon->getDisplayedColor(), color3B(255, 255, 255)) << "title does not cascade colour";

    Node* late = Node::create();
    box->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 102) << "a new child takes the cascaded value at once";
    RefPtr<Node> kept(title);
    // Leaving the parent also recomputes the nodes below: title is back at 255, so icon shows its
    // own 128 again.
    title->removeFromParent();
    EXPECT_EQ(title->getDisplayedOpacity(), 255) << "out of the box it shows its own value";
    EXPECT_EQ(icon->getDisplayedOpacity(), 128);
}

/*
 * Runs whole frames through the director and checks what happens, in what order, and when objects
 * are freed. Scenes and timers append words to a shared log and several tests compare the complete
 * log, so a missing, extra or reordered step fails. Starting or replacing a scene takes effect in
 * the next frame, which is why tests often run one zero-length frame and clear the log before
 * measuring. Other tests inject a clock source to control the frame length.
 */
#include "EngineTest.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A node that logs its updates, its drawing, its life cycle and its end.
class Witness : public Scene {
public:
    static Witness* create(std::vector<std::string>* log, const std::string& name)
    {
        // Until someone else holds it, the node belongs to the pool and lives only to the next
        // drain.
        Witness* node = createAutoreleased<Witness>();
        node->log = log;
        node->name = name;
        return node;
    }
    ~Witness() override
    {
        // log is null until create() has assigned it, so a node destroyed before that point
        // reports nothing.
        if (log) {
            log->push_back(name + ".freed");
        }
    }
    void update(float) override { log->push_back(name + ".update"); }
    void timer(float) { log->push_back(name + ".timer"); }
    void draw(const AffineTransform&) override { log->push_back(name + ".draw"); }
    void onEnter() override
    {
        // The base call comes first, so whatever it enters below this node is logged before the
        // node itself.
        Scene::onEnter();
        log->push_back(name + ".enter");
    }
    void onExit() override
    {
        Scene::onExit();
        log->push_back(name + ".exit");
    }

    std::vector<std::string>* log = nullptr;
    std::string name;
};

// Counts its live instances, so a leak or an early delete shows up as a wrong number; the argument
// of init() decides whether creation succeeds.
class InitFails : public Ref {
public:
    explicit InitFails() { ++alive; }
    ~InitFails() override { --alive; }
    bool init(bool succeed) { return succeed; }
    static int alive;
};
int InitFails::alive = 0;

// The log outlives the engine's teardown, which still reports to it.
class DirectorTest : public EngineTest {
protected:
    // As a fixture member it is destroyed after TearDown(), unlike a local of the test body.
    std::vector<std::string> log;
};

} // namespace

TEST_F(DirectorTest, AFrameRunsActionsUpdatesTimersSceneSwitchDrawingThenTheDrain)
{
    // SetUp() turns rendering off, so without this no draw entry would appear.
    director().setRenderingEnabled(true);
    Witness* first = Witness::create(&log, "first");
    director().runWithScene(first);
    director().mainLoop(0);
    log.clear();

    first->scheduleUpdate();
    first->schedule(scheduleSelector(&Witness::timer));
    first->runAction(CallFunc::create([this] { log.push_back("action"); }));
    Witness* second = Witness::create(&log, "second");
    // The retain and release cancel out. After them only the pool and the director hold second,
    // and the director's hold carries it past the drain.
    second->retain();
    director().replaceScene(second);
    second->release();
    // Only the pool holds this one, so its freed entry marks the moment of the drain.
    Witness* temporary = Witness::create(&log, "temporary");
    (void)temporary;
    director().mainLoop(0.1f);
    // The outgoing scene goes as soon as nothing holds it; the pool lets go last.
    EXPECT_EQ(log, (std::vector<std::string>{"action", "first.update", "first.timer", "first.exit", "second.enter",
                                             "first.freed", "second.draw", "temporary.freed"}));
    EXPECT_EQ(director().getRunningScene(), second);
}

TEST_F(DirectorTest, PauseStopsTimeButNotDrawingAndStoppedAnimationStopsFrames)
{
    director().setRenderingEnabled(true);
    Witness* scene = Witness::create(&log, "s");
    director().runWithScene(scene);
    director().mainLoop(0);
    scene->scheduleUpdate();
    log.clear();

    director().pause();
    director().mainLoop(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"s.draw"}));
    director().resume();
    // With rendering off the next frame still updates but adds no second draw entry.
    director().setRenderingEnabled(false);
    director().mainLoop(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"s.draw", "s.update"}));

    log.clear();
    // Stopping goes further than pausing: mainLoop() does nothing at all, while a direct
    // drawScene() still runs a frame.
    director().stopAnimation();
    director().mainLoop(0.1f);
    EXPECT_TRUE(log.empty());
    director().drawScene(0.1f); // one frame on demand
    EXPECT_EQ(log, (std::vector<std::string>{"s.update"}));
    director().startAnimation();
    EXPECT_TRUE(director().isAnimating());
}

TEST_F(DirectorTest, FrameLengthComesFromTheInjectedClock)
{
    // Microseconds, captured by reference, so changing now moves the clock the director reads.
    std::int64_t now = 5'000'000;
    Clock::setSource([&now] { return now; });
    RefPtr<Scene> scene(Scene::create());
    director().runWithScene(scene.get());
    RefPtr<Node> mover(Node::create());
    scene->addChild(mover.get());
    mover->runAction(MoveBy::create(1.0f, Vec2(100, 0)));

    // The first frame has no earlier one to measure from and yields 0; the last step moves the
    // clock backwards and must also yield 0, not -0.05.
    const std::int64_t steps[] = {0, 250'000, 250'000, 100'000, -50'000};
    std::vector<float> deltas;
    for (std::int64_t step : steps) {
        now += step;
        director().mainLoop();
        deltas.push_back(director().getDeltaTime());
    }
    EXPECT_EQ(deltas, (std::vector<float>{0, 0.25f, 0.25f, 0.1f, 0}));
    // The scene entered in the first frame and the action showed its start in the second:
    // 0.25 + 0.1 seconds of movement since.
    EXPECT_NEAR(mover->getPosition().x, 35, 1e-3);

    // After a resume the first frame has no length, however long the pause was.
    director().pause();
    now += 30'000'000;
    director().mainLoop();
    director().resume();
    now += 10'000'000;
    director().mainLoop();
    EXPECT_EQ(director().getDeltaTime(), 0);
    now += 100'000;
    director().mainLoop();
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 0.1f);
    // Neither the 30 seconds of pause nor the 10 after it moved the node; only the last 0.1 second
    // adds 10 to the 35.
    EXPECT_NEAR(mover->getPosition().x, 45, 1e-3);
    scene.reset();
}

TEST_F(DirectorTest, CreateReturnsAutoreleasedObjectsOrNullWithoutLeaks)
{
    InitFails* made = createAutoreleased<InitFails>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(AutoreleasePool::shared().contains(made));
    // A failed init() destroys the new object as well as returning null, so the count stays at the
    // one made above.
    EXPECT_EQ(createAutoreleased<InitFails>(false), nullptr);
    EXPECT_EQ(InitFails::alive, 1);
    {
        // The handle adds a second reference. The drain that ends the frame drops the pool's,
        // leaving one, and the end of this block drops the last.
        RefPtr<InitFails> kept(made);
        director().mainLoop(0);
        EXPECT_EQ(InitFails::alive, 1) << "the handle still owns it";
        EXPECT_EQ(made->getReferenceCount(), 1u);
    }
    EXPECT_EQ(InitFails::alive, 0);

    // Here the handle takes the object's only reference and the pool is not involved, so reset()
    // frees it without waiting for a frame.
    RefPtr<InitFails> direct = makeRef<InitFails>();
    EXPECT_FALSE(AutoreleasePool::shared().contains(direct.get()));
    EXPECT_EQ(direct->getReferenceCount(), 1u);
    direct.reset();
    EXPECT_EQ(InitFails::alive, 0);
}

TEST_F(DirectorTest, DestroyEndsTheSceneAndFreesWhatTheEngineHeld)
{
    Witness* scene = Witness::create(&log, "s");
    director().runWithScene(scene);
    // Enters the scene and drains the pool, so from here on the engine alone keeps the scene
    // alive.
    director().mainLoop(0);
    scene->scheduleUpdate();
    scene->runAction(MoveBy::create(5, Vec2(1, 1)));
    log.clear();
    // The update and the action are still active, and s.freed appears only if they leave no
    // reference behind.
    Director::destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"s.exit", "s.freed"}));
}

TEST_F(DirectorTest, TimeValuesSplitTheInjectedClock)
{
    // The negative sample checks the rounding direction: -1 has to become minus one second plus
    // 999'999 microseconds for the fraction to stay in range.
    const std::int64_t samples[] = {0, 999'999, 1'000'000, 12'345'678, -1};
    for (std::int64_t micros : samples) {
        Clock::setSource([micros] { return micros; });
        const TimeValue value = Clock::now();
        EXPECT_EQ(value.totalMicroseconds(), micros);
        EXPECT_GE(value.microseconds, 0);
        EXPECT_LT(value.microseconds, 1'000'000);
    }
    std::int64_t now = 7'000'000;
    Clock::setSource([&now] { return now; });
    const TimeValue start = Clock::now();
    // 8'500 microseconds are 8.5 milliseconds, and 7'008'500 in total read as 7008.5.
    now += 8'500;
    EXPECT_DOUBLE_EQ(Clock::millisecondsBetween(start, Clock::now()), 8.5);
    EXPECT_DOUBLE_EQ(Clock::nowMilliseconds(), 7008.5);
    // A null source brings back the built-in clock. Two readings may be equal, hence the
    // comparison with >=.
    Clock::setSource(nullptr);
    const std::int64_t a = Clock::nowMicroseconds();
    EXPECT_GE(Clock::nowMicroseconds(), a) << "the steady clock never goes back";
}

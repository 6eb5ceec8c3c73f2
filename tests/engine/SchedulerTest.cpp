/*
 * Drives a Scheduler by hand with fixed time steps and checks which callbacks ran, in which order
 * and with how much elapsed time. Probe targets and lambdas write into vectors owned by the test,
 * and the expectations compare those records after one or more update() calls. A table covers the
 * timing of a single timer. The remaining tests cover ordering, ownership of targets, changes made
 * from inside callbacks, and pausing.
 */
#include "EngineTest.h"

#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scheduler.h"

#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A target that writes what it is called with into a shared log.
class Probe : public Ref {
public:
    // The log is borrowed, so it must outlive the probe. The destroyed flag is optional; when
    // given, it is set from the destructor, which lets a test see the moment the last reference
    // goes.
    Probe(std::vector<std::string>* log, std::string name, bool* destroyed = nullptr)
        : log(log), name(std::move(name)), destroyed(destroyed)
    {
    }
    ~Probe() override
    {
        if (destroyed) {
            *destroyed = true;
        }
    }
    // The name is logged before the hook runs, so the call is on record whatever the hook then
    // changes in the scheduler.
    void update(float) override
    {
        log->push_back(name);
        if (onUpdate) {
            onUpdate();
        }
    }
    void tick(float) { log->push_back(name + ".tick"); }

    std::vector<std::string>* log;
    std::string name;
    bool* destroyed;
    std::function<void()> onUpdate;
};

RefPtr<Probe> makeProbe(std::vector<std::string>* log, const std::string& name, bool* destroyed = nullptr)
{
    return makeRef<Probe>(log, name, destroyed);
}

struct TimerCase {
    // Becomes the suffix of the generated test name, where GoogleTest accepts letters, digits and
    // underscores but no spaces. The readable text with spaces goes into what.
    const char* name;
    const char* what;
    float interval;
    unsigned int repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> fireFrames;
    std::vector<float> passed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// TimerCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TimerCase& c, std::ostream* out)
{
    *out << c.what;
}

class SchedulerTimingTest : public ::testing::TestWithParam<TimerCase> {};

} // namespace

TEST_P(SchedulerTimingTest, FiresOnTheExpectedFramesWithTheTimeSinceTheLastFire)
{
    const TimerCase& c = GetParam();
    RefPtr<Scheduler> scheduler = makeRef<Scheduler>();
    std::vector<std::string> log;
    RefPtr<Probe> target = makeProbe(&log, "t");
    std::vector<int> fired;
    std::vector<float> passed;
    int frame = 0;
    // The callback captures frame by reference and so records the loop's current value. Frames
    // count from 1, which means a recorded 4 stands for a fire during the fourth update.
    scheduler->schedule("timer", [&](float elapsed) {
        fired.push_back(frame);
        passed.push_back(elapsed);
    }, target.get(), c.interval, c.repeat, c.delay, false);

    for (frame = 1; frame <= c.frames; ++frame) {
        scheduler->update(c.dt);
    }
    EXPECT_EQ(fired, c.fireFrames) << c.what;
    // An assertion that stops the test, because the loop below indexes both vectors by the same i
    // and would run past the end of the shorter one.
    ASSERT_EQ(passed.size(), c.passed.size()) << c.what;
    for (std::size_t i = 0; i < passed.size(); ++i) {
        EXPECT_FLOAT_EQ(passed[i], c.passed[i]) << c.what << " fire " << i;
    }
    // Each finite case runs for more frames than its last fire needs, so by now the timer must
    // have removed itself. An endless one must still be there.
    const bool finite = c.repeat != kRepeatForever;
    EXPECT_EQ(scheduler->isScheduled("timer", target.get()), !finite) << c.what;
}

// The repeat count is the number of fires after the first: 2 repeats give fires on frames 2, 4 and
// 6. A delay replaces the first interval: 1.0 at 0.25 a frame fires on frame 4, then 0.5 more on
// frame 6. A delay of 0.6 is first passed at 0.75, on frame 3, and 0.75 is what the callback
// receives. The steps are exact binary fractions, so their sums don't drift.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimingTest,
    ::testing::Values(
        TimerCase{"IntervalForever", "interval, forever", 1.0f, kRepeatForever, 0, 0.25f, 12, {4, 8, 12}, {1, 1, 1}},
        TimerCase{"IntervalTwoRepeats", "interval, two repeats", 0.5f, 2, 0, 0.25f, 20, {2, 4, 6}, {0.5f, 0.5f, 0.5f}},
        TimerCase{"DelayThenInterval", "delay, then interval", 0.5f, 1, 1.0f, 0.25f, 20, {4, 6}, {1.0f, 0.5f}},
        TimerCase{"OnceAfterADelay", "once after a delay", 0, 0, 0.6f, 0.25f, 10, {3}, {0.75f}},
        TimerCase{"EveryFrame", "every frame", 0, kRepeatForever, 0, 0.125f, 3, {1, 2, 3}, {0.125f, 0.125f, 0.125f}},
        TimerCase{"LongFrameFiresOnce", "a long frame fires once", 0.1f, kRepeatForever, 0, 1.0f, 3, {1, 2, 3}, {1, 1, 1}},
        TimerCase{"ShorterThanAFrame", "shorter than a frame", 0.0016f, kRepeatForever, 0, 0.015625f, 2, {1, 2},
                  {0.015625f, 0.015625f}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(SchedulerTest, UpdatesRunByPriorityThenArrivalAndBeforeTimers)
{
    RefPtr<Scheduler> scheduler = makeRef<Scheduler>();
    std::vector<std::string> log;
    auto late = makeProbe(&log, "p5");
    auto zeroA = makeProbe(&log, "p0a");
    auto first = makeProbe(&log, "p-1");
    auto zeroB = makeProbe(&log, "p0b");
    // Scheduled ahead of all the updates, so its last place in the log can't be put down to
    // arrival order.
    scheduler->schedule(scheduleSelector(&Probe::tick), late.get(), 0, kRepeatForever, 0, false);
    scheduler->scheduleUpdate(late.get(), 5, false);
    scheduler->scheduleUpdate(zeroA.get(), 0, false);
    scheduler->scheduleUpdate(first.get(), -1, false);
    scheduler->scheduleUpdate(zeroB.get(), 0, false);
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"p-1", "p0a", "p0b", "p5", "p5.tick"}));
}

TEST(SchedulerTest, TargetThatUnschedulesItselfStopsAndIsReleased)
{
    RefPtr<Scheduler> scheduler = makeRef<Scheduler>();
    std::vector<std::string> log;
    bool destroyed = false;
    int fires = 0;
    {
        RefPtr<Probe> target = makeProbe(&log, "self", &destroyed);
        Probe* raw = target.get();
        // raw is captured by value, since the variable ends with the block. Capturing the RefPtr
        // instead would let the stored callback keep its own target alive, and destroyed could not
        // show what the scheduler does.
        scheduler->schedule("step", [&, raw](float) {
            if (++fires == 2) {
                scheduler->unschedule("step", raw);
            }
        }, raw, 0, kRepeatForever, 0, false);
    }
    EXPECT_FALSE(destroyed) << "a scheduled target is kept alive by the scheduler";
    for (int i = 0; i < 5; ++i) {
        scheduler->update(0.1f);
    }
    EXPECT_EQ(fires, 2);
    EXPECT_TRUE(destroyed);
}

TEST(SchedulerTest, ChangesDuringATickAreSafe)
{
    RefPtr<Scheduler> scheduler = makeRef<Scheduler>();
    std::vector<std::string> log;
    auto a = makeProbe(&log, "a");
    auto b = makeProbe(&log, "b");
    auto c = makeProbe(&log, "c");
    scheduler->scheduleUpdate(a.get(), 0, false);
    scheduler->scheduleUpdate(b.get(), 1, false);
    // a removes b (later this frame) and adds c (which starts next frame).
    a->onUpdate = [&] {
        scheduler->unscheduleUpdate(b.get());
        scheduler->scheduleUpdate(c.get(), -1, false);
        // Clearing the hook limits the change to one frame. It comes last because the assignment
        // destroys the closure that is running.
        a->onUpdate = nullptr;
    };
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));

    // Everything goes from inside a timer; nothing else runs in that frame.
    log.clear();
    // This timer is added before the tick timer on c and empties the scheduler when it fires. The
    // updates of c and a have already run by then, so they are logged, but "c.tick" must not
    // appear.
    scheduler->schedule("end", [&](float) { scheduler->unscheduleAll(); }, b.get(), 0, kRepeatForever, 0, false);
    scheduler->schedule(scheduleSelector(&Probe::tick), c.get(), 0, kRepeatForever, 0, false);
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
    log.clear();
    scheduler->update(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(scheduler->isUpdateScheduled(a.get()));
    // The one reference left is the test's own, so the scheduler has given up its hold on the
    // target.
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST(SchedulerTest, RestartingATimerFromItsOwnCallbackKeepsIt)
{
    RefPtr<Scheduler> scheduler = makeRef<Scheduler>();
    std::vector<std::string> log;
    auto target = makeProbe(&log, "t");
    std::vector<int> fired;
    int frame = 0;
    // The lambda refers to the variable it is stored in, so copies of it still reach the original.
    // It reschedules after the first and second fire and stops at the third: 0.5 at 0.25 a frame
    // gives frames 2, 4 and 6.
    std::function<void(float)> once = [&](float) {
        fired.push_back(frame);
        if (fired.size() < 3) {
            scheduler->scheduleOnce("once", once, target.get(), 0.5f);
        }
    };
    scheduler->scheduleOnce("once", once, target.get(), 0.5f);
    for (frame = 1; frame <= 10; ++frame) {
        scheduler->update(0.25f);
    }
    EXPECT_EQ(fired, (std::vector<int>{2, 4, 6}));
    EXPECT_FALSE(scheduler->isScheduled("once", target.get()));
}

TEST(SchedulerTest, PausedTargetNeitherRunsNorAdvances)
{
    RefPtr<Scheduler> scheduler = makeRef<Scheduler>();
    std::vector<std::string> log;
    auto target = makeProbe(&log, "t");
    scheduler->scheduleUpdate(target.get(), 0, false);
    scheduler->schedule(scheduleSelector(&Probe::tick), target.get(), 1.0f, kRepeatForever, 0, false);
    scheduler->update(0.5f);
    scheduler->pauseTarget(target.get());
    EXPECT_TRUE(scheduler->isTargetPaused(target.get()));
    // Five seconds pass while paused. The timer must keep the 0.5 it had gathered before, so a
    // single step of 0.5 after resuming completes its interval of 1.0.
    for (int i = 0; i < 10; ++i) {
        scheduler->update(0.5f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"t"}));
    scheduler->resumeTarget(target.get());
    scheduler->update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"t", "t", "t.tick"}));
}

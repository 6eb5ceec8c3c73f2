/*
 * Checks the registry that matches answers from the host to the callbacks waiting for them.
 * Queuing a callback gives an id, and executing that id runs the callback once and removes it. The
 * load-image callback is kept apart: it has no id and stays until it is cleared. Most tests use a
 * registry of their own, so ids start at 1 in each of them.
 */
#include "bridge/CallbackRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string> answers;
    void onAnswer(const std::string& answer) { answers.push_back(answer); }
};

// Registers a fresh callback while it runs, the way a screen re-asks the host from an answer.
struct Chainer {
    CallbackRegistry* registry = nullptr;
    Listener* next = nullptr;
    int32_t chainedId = 0;
    // Calls queue from inside execute, so the registry changes while it is still delivering an
    // answer.
    void onAnswer(const std::string&) { chainedId = registry->queue(CSMHostCallback(next, &Listener::onAnswer)); }
};

TEST(CallbackRegistryTest, IdsStartAtOneAndCountUp)
{
    CallbackRegistry registry;
    Listener listener;
    EXPECT_EQ(registry.queue(CSMHostCallback(&listener, &Listener::onAnswer)), 1);
    EXPECT_EQ(registry.queue(CSMHostCallback(&listener, &Listener::onAnswer)), 2);
    registry.clear();
    // clear empties the registry but does not restart the count. If ids were reused, a late answer
    // to an old id could reach a new callback.
    EXPECT_EQ(registry.queue(CSMHostCallback(&listener, &Listener::onAnswer)), 3);
}

TEST(CallbackRegistryTest, AnAnswerRunsItsCallbackOnceAndUnknownIdsRunNothing)
{
    CallbackRegistry registry;
    Listener first;
    Listener second;
    const int32_t a = registry.queue(CSMHostCallback(&first, &Listener::onAnswer));
    const int32_t b = registry.queue(CSMHostCallback(&second, &Listener::onAnswer));

    registry.execute(b, "to b");
    // The entry went away with its first answer, so a repeat finds nothing.
    registry.execute(b, "again");
    // Neither 99 nor -1 was ever handed out; such ids are ignored, not treated as errors.
    registry.execute(99, "nobody");
    registry.execute(-1, "nobody");

    EXPECT_TRUE(first.answers.empty());
    EXPECT_EQ(second.answers, std::vector<std::string>{"to b"});
    EXPECT_TRUE(registry.isPending(a));
    EXPECT_FALSE(registry.isPending(b));
}

TEST(CallbackRegistryTest, AnEmptyDelegateRunsNothingButIsRemoved)
{
    CallbackRegistry registry;
    // An empty delegate still takes an id and counts as pending, so execute must cope with having
    // nothing to run.
    const int32_t id = registry.queue(CSMHostCallback());
    ASSERT_TRUE(registry.isPending(id));
    registry.execute(id, "{}");
    EXPECT_FALSE(registry.isPending(id));
}

TEST(CallbackRegistryTest, ACallbackThatRegistersAnotherKeepsTheNewEntry)
{
    CallbackRegistry registry;
    Listener later;
    Chainer chainer{&registry, &later, 0};
    const int32_t id = registry.queue(CSMHostCallback(&chainer, &Chainer::onAnswer));

    registry.execute(id, "first");

    // The outer entry has id 1 and the one queued during its answer gets 2. Removing the first
    // must not take the second along.
    ASSERT_EQ(chainer.chainedId, id + 1);
    EXPECT_TRUE(registry.isPending(chainer.chainedId));
    registry.execute(chainer.chainedId, "second");
    EXPECT_EQ(later.answers, std::vector<std::string>{"second"});
}

TEST(CallbackRegistryTest, CancelledAndClearedEntriesRunNothing)
{
    CallbackRegistry registry;
    Listener listener;
    const int32_t cancelled = registry.queue(CSMHostCallback(&listener, &Listener::onAnswer));
    const int32_t cleared = registry.queue(CSMHostCallback(&listener, &Listener::onAnswer));
    registry.setLoadImageCallback(CSMHostCallback(&listener, &Listener::onAnswer));

    registry.cancel(cancelled);
    registry.execute(cancelled, "late");
    // cancel took out one id; clear drops the remaining entry and the load-image callback too, so
    // all three late answers go nowhere.
    registry.clear();
    registry.execute(cleared, "late");
    registry.executeLoadImage("late");

    EXPECT_TRUE(listener.answers.empty());
}

TEST(CallbackRegistryTest, TheLoadImageCallbackStaysInstalled)
{
    CallbackRegistry registry;
    // Without an installed callback the answer is dropped quietly.
    registry.executeLoadImage("nobody listens");
    Listener listener;
    registry.setLoadImageCallback(CSMHostCallback(&listener, &Listener::onAnswer));
    registry.executeLoadImage("one");
    registry.executeLoadImage("two");
    EXPECT_EQ(listener.answers, (std::vector<std::string>{"one", "two"}));
}

} // namespace

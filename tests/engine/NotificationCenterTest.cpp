/*
 * Checks that the notification center hands payloads on as bare pointers and copes with observers
 * that change the center during a delivery. Observers are registered under an owner address and a
 * name; the owners here are plain ints, used just for their addresses.
 */
#include "EngineTest.h"

#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A payload built on the stack, as posters do; releasing it would be fatal.
class StackPayload : public Ref {
public:
    StackPayload() = default;
    int value = 41;
};

// Looks the center up on each call, because a test purges it and a kept pointer could then dangle.
NotificationCenter& center()
{
    return *NotificationCenter::sharedNotificationCenter();
}

} // namespace

TEST_F(EngineTest, PayloadIsPassedThroughUntouched)
{
    StackPayload payload;
    int owner = 0;
    std::vector<void*> seen;
    center().addObserver(&owner, "Tapped", [&](void* object) { seen.push_back(object); });
    center().postNotification("Tapped", &payload);
    int state = 3;
    // An integer packed into the pointer: the center must not dereference or retain what it is
    // given.
    center().postNotification("Tapped", reinterpret_cast<void*>(static_cast<std::intptr_t>(state)));
    center().postNotification("Tapped");
    // Nobody observes this name, so seen stays at three entries.
    center().postNotification("Other", &payload);
    EXPECT_EQ(seen, (std::vector<void*>{&payload, reinterpret_cast<void*>(std::intptr_t(3)), nullptr}));
    EXPECT_EQ(payload.getReferenceCount(), 1u);
    EXPECT_EQ(payload.value, 41);
}

TEST_F(EngineTest, ObserversChangingDuringAPostAreSafe)
{
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0, late = 0;
    center().addObserver(&a, "Done", [&](void*) {
        log.push_back("a");
        center().removeObserver(&a, "Done"); // stops observing from inside its own delivery
        center().removeAllObservers(&b);     // b has not had its turn yet
        // Added during the post, so it has to wait for the next one.
        center().addObserver(&late, "Done", [&](void*) { log.push_back("late"); });
    });
    center().addObserver(&b, "Done", [&](void*) { log.push_back("b"); });
    center().addObserver(&c, "Done", [&](void*) { log.push_back("c"); });
    // The same owner and name again: the first registration stays and this one is ignored.
    center().addObserver(&c, "Done", [&](void*) { log.push_back("c twice"); });
    center().postNotification("Done");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    center().postNotification("Done");
    EXPECT_EQ(log, (std::vector<std::string>{"c", "late"}));
    EXPECT_FALSE(center().isObserving(&a, "Done"));
}

TEST_F(EngineTest, APostFromInsideAPostIsDeliveredInFull)
{
    std::vector<std::string> log;
    int owner = 0;
    center().addObserver(&owner, "Outer", [&](void*) {
        log.push_back("outer");
        center().postNotification("Inner");
    });
    center().addObserver(&owner, "Inner", [&](void*) {
        log.push_back("inner");
        // Drops the center while both posts are still on the call stack. The second "Outer" then
        // finds no observers, so the log holds one round only.
        NotificationCenter::purgeNotificationCenter();
    });
    center().postNotification("Outer");
    center().postNotification("Outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(center().removeAllObservers(&owner), 0);
}

// The default bridges in a process without a Java VM: what the core sees before onCreate.

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/CallbackRegistry.h"
#include "bridge/PXBridgeGameToApp.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    int answers = 0;
    void onAnswer(const std::string&) { ++answers; }
};

// Each getter is expected to give an empty value instead of failing, so code that asks too early
// still gets a usable answer. Void calls such as submitMove must simply return.
TEST(BridgeWithoutHostTest, OperationsAnswerDefaultsAndLogOncePerOperation)
{
    LogCapture log;
    CSMBridgeGameToApp bridge;
    PXBridgeGameToApp px;

    EXPECT_EQ(bridge.getLocalizedString("Game", "NEW_WORDS"), "");
    EXPECT_EQ(bridge.getLocalizedString("Game", "FREE"), "");
    EXPECT_EQ(bridge.getRuntimeModelIntForKey("values.inkLimit.game"), 0);
    // Passing true as the second argument does not change the result: with no host the answer is
    // false.
    EXPECT_FALSE(bridge.getRuntimeModelBoolForKey("values.game.bigChatButtonAfterGuess", true));
    EXPECT_EQ(bridge.serverTimeNow(), 0.0);
    EXPECT_EQ(bridge.getCurrentUserData(), "");
    bridge.submitMove("m1", std::vector<unsigned char>(3, 7), "{}", "{}", "", "", true);
    EXPECT_EQ(px.getToolConfiguration(), "");
    px.completeGuessChallenge(-2);

    // Two lookups with different keys were made above, yet one entry is expected: the log is
    // limited by operation, not by key or by call.
    EXPECT_EQ(log.count("CSMLOG", "getLocalizedString"), 1u);
    EXPECT_EQ(log.count("CSMLOG", "submitMove"), 1u);
    // getCurrentUserData is built on getUserData, so the log carries the name of the inner
    // operation.
    EXPECT_EQ(log.count("CSMLOG", "getUserData"), 1u);
    EXPECT_EQ(log.count("CSMLOG", "completeGuessChallenge"), 1u);
}

TEST(BridgeWithoutHostTest, ACallThatCannotBeMadeLeavesNoCallbackWaiting)
{
    CSMBridgeGameToApp bridge;
    Listener listener;
    bridge.showConfirmation(CSMHostCallback(&listener, &Listener::onAnswer), true, "t", "ok", "cancel");
    // The next id shows whether an entry was queued; it must not be pending.
    const int32_t next = flarion::queueCallback(CSMHostCallback());
    // Ids count up by one, so next - 1 is the id showConfirmation would have used. If it had
    // queued entry 5, next would be 6 and 5 must no longer be pending.
    EXPECT_FALSE(flarion::callbackRegistry().isPending(next - 1));
    // The registry is shared by the whole process, so the probe entry is taken out again.
    flarion::cancelCallback(next);
}

// A track has no empty default: the caller has to be ready for an exception. Its type is left open
// here.
TEST(BridgeWithoutHostTest, GetTrackThrowsWhenTheHostCannotAnswer)
{
    CSMBridgeGameToApp bridge;
    EXPECT_ANY_THROW(bridge.getTrack("att/m200/1"));
}

TEST(BridgeWithoutHostTest, AnsweredInsideTheCore)
{
    CSMBridgeGameToApp bridge;
    EXPECT_EQ(bridge.getDeviceTotalMemory(), 0);
    EXPECT_FALSE(bridge.isSimulatorOrEmulator());
    // The odd starting values make a write visible: a failed parseImage must leave the buffer and
    // both sizes as they were.
    std::vector<unsigned char> buffer{1, 2};
    int width = 11;
    int height = 12;
    EXPECT_FALSE(bridge.parseImage("/tmp/a.png", 64, 64, buffer, width, height));
    EXPECT_EQ(buffer, (std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(width, 11);
    EXPECT_EQ(height, 12);

    PXBridgeGameToApp px;
    const std::string fixed = "[ { \"id\" : 1, \"count\" : 1 }, { \"id\" : 2, \"count\" : 1 } ]";
    EXPECT_EQ(px.getCategoryUsedCount(), fixed);
    EXPECT_EQ(px.getCategoryShownCount(), fixed);
}

// Counts live instances through a counter owned by the test, which shows when setBridge deletes a
// bridge.
struct CountedBridge : CSMBridgeGameToApp {
    explicit CountedBridge(int& alive) : alive(alive) { ++alive; }
    ~CountedBridge() override { --alive; }
    std::string getCurrentUserId() override { return "1001"; }
    // A reference, so the counter must outlive the bridge; the test removes the bridge before its
    // local goes out of scope.
    int& alive;
};

struct CountedPXBridge : PXBridgeGameToApp {
    explicit CountedPXBridge(int& alive) : alive(alive) { ++alive; }
    ~CountedPXBridge() override { --alive; }
    std::string getToolConfiguration() override { return "{\"tools\":[]}"; }
    int& alive;
};

TEST(BridgeWithoutHostTest, SetBridgeOwnsTheBridgeAndIgnoresTheOneInstalled)
{
    int alive = 0;
    CSMBridgeGameToApp::setBridge(new CountedBridge(alive));
    // Installing the current bridge again must not delete it, or the stored pointer would dangle.
    CSMBridgeGameToApp::setBridge(CSMBridgeGameToApp::getBridge());
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(CSMBridgeGameToApp::getBridge()->getCurrentUserId(), "1001");
    // The second bridge is constructed before setBridge runs, so the count goes from 1 to 2 and
    // back to 1 once the replaced one is deleted.
    CSMBridgeGameToApp::setBridge(new CountedBridge(alive));
    EXPECT_EQ(alive, 1);
    // Null deletes the installed bridge and brings back the default one, so getBridge can still be
    // called through afterwards.
    CSMBridgeGameToApp::setBridge(nullptr);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(CSMBridgeGameToApp::getBridge()->getCurrentUserId(), "");

    int pxAlive = 0;
    PXBridgeGameToApp::setBridge(new CountedPXBridge(pxAlive));
    PXBridgeGameToApp::setBridge(PXBridgeGameToApp::getBridge());
    EXPECT_EQ(pxAlive, 1);
    EXPECT_EQ(PXBridgeGameToApp::getBridge()->getToolConfiguration(), "{\"tools\":[]}");
    PXBridgeGameToApp::setBridge(nullptr);
    EXPECT_EQ(pxAlive, 0);
}

} // namespace

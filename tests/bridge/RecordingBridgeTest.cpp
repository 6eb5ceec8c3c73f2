// The recording bridge that later tests share, and the composites of the real bridge it keeps.

#include "support/RecordingBridge.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string> answers;
    void onAnswer(const std::string& answer) { answers.push_back(answer); }
};

// Calls about the current user are composites: they ask for the user id first and then make the
// general call with it. The recording bridge scripts and records the inner calls, so the answers
// here are set for those.
TEST(RecordingBridgeTest, CompositesReachTheHostAsTheCallsTheyAreMadeOf)
{
    RecordingBridge host;
    host.answer("getCurrentUserId", "1001");
    host.answer("getUserData", {"1001"}, "{\"userId\":\"1001\"}");
    host.answer("getIntPropertyForUser", {"1001", "totalDrawings"}, 12);
    // Scripted arguments are matched as text, so the numbers 6 and 10 are written as strings.
    host.answer("getInventoryItems", {"1001", "6", "10"}, "[]");

    CSMBridgeGameToApp* bridge = CSMBridgeGameToApp::getBridge();
    EXPECT_EQ(bridge->getCurrentUserData(), "{\"userId\":\"1001\"}");
    EXPECT_EQ(bridge->getIntPropertyForCurrentUser("totalDrawings"), 12);
    EXPECT_EQ(bridge->getCurrentUserInventoryItems(6, 10), "[]");
    // Nothing is scripted for this one, so it falls back to an empty string but is still recorded.
    EXPECT_EQ(bridge->getStringPropertyForCurrentUser("custom_palette_tool_pencil"), "");

    // Four composites make eight calls: the user id is asked for again every time and not cached.
    EXPECT_EQ(host.operations(),
              (std::vector<std::string>{"getCurrentUserId", "getUserData", "getCurrentUserId", "getIntPropertyForUser",
                                        "getCurrentUserId", "getInventoryItems", "getCurrentUserId",
                                        "getStringPropertyForUser"}));
    EXPECT_EQ(host.last("getStringPropertyForUser")->arguments,
              (std::vector<std::string>{"1001", "custom_palette_tool_pencil"}));
}

TEST(RecordingBridgeTest, ScriptedAnswersByTypeAndMostSpecificFirst)
{
    RecordingBridge host;
    host.answer("getRuntimeModelIntForKey", 7);
    // An answer with arguments wins over the general one for the same operation, so this key gives
    // 200 and any other key gives 7.
    host.answer("getRuntimeModelIntForKey", {"values.inkLimit.game"}, 200);
    host.answer("isOnline", true);
    host.answer("serverTimeNow", 1735000000.5);
    // Scripted as a floating-point number but read back through an integer getter.
    host.answer("getDeviceTotalMemory", 420478976.0);
    host.answer("getWordListPath", {"en"}, "/words/words-en.db");

    CSMBridgeGameToApp* bridge = CSMBridgeGameToApp::getBridge();
    EXPECT_EQ(bridge->getRuntimeModelIntForKey("values.inkLimit.game"), 200);
    EXPECT_EQ(bridge->getRuntimeModelIntForKey("values.inkLimit.freeDraw"), 7);
    EXPECT_TRUE(bridge->isOnline());
    EXPECT_FALSE(bridge->isSoundEnabled());
    EXPECT_DOUBLE_EQ(bridge->serverTimeNow(), 1735000000.5);
    EXPECT_EQ(bridge->getDeviceTotalMemory(), 420478976);
    EXPECT_EQ(PXBridgeGameToApp::getBridge()->getWordListPath("en"), "/words/words-en.db");
    // There is an answer for "en" and no general one, so other languages get the empty default.
    EXPECT_EQ(PXBridgeGameToApp::getBridge()->getWordListPath("xx"), "");
}

TEST(RecordingBridgeTest, RecordsArgumentsBytesAndTracks)
{
    RecordingBridge host;
    const std::vector<unsigned char> track{0x1F, 0x8B, 0x08};
    host.answerTrack("att/m200/3", track);

    CSMBridgeGameToApp* bridge = CSMBridgeGameToApp::getBridge();
    EXPECT_EQ(bridge->getTrack("att/m200/3"), track);
    // An unscripted track throws, as the default bridge does when it has no host, so error paths
    // can be tested with this bridge too.
    EXPECT_ANY_THROW(bridge->getTrack("att/unknown"));
    bridge->submitMove("m200", track, "{\"type\":\"guess\",\"wordId\":10}", "{}", "", "{}", false);
    bridge->statusShow("Icon-Check.png", "sent", 1, 1, 2.0f);
    bridge->playSound("word_choice_rotate.caf", true, false);
    PXBridgeGameToApp::getBridge()->completeGuessChallenge(-2);

    const RecordedCall* submit = host.last("submitMove");
    ASSERT_NE(submit, nullptr);
    // The track is kept in bytes and does not appear among the text arguments.
    EXPECT_EQ(submit->bytes, track);
    EXPECT_EQ(submit->arguments,
              (std::vector<std::string>{"m200", "{\"type\":\"guess\",\"wordId\":10}", "{}", "", "{}", "false"}));
    // Arguments are recorded as text: 2.0f becomes "2", and booleans become "true" or "false".
    EXPECT_EQ(host.last("statusShow")->arguments,
              (std::vector<std::string>{"Icon-Check.png", "sent", "1", "1", "2"}));
    EXPECT_EQ(host.last("playSound")->arguments, (std::vector<std::string>{"word_choice_rotate.caf", "true", "false"}));
    EXPECT_EQ(host.last("completeGuessChallenge")->arguments, std::vector<std::string>{"-2"});
    // The call that threw is counted as well, so recording does not depend on success.
    EXPECT_EQ(host.count("getTrack"), 2u);
}

TEST(RecordingBridgeTest, CallbacksAreAnsweredThroughTheRegistry)
{
    RecordingBridge host;
    Listener listener;
    CSMBridgeGameToApp* bridge = CSMBridgeGameToApp::getBridge();
    // With no recorded call there is no callback to answer, and respond reports that with false.
    EXPECT_FALSE(host.respond("showConfirmation", "{}"));

    bridge->showConfirmation(CSMHostCallback(&listener, &Listener::onAnswer), true, "Leave?", "Yes", "No");
    const RecordedCall* call = host.last("showConfirmation");
    ASSERT_NE(call, nullptr);
    // Registry ids start at 1, so a positive id shows that the callback was really queued.
    EXPECT_GT(call->callbackId, 0);
    EXPECT_EQ(call->arguments, (std::vector<std::string>{"true", "Leave?", "Yes", "No"}));

    EXPECT_TRUE(host.respond("showConfirmation", "{\"confirmed\":true}"));
    // The registry removed the entry with the first answer, so this second one must not reach the
    // listener.
    host.respond("showConfirmation", "{\"confirmed\":false}");
    EXPECT_EQ(listener.answers, std::vector<std::string>{"{\"confirmed\":true}"});
}

// The inner block ends the life of the recording bridge. Its destruction has to put both default
// bridges back, or later tests would call into a destroyed object.
TEST(RecordingBridgeTest, LeavingRestoresTheDefaultBridges)
{
    {
        RecordingBridge host;
        host.answer("getCurrentUserId", "1001");
        EXPECT_EQ(CSMBridgeGameToApp::getBridge()->getCurrentUserId(), "1001");
    }
    EXPECT_EQ(CSMBridgeGameToApp::getBridge()->getCurrentUserId(), "");
    EXPECT_EQ(PXBridgeGameToApp::getBridge()->getCategoryUsedCount(), PXBridgeGameToApp::kCategoryCountText);
}

} // namespace

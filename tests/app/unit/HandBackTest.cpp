/*
 * Checks how GameController hands control back to the host through CSMBridgeGameToApp: one request
 * at a time, with texts and track bytes arriving unchanged. ReenteringHost notes what it receives
 * and calls back into the controller from inside the hand-back, so the second request arrives
 * while the first is still on the stack. The fixture installs a fresh host for each test and
 * destroys the shared controller afterwards, so no pending state carries over.
 */
#include "app/GameController.h"
#include "bridge/CSMBridgeGameToApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A host that, while it takes a hand-back, asks the game controller for another one, as a host
// whose menu code calls back into the game would.
class ReenteringHost : public CSMBridgeGameToApp {
public:
    void returnToMenu() override
    {
        // Noted before the nested requests, so a nested hand-back that got through would show up
        // as a further entry. Without the controller's guard, returnToNativeMenu would enter this
        // method again without end.
        calls.push_back("returnToMenu");
        GameController::sharedController()->returnToNativeMenu();
        GameController::sharedController()->returnToNativeAndShareMedia("t", "k", track, "", "");
        pendingDuringCall = GameController::sharedController()->isReturnPending();
    }
    void returnToSubmitAndShareMove(const std::string& matchId, const std::vector<unsigned char>& bytes,
                                    const std::string& imagePath, const std::string& moveJson,
                                    const std::string& gameDataJson, const std::string& shareJson, bool flag) override
    {
        // The texts are joined into one string so that a test can compare all arguments and their
        // order at once; the bytes go to received instead.
        calls.push_back("returnToSubmitAndShareMove " + matchId + " " + imagePath + " " + moveJson + " " +
                        gameDataJson + " " + shareJson + (flag ? " true" : " false"));
        received = bytes;
        GameController::sharedController()->returnToNativeMenu();
    }
    void returnToShareMedia(const std::string& title, const std::string& kind, const std::vector<unsigned char>& bytes,
                            const std::string& imagePath, const std::string& shareJson) override
    {
        calls.push_back("returnToShareMedia " + title + " " + kind + " " + imagePath + " " + shareJson);
        received = bytes;
    }

    std::vector<std::string> calls;
    std::vector<unsigned char> track{1, 2, 3};
    std::vector<unsigned char> received;
    bool pendingDuringCall = false;
};

class HandBackTest : public ::testing::Test {
protected:
    void SetUp() override { CSMBridgeGameToApp::setBridge(host = new ReenteringHost()); }
    void TearDown() override
    {
        GameController::destroy();
        CSMBridgeGameToApp::setBridge(nullptr);
    }
    ReenteringHost* host = nullptr;
};

TEST_F(HandBackTest, ARequestMadeDuringAHandBackIsDropped)
{
    GameController* controller = GameController::sharedController();
    controller->returnToNativeMenu();
    // One entry, although the host asked for two more hand-backs while it handled this one.
    EXPECT_EQ(host->calls, std::vector<std::string>{"returnToMenu"});
    EXPECT_TRUE(host->pendingDuringCall);
    EXPECT_FALSE(controller->isReturnPending());

    // Once it is over, the next request goes through.
    controller->returnToNativeMenu();
    EXPECT_EQ(host->calls.size(), 2u);
    controller->returnToNativeAfterPause();
    EXPECT_EQ(host->calls.size(), 2u) << "nothing is pending";
}

TEST_F(HandBackTest, SubmitAndShareHandsTheTrackAndTextsOver)
{
    std::vector<unsigned char> track(256);
    // Covers all 256 byte values, so a track cut at a zero byte or altered above 127 would not
    // compare equal.
    for (std::size_t i = 0; i < track.size(); ++i) {
        track[i] = static_cast<unsigned char>(i);
    }
    GameController::sharedController()->returnToNativeAndSubmitAndShareMove("m7", track, "/img.png", "{\"m\":1}",
                                                                           "{\"g\":2}", "{\"s\":3}", true);
    EXPECT_EQ(host->calls,
              std::vector<std::string>{"returnToSubmitAndShareMove m7 /img.png {\"m\":1} {\"g\":2} {\"s\":3} true"});
    EXPECT_EQ(host->received, track);

    GameController::sharedController()->returnToNativeAndShareMedia("title", "drawing", track, "/a.png", "{}");
    EXPECT_EQ(host->calls.back(), "returnToShareMedia title drawing /a.png {}");
}

} // namespace

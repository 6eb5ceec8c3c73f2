/*
 * Checks the static entry points through which the app calls into the game. Calls go to one
 * registered handler, here a fake that writes down what reaches it, and without a handler they
 * answer empty defaults. A game URL is held in a static until a game is there to route it. Since
 * handler and URL are static, they carry over from test to test unless the fixture resets them.
 */
#include "bridge/CSMBridgeAppToGame.h"

#include "bridge/CallbackRegistry.h"
#include "bridge/IAppToGameHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FakeGame : IAppToGameHandler {
    std::vector<std::string> events;
    // Reads the static URL at the moment of the call, so the event also proves that the URL was
    // still set while routing.
    void routePendingGameURL() override { events.push_back("route " + CSMBridgeAppToGame::pendingGameURL); }
    bool interruptMatch(const std::string& matchId) override { return matchId == "m200"; }
    void feedItemDeleted(const std::string& itemId) override { events.push_back("deleted " + itemId); }
    void notifyChatCountUpdated(int count) override { events.push_back("chats " + std::to_string(count)); }
    std::vector<unsigned char> getDrawTrack() override { return {1, 2, 3}; }
    // The size of the result repeats count, which shows that the argument was passed on.
    std::vector<unsigned char> getGuessTrack(int count) override { return std::vector<unsigned char>(count, 9); }
    void destroyGameApplication() override { events.push_back("destroyed"); }
};

struct Listener {
    int answers = 0;
    void onAnswer(const std::string&) { ++answers; }
};

class CSMBridgeAppToGameTest : public ::testing::Test {
protected:
    // The handler points at a FakeGame local to the test body, which is already destroyed here.
    // Without the reset the next test would start with a dangling pointer.
    void TearDown() override
    {
        CSMBridgeAppToGame::setHandler(nullptr);
        CSMBridgeAppToGame::pendingGameURL.clear();
    }
};

TEST_F(CSMBridgeAppToGameTest, TheLatestUrlWaitsAndIsRoutedWhenTheGameAppears)
{
    FakeGame game;
    CSMBridgeAppToGame::setGameURL("match/m100");
    CSMBridgeAppToGame::setGameURL("dailyguess");
    // There is one slot and no queue: the second URL replaces the first.
    EXPECT_EQ(CSMBridgeAppToGame::pendingGameURL, "dailyguess");

    // With no handler registered nothing can be routed, and the URL has to survive this call.
    CSMBridgeAppToGame::gameWillAppear();
    EXPECT_TRUE(game.events.empty());
    CSMBridgeAppToGame::setHandler(&game);
    CSMBridgeAppToGame::gameDidAppear();
    CSMBridgeAppToGame::gameWillAppear();
    // One event after both appear calls means the URL was used up by its first routing; FakeGame
    // does not clear it itself.
    EXPECT_EQ(game.events, std::vector<std::string>{"route dailyguess"});
}

TEST_F(CSMBridgeAppToGameTest, CallsReachTheRegisteredGameOrAnswerDefaults)
{
    EXPECT_FALSE(CSMBridgeAppToGame::interruptMatch("m200"));
    EXPECT_TRUE(CSMBridgeAppToGame::getDrawTrack().empty());
    // The requested count of 4 is not honoured without a game; the track is empty.
    EXPECT_TRUE(CSMBridgeAppToGame::getGuessTrack(4).empty());
    // This call is dropped, not kept for later: the events checked below hold a single deletion,
    // made after the handler was set.
    CSMBridgeAppToGame::feedItemDeleted("featured/f1");

    FakeGame game;
    CSMBridgeAppToGame::setHandler(&game);
    EXPECT_TRUE(CSMBridgeAppToGame::interruptMatch("m200"));
    EXPECT_FALSE(CSMBridgeAppToGame::interruptMatch("m300"));
    EXPECT_EQ(CSMBridgeAppToGame::getDrawTrack(), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(CSMBridgeAppToGame::getGuessTrack(2), (std::vector<unsigned char>{9, 9}));
    CSMBridgeAppToGame::feedItemDeleted("featured/f1");
    CSMBridgeAppToGame::notifyChatCountUpdated(3);
    EXPECT_EQ(game.events, (std::vector<std::string>{"deleted featured/f1", "chats 3"}));
    int length = 5;
    EXPECT_EQ(CSMBridgeAppToGame::generateImageFromDraftsman(nullptr, 1, 2, 3, &length), 0);
}

TEST_F(CSMBridgeAppToGameTest, DeallocDestroysTheGameOnceAndDropsPendingAnswers)
{
    FakeGame game;
    Listener listener;
    CSMBridgeAppToGame::setHandler(&game);
    const int32_t id = flarion::queueCallback(CSMHostCallback(&listener, &Listener::onAnswer));
    flarion::setLoadImageCallback(CSMHostCallback(&listener, &Listener::onAnswer));

    // The first call destroys the game and unregisters it, so the second finds no handler and adds
    // no event.
    CSMBridgeAppToGame::deallocGameApplication();
    CSMBridgeAppToGame::deallocGameApplication();
    // These stand for answers that arrive late. Both the queued entry and the load-image callback
    // are gone, so the listener stays at 0.
    flarion::callbackRegistry().execute(id, "{\"confirmed\":true}");
    flarion::callbackRegistry().executeLoadImage("{}");

    EXPECT_EQ(game.events, std::vector<std::string>{"destroyed"});
    EXPECT_EQ(CSMBridgeAppToGame::getHandler(), nullptr);
    EXPECT_EQ(listener.answers, 0);
}

} // namespace

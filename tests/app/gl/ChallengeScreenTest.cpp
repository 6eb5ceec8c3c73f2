// The guess challenge's screen in the started game, routed from "guesschallenge" with the host's
// countdown fixture: the two-step intro, no information view, the clock that a pass question
// pauses and a cancelled one resumes without losing time, a second "Unpause" that does not reset
// it, and the next round through "again" with its own kind and limit.

#include "GameShellTest.h"

#include "app/ScreenManager.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "gameboard/GameboardGuessChallengeController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/Model.h"
#include "screens/EmptyGameboardNavBar.h"
#include "screens/GameboardGuessChallengeScreen.h"
#include "screens/GuessChallengeCompleteLayer.h"
#include "screens/GuessChallengeStartLayer.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;

// Reads the whole file in binary mode, so the track bytes arrive untranslated. A file that cannot
// be opened gives an empty vector, not an error: the stream iterator of a failed stream already
// equals the end iterator.
std::vector<unsigned char> fixtureBytes(const std::string& file)
{
    std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/" + file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both tests begin with the screen created and its intro up, so start() has to run before the
// clock means anything. The host's answers are set before the game starts, and the track of round
// 3 is there from the beginning because the second test moves on to it.
class ChallengeScreenTest : public GameShellTest {
protected:
    void SetUp() override
    {
        GameShellTest::SetUp();
        host.answer("getGuessChallengeData", hostFixture("challenge/1.json"));
        host.answerTrack("challenge/1", fixtureBytes("tracks/challenge/1.bin"));
        host.answerTrack("challenge/3", fixtureBytes("tracks/challenge/3.bin"));
        createSurface(320, 480);
        ASSERT_TRUE(runUntilStarted());
        // The address goes in before gameWillAppear(), so that the game is routed to the challenge
        // as it appears; the 60 frames then give it a second to build the screen.
        CSMBridgeAppToGame::setGameURL("guesschallenge");
        CSMBridgeAppToGame::gameWillAppear();
        frames(60);
        // The cast gives null for a missing screen as well as for one of another type, so the one
        // check below covers both. A fatal failure here keeps the test body from running.
        screen = dynamic_cast<GameboardGuessChallengeScreen*>(
            ScreenManager::existingManager()->getCreatedScreen(ScreenID::GAMEBOARD_GUESS_CHALLENGE));
        ASSERT_NE(screen, nullptr);
        clock = screen->getClockBar();
    }

    static GameboardModel* model() { return Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD); }
    // A button's position is in its parent's space, so it goes through the parent to world space
    // and then to the UI coordinates that handleTouch() takes. A null button ends just this
    // helper, not the calling test.
    void tap(const UIControlButton* button)
    {
        ASSERT_NE(button, nullptr);
        engine::Director* director = engine::Director::sharedDirector();
        const engine::Vec2 at = director->convertToUI(button->getParent()->convertToWorldSpace(button->getPosition()));
        director->handleTouch(engine::TouchPhase::Began, 1, at);
        frames(2);
        director->handleTouch(engine::TouchPhase::Ended, 1, at);
        frames(2);
    }
    // Sixty frames make a second. Adding 0.5 before the cut to int rounds to the nearest frame, so
    // 0.6 s gives 36 frames even if the float product falls just below that.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    // The same button is tapped twice: the first tap leaves the instructions, the second begins
    // the round.
    void start()
    {
        auto* intro = dynamic_cast<GuessChallengeStartLayer*>(screen->getIntroLayer());
        ASSERT_NE(intro, nullptr);
        tap(intro->getStartButton());
        EXPECT_FALSE(intro->isShowingInstructions());
        EXPECT_EQ(clock->getTimeCounter(), -1) << "no clock before the round starts";
        tap(intro->getStartButton());
    }

    GameboardGuessChallengeScreen* screen = nullptr;
    EmptyGameboardNavBar* clock = nullptr;
};

TEST_F(ChallengeScreenTest, TheClockStartsWithTheRoundAndQuestionsNeitherFreezeNorResetIt)
{
    start();
    EXPECT_EQ(screen->getInfoView(), nullptr) << "the challenge shows no information view";
    EXPECT_TRUE(clock->isTimerRunning());
    EXPECT_EQ(clock->getTimeLabel()->getString(), "0:30");
    EXPECT_FALSE(model()->getCurrentController()->getPauseStatus());

    // A pass question opened and cancelled again and again: the clock still runs down.
    for (int i = 0; i < 6; ++i) {
        // Each stretch is shorter than a second on purpose. A clock that dropped the part-second
        // at a pause would still stand at 30000 after six of them.
        seconds(0.6f);
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kPass);
        seconds(2);
        ASSERT_TRUE(host.respond("showConfirmation", R"({"confirmed":false})"));
    }
    // The counter moves in whole seconds: 3.6 s played takes 3000 off 30000. With the 12 s of
    // questions counted it would be near 15000.
    EXPECT_EQ(clock->getTimeCounter(), 27000) << "3.6 s of play, the questions' time left out";
    // The info area asks for the information view: the game goes on, the clock is not reset.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kShowInfo);
    seconds(0.5f);
    EXPECT_EQ(clock->getTimeCounter(), 26000);
    EXPECT_FALSE(model()->getCurrentController()->getPauseStatus());

    // About 4.1 s are already played, so 27 more pass the 30 s limit by roughly a second. The
    // count of one below shows that the extra frames do not report the end again.
    seconds(27);
    EXPECT_EQ(host.count("completeGuessChallenge"), 1u);
    EXPECT_EQ(host.last("completeGuessChallenge")->arguments, std::vector<std::string>{"-1"});
    auto* complete = dynamic_cast<GuessChallengeCompleteLayer*>(screen->getCompleteLayer());
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->getWon());
}

TEST_F(ChallengeScreenTest, TheNextRoundTakesItsOwnKindAndLimit)
{
    start();
    seconds(3.1f);
    // Posting the timer's end by hand finishes the round after 3 s instead of waiting out its
    // limit.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kGuessingTimerDone);
    frames(10);
    auto* complete = dynamic_cast<GuessChallengeCompleteLayer*>(screen->getCompleteLayer());
    ASSERT_NE(complete, nullptr);
    ASSERT_NE(complete->getAgainButton(), nullptr);

    // The new answer has to be in place before the tap, because the tap makes the game ask for the
    // next round's data.
    host.answer("getGuessChallengeData", hostFixture("challenge/3.json"));
    tap(complete->getAgainButton());
    frames(10);
    EXPECT_EQ(model()->getCurrentController(), model()->getController(GameboardModel::STATE_GUESS_CHALLENGE));
    EXPECT_TRUE(clock->isStopwatchMode()) << "the new round's kind";
    EXPECT_TRUE(clock->isTimerRunning()) << "the next round starts at once, without its intro";
    // With the frames run since the tap this makes about 2.2 s, which the label still shows as
    // 0:02.
    seconds(2);
    EXPECT_EQ(clock->getTimeLabel()->getString(), "0:02");
    EXPECT_EQ(host.last("getTrack")->arguments, std::vector<std::string>{"challenge/3"});
    EXPECT_EQ(screen->getIntroLayer(), nullptr);
}

} // namespace

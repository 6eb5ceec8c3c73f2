// The guessing screen in the started game: match m200 routed with the opponent's drawing, the
// intro tapped away, the playback's buttons pressed by touch (pause, play, skip, replay once the
// drawing has been shown), the pass question answered, the results layer's button; and the
// challenge's controls, which never show a replay button.

#include "GameShellTest.h"

#include "app/ScreenManager.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "gameboard/GameboardGuessingController.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"
#include "records/DrawingParser.h"
#include "screens/ChallengeGuessingControls.h"
#include "screens/GameResultsWinLayer.h"
#include "screens/GameboardGuessingScreen.h"
#include "screens/GuessingControls.h"
#include "screens/TileRackV2.h"
#include "ui/BlockerNode.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Reads the whole file in binary mode, so that no byte of a track is changed on the way. A file
// that cannot be opened raises nothing here: its stream is at its end from the start and the
// result is an empty vector.
std::vector<unsigned char> fixtureBytes(const std::string& name)
{
    std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test starts with the game on the guessing screen of match m200 and the intro still up, so a
// test that needs the playback's buttons calls tapIntro() first. The three pointers are borrowed
// from the running game; the fixture does not delete them.
class GuessingScreenTest : public GameShellTest {
protected:
    // The order matters: the host's answers and the track are registered before the URL is routed,
    // as the match is asked for during routing. The URL is set only once the game has started, and
    // 60 frames then let the screen come up. A failed ASSERT in here keeps the test's body from
    // running, so the tests need not check the pointers again.
    void SetUp() override
    {
        GameShellTest::SetUp();
        host.answer("getCurrentUserId", "1001");
        host.answer("getUserData", {"1001"}, hostFixture("users/1001.json"));
        host.answer("getUserData", {"1002"}, hostFixture("users/1002.json"));
        host.answer("getMatchData", {"m200"}, hostFixture("matches/m200.json"));
        host.answerTrack("att/m200/3", fixtureBytes("tracks/att/m200/3.bin"));
        createSurface(320, 480);
        ASSERT_TRUE(runUntilStarted());
        CSMBridgeAppToGame::setGameURL("match/m200");
        CSMBridgeAppToGame::gameWillAppear();
        frames(60);
        // The cast gives null both when no such screen was created and when it has another class;
        // the check has to come before getControls() is called on it.
        screen = dynamic_cast<GameboardGuessingScreen*>(
            ScreenManager::existingManager()->getCreatedScreen(ScreenID::GAMEBOARD_GUESSING));
        ASSERT_NE(screen, nullptr);
        controls = screen->getControls();
        guessing = dynamic_cast<GameboardGuessingController*>(model()->getCurrentController());
        ASSERT_NE(guessing, nullptr);
    }

    static GameboardModel* model() { return Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD); }
    // Sends one whole tap through the director, as a finger would. handleTouch() takes UI
    // coordinates, hence the conversion from world space. Press and release carry the same touch
    // id, 1, so they belong to one touch. Frames run after both, so a caller can check the effect
    // straight away.
    void tapAt(const Vec2& world)
    {
        engine::Director* director = engine::Director::sharedDirector();
        director->handleTouch(TouchPhase::Began, 1, director->convertToUI(world));
        frames(2);
        director->handleTouch(TouchPhase::Ended, 1, director->convertToUI(world));
        frames(2);
    }
    // A node's position is given in its parent's space, so it is the parent that converts it to
    // world space. The button must therefore be attached: without a parent there is nothing to
    // call.
    void tap(const UIControlButton* button) { tapAt(button->getParent()->convertToWorldSpace(button->getPosition())); }
    // The middle of the 320 by 480 surface made in SetUp().
    void tapIntro() { tapAt(Vec2(160, 240)); }

    GameboardGuessingScreen* screen = nullptr;
    GuessingControls* controls = nullptr;
    GameboardGuessingController* guessing = nullptr;
};

TEST_F(GuessingScreenTest, TheScreenDealsTheRackBehindTheIntroAndTheTapStartsTheDrawing)
{
    EXPECT_EQ(screen->getTileRack()->getWord(), "FLOWERS");
    // FLOWERS has 7 letters; with the 13 other positions the sum is 20, the number of tiles the
    // next test expects to go.
    EXPECT_EQ(screen->getTileRack()->getArrangement().getPositionCount(), 7 + 13);
    EXPECT_TRUE(guessing->getPauseStatus()) << "paused behind the information view";
    EXPECT_FALSE(guessing->isIntroDone());
    tapIntro();
    EXPECT_TRUE(guessing->isIntroDone());
    EXPECT_FALSE(guessing->getPauseStatus());
    EXPECT_TRUE(controls->isPauseShown());
    EXPECT_TRUE(controls->isSkipShown());
}

// The screen stays created while another shows; its tiles (a texture for each letter) go with it.
TEST_F(GuessingScreenTest, ALeftScreenLetsGoOfItsTilesAndDealsAnewWhenShownAgain)
{
    // Counted while the screen still shows, to compare with the count after it has left.
    const std::size_t shownNodes = engine::Node::getLiveCount();
    ScreenManager::existingManager()->setScreen(ScreenID::BLANK, false);
    frames(60);
    EXPECT_EQ(screen->getTileRack()->getArrangement().getPositionCount(), 0);
    EXPECT_EQ(screen->getTileRack()->getArrangement().getTileCount(), 0);
    // More than 20 nodes must have gone in balance, with whatever the blank screen added counted
    // against them. If 500 were alive before, at most 479 may be left.
    EXPECT_LT(engine::Node::getLiveCount() + 20, shownNodes) << "the 20 tiles' nodes are gone";

    CSMBridgeAppToGame::setGameURL("match/m200");
    CSMBridgeAppToGame::gameWillAppear();
    frames(60);
    // The same object comes back, not a second screen, so the pointer taken in SetUp() is still
    // the right one for the checks below.
    ASSERT_EQ(ScreenManager::existingManager()->getCreatedScreen(ScreenID::GAMEBOARD_GUESSING), screen);
    EXPECT_EQ(screen->getTileRack()->getWord(), "FLOWERS");
    EXPECT_EQ(screen->getTileRack()->getArrangement().getPositionCount(), 7 + 13);
}

TEST_F(GuessingScreenTest, PausePlaySkipAndReplayFollowTheirButtons)
{
    tapIntro();
    tap(controls->getPauseButton());
    EXPECT_TRUE(guessing->getPauseStatus());
    EXPECT_TRUE(controls->isPlayShown());
    EXPECT_FALSE(controls->isPauseShown());
    tap(controls->getPlayButton());
    EXPECT_FALSE(guessing->getPauseStatus());
    EXPECT_TRUE(controls->isPauseShown());

    // Skipping does not end the drawing itself; it switches to fast play, and the frames that
    // follow carry the parser to the end. Only then is the drawing complete and the replay button
    // shown.
    tap(controls->getSkipButton());
    EXPECT_TRUE(guessing->getFastPlay());
    EXPECT_FALSE(controls->isSkipShown());
    frames(60);
    EXPECT_FALSE(guessing->getDrawingParser().getIsPlaying()) << "the rest of the drawing went by at once";
    EXPECT_TRUE(controls->getDrawingComplete());
    ASSERT_TRUE(controls->getReplayButton()->isVisible());
    frames(130);
    tap(controls->getReplayButton());
    // A replay has to undo what the skip left behind. If fast play stayed on, the second showing
    // would rush by as well, and without the skip button it could not be shortened.
    EXPECT_FALSE(controls->getReplayButton()->isVisible());
    EXPECT_FALSE(controls->getDrawingComplete());
    EXPECT_FALSE(guessing->getFastPlay());
    EXPECT_TRUE(guessing->getDrawingParser().getIsPlaying()) << "the drawing plays again";
    EXPECT_TRUE(controls->isSkipShown());
}

TEST_F(GuessingScreenTest, APassConfirmedByTouchSubmitsTheGiveUpAndTheResultsLeadOn)
{
    tapIntro();
    // The tap alone submits nothing: the game pauses and waits until the host answers the
    // question.
    tap(controls->getPassButton());
    ASSERT_EQ(host.count("showConfirmation"), 1u);
    EXPECT_NE(screen->getBlocker()->getParent(), nullptr) << "input is blocked while the host asks";
    EXPECT_TRUE(guessing->getPauseStatus());
    host.respond("showConfirmation", R"({"confirmed":true})");
    frames(2);
    ASSERT_EQ(host.count("submitMove"), 1u);
    // A give-up is sent as a guess that carries the word's id and no guessed text.
    EXPECT_EQ(host.last("submitMove")->arguments[1], R"({"type":"guess","wordId":10})");
    EXPECT_EQ(model()->result, GameboardModel::RESULT_LOSE);
    auto* results = dynamic_cast<GameResultsWinLayer*>(screen->getChildByTag(GameboardGuessingScreen::kResultsLayerTag));
    ASSERT_NE(results, nullptr) << "the loss is shown";
    frames(20);
    tap(results->getContinueButton());
    EXPECT_EQ(model()->getState(), GameboardModel::STATE_MATCH_WORD_SELECT);
}

TEST_F(GuessingScreenTest, TheChallengesControlsNeverShowAReplayButton)
{
    // These controls are made on their own, without a guessing screen, and hang directly on the
    // running scene.
    ChallengeGuessingControls* challenge = ChallengeGuessingControls::create();
    ASSERT_NE(challenge, nullptr);
    engine::Director::sharedDirector()->getRunningScene()->addChild(challenge);
    // These are the steps that would bring up a replay button after a finished drawing. The check
    // is on the parent, not on visibility: a button that is attached nowhere cannot be drawn,
    // whatever its flag says.
    challenge->setDrawingComplete(true);
    challenge->hidePlaybackControls();
    challenge->activateReplayButton();
    EXPECT_EQ(challenge->getReplayButton()->getParent(), nullptr);
    EXPECT_NE(challenge->getPassButton()->getParent(), nullptr);
    // Taken off again because the scene belongs to the game and not to this test.
    challenge->removeFromParentAndCleanup(true);
}

} // namespace

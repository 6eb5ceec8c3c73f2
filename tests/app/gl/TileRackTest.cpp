// The tile rack on real GL with the generated art, driven by touches through the director: taps
// and drags between rack and slots, the hostile second finger, recall and shuffle, the paid
// reveal's choreography, the layout at the three window sizes, the guessing track that records
// it all, and a replay of that track on a rack of another window size.

#include "GameShellTest.h"

#include "app/GameView.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/TileRackModel.h"
#include "model/CSMShopModel.h"
#include "model/Model.h"
#include "records/GuessingCommand.h"
#include "records/GuessingParser.h"
#include "records/GuessingRecorder.h"
#include "screens/GuessingControls.h"
#include "screens/LetterTile.h"
#include "screens/StarBalanceSprite.h"
#include "screens/TileRackV2.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::TouchPhase;
using engine::Vec2;
namespace Kind = GuessingCommandType;

// What the rack sent, each with the frame it came in.
struct CommandLog {
    // The command is copied, because the tests also pass the address of a local one. Commands and
    // frames grow in step, so frames[i] belongs to commands[i]; a test that clears the commands
    // alone loses that pairing and must not read the frames afterwards.
    void add(GuessingCommand* command)
    {
        commands.push_back(*command);
        frames.push_back(frame);
        if (recorder) {
            recorder->recordCommand(command);
        }
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const GuessingCommand& c : commands) {
            out.push_back(c.description());
        }
        return out;
    }
    std::vector<GuessingCommand> commands;
    std::vector<int> frames;
    // Raised by the fixture's step, not by a bare frames call, so a test that wants times has to
    // pass its frames through step.
    int frame = 0;
    // Borrowed from the test that sets it. While it is null the commands are just logged and no
    // recording clock runs.
    GuessingRecorder* recorder = nullptr;
};

class TileRackTest : public GameShellTest {
protected:
    // The assertion ends this helper alone, not the calling test. The guess comes as a pointer to
    // a string, and its text is copied into the list while the notification is being posted.
    void start(int w, int h)
    {
        createSurface(w, h);
        ASSERT_TRUE(runUntilStarted());
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, GameboardNotificationName::kSubmitGuess,
            [this](void* guess) { guesses.push_back(*static_cast<std::string*>(guess)); });
    }
    void TearDown() override
    {
        // The observer's lambda holds the fixture, so it is taken out before the shell is torn
        // down; a guess posted later would otherwise reach a fixture on its way out.
        engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        GameShellTest::TearDown();
    }

    // A rack over everything in the running scene, dealt `tiles` for `word` as a replay deals them.
    TileRackV2* makeRack(const std::string& word, const std::string& tiles)
    {
        // The rack is laid out before it is dealt, and the log is connected last, so the log
        // starts with what the test itself does. A high z order puts the rack above what the scene
        // already shows.
        TileRackV2* rack = TileRackV2::create();
        EXPECT_NE(rack, nullptr);
        engine::Director::sharedDirector()->getRunningScene()->addChild(rack, 1000);
        rack->updateDisplayLayout(0);
        rack->initForPlayback(word);
        rack->setTilesForPlayback(tiles);
        rack->setIsInteractive(true);
        rack->setGuessingTarget(TileRackV2::GuessingTarget(&log, &CommandLog::add));
        return rack;
    }

    // The frame number and the recorder's clock both move on after the frame has run. A command
    // sent during a frame, or by a touch between two steps, is therefore stamped with the frames
    // completed so far in the log and in the recording alike.
    void step(int count)
    {
        for (int i = 0; i < count; ++i) {
            frames(1);
            ++log.frame;
            if (log.recorder) {
                log.recorder->update(1.0f / 60);
            }
        }
    }
    // Rack positions are in scene coordinates, and convertToUI turns them into the point that
    // handleTouch takes. The id tells fingers apart: the first finger is 1 unless a test says
    // otherwise.
    void touch(TouchPhase phase, const Vec2& at, int id = 1)
    {
        engine::Director* director = engine::Director::sharedDirector();
        director->handleTouch(phase, id, director->convertToUI(at));
    }
    // A tap takes four frames in all, two with the finger down and two after it has lifted, which
    // counts when a test compares frame numbers.
    void tap(const Vec2& at)
    {
        touch(TouchPhase::Began, at);
        step(2);
        touch(TouchPhase::Ended, at);
        step(2);
    }
    // Down, a settled press, then a slide in ten frames, then up.
    void drag(const Vec2& from, const Vec2& to)
    {
        // The slide goes in equal tenths and the last move lands exactly on the target: from x 100
        // to 200 the finger passes 110, 120 and so on up to 200. With the 20 frames of pressing
        // and the 2 after lifting, a drag takes 32 frames.
        touch(TouchPhase::Began, from);
        step(20);
        for (int i = 1; i <= 10; ++i) {
            touch(TouchPhase::Moved, from + (to - from) * (i / 10.0f));
            step(1);
        }
        touch(TouchPhase::Ended, to);
        step(2);
    }
    // Positions number the slots first and the rack places after them. For the three letters of
    // CAT the slots are 0 to 2, so 3 + i is the rack place of the i-th dealt letter, counted from
    // 0.
    static Vec2 at(TileRackV2* rack, int position) { return rack->getPositions()[static_cast<std::size_t>(position)]; }
    std::vector<std::string> sounds() const
    {
        std::vector<std::string> names;
        for (const RecordedCall& call : host.callsOf("playSound")) {
            names.push_back(call.arguments[0]);
        }
        return names;
    }

    CommandLog log;
    std::vector<std::string> guesses;
};

// --- Touches

TEST_F(TileRackTest, TapsMoveATileToTheFirstEmptySlotAndBackToTheFirstEmptyPlace)
{
    start(320, 480);
    TileRackV2* rack = makeRack("CAT", "ACDEFGHIJKLMT");
    tap(at(rack, 3 + 1));  // C
    tap(at(rack, 3 + 0));  // A
    // The description lists the slots, a bar, then the rack places; an underscore is an empty
    // position and a star follows a locked letter. A came from place 3 and C from place 4, so
    // those two are now open.
    EXPECT_EQ(rack->getArrangement().describe(), "CA_|__DEFGHIJKLMT");
    tap(at(rack, 0));      // C back to the first free place
    // Places 3 and 4 are both free, and the lower one wins: C lands on 3, where A was dealt, not
    // on its own old place 4.
    EXPECT_EQ(rack->getArrangement().describe(), "_A_|C_DEFGHIJKLMT");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Move Tiles 4 -> 0", "Move Tiles 3 -> 1", "Move Tiles 0 -> 3"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"insert_letter.caf", "insert_letter.caf", "remove_letter.caf"}));
    EXPECT_EQ(rack->getTileAt(1)->getTileType(), LetterTile::TILE_SLOT_LETTER);
    EXPECT_EQ(rack->getTileAt(3)->getTileType(), LetterTile::TILE_RACK_LETTER);
}

TEST_F(TileRackTest, FillingTheLastSlotPostsTheGuessRightOrWrong)
{
    start(320, 480);
    TileRackV2* rack = makeRack("CAT", "ACDEFGHIJKLMT");
    tap(at(rack, 4));
    tap(at(rack, 3));
    EXPECT_TRUE(guesses.empty()) << "an empty slot is left";
    tap(at(rack, 3 + 5));  // G
    // Two slots are filled, so G drops into the third and completes the word. The guess goes out
    // although CAG is wrong: the rack posts what was laid and leaves the judging to whoever
    // listens.
    EXPECT_EQ(guesses, std::vector<std::string>{"CAG"});
    host.clearCalls();
    log.commands.clear();
    // With no slot to go to, T returns to place 15. That is no move, so no command is sent, yet
    // the player still hears the sound of a tile going back.
    tap(at(rack, 3 + 12));  // T: every slot is full
    EXPECT_TRUE(log.commands.empty());
    EXPECT_EQ(sounds(), std::vector<std::string>{"remove_letter.caf"});
    EXPECT_EQ(rack->getArrangement().describe(), "CAG|__DEF_HIJKLMT");
}

TEST_F(TileRackTest, DragsDropOnSlotsSwapWithLettersAndReturnFromLockedOnesAndOutside)
{
    start(320, 480);
    TileRackV2* rack = makeRack("CAT", "ACDEFGHIJKLMT");
    drag(at(rack, 3 + 12), at(rack, 2));  // T onto the last slot
    EXPECT_EQ(rack->getArrangement().describe(), "__T|ACDEFGHIJKLM_");
    // A leaves place 3 for the occupied slot 2, and the T found there takes place 3 in exchange.
    // One command, from 3 to 2, covers both tiles, so a replay needs no second one.
    drag(at(rack, 3), at(rack, 2));  // A onto T: swapped
    EXPECT_EQ(rack->getArrangement().describe(), "__A|TCDEFGHIJKLM_");
    rack->lockLetter(2);
    // Counted before the two drags that must fail, so that any command they send shows up as a
    // difference. After the swap the tile on place 4 is still C.
    const std::size_t sent = log.commands.size();
    drag(at(rack, 4), at(rack, 2));  // onto the locked A
    drag(at(rack, 4), Vec2(at(rack, 4).x, 470));  // far above the rack
    EXPECT_EQ(rack->getArrangement().describe(), "__A*|TCDEFGHIJKLM_");
    EXPECT_EQ(log.commands.size(), sent) << "a returned tile sends nothing";
    EXPECT_EQ(log.texts()[0], "Move Tiles 15 -> 2");
    EXPECT_EQ(log.texts()[1], "Move Tiles 3 -> 2");
    EXPECT_EQ(rack->getTileAt(4)->getPosition(), at(rack, 4)) << "set back on its place";
    // A locked letter is never picked up.
    tap(at(rack, 2));
    EXPECT_EQ(rack->getArrangement().describe(), "__A*|TCDEFGHIJKLM_");
}

TEST_F(TileRackTest, AShortSlideIsATapAndASecondFingerNeverTakesOverTheDrag)
{
    start(320, 480);
    TileRackV2* rack = makeRack("CAT", "ACDEFGHIJKLMT");
    // A quarter of a tile's width is little enough to count as a tap. The C is therefore sent to
    // the first empty slot when the finger lifts, although it is released beside its own place.
    const float nudge = 0.25f * LetterTile::restingSize(LetterTile::TILE_RACK_LETTER).width;
    touch(TouchPhase::Began, at(rack, 4));
    step(20);
    touch(TouchPhase::Moved, at(rack, 4) + Vec2(nudge, 0));
    step(1);
    // A second finger lands on another tile and lifts on a slot.
    touch(TouchPhase::Began, at(rack, 5), 2);
    step(1);
    touch(TouchPhase::Ended, at(rack, 1), 2);
    step(1);
    touch(TouchPhase::Ended, at(rack, 4) + Vec2(nudge, 0));
    step(2);
    // Had the second finger taken over, a tile would lie in slot 1, where that finger lifted. C in
    // slot 0 and a single command show that neither its press on D nor its release counted.
    EXPECT_EQ(rack->getArrangement().describe(), "C__|A_DEFGHIJKLMT");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Move Tiles 4 -> 0"});
}

TEST_F(TileRackTest, ATileHeldWhenTheRackStopsTakingTouchesGoesBackAndTheNextTouchIsTaken)
{
    start(320, 480);
    TileRackV2* rack = makeRack("CAT", "ACDEFGHIJKLMT");
    touch(TouchPhase::Began, at(rack, 4));
    step(20);
    // The finger already lies on slot 1 when touches are switched off. If the release were still
    // taken as a drop, C would end up in slot 1 and a command would be logged.
    touch(TouchPhase::Moved, at(rack, 1));
    step(1);
    rack->setIsInteractive(false);  // a reveal began under the finger
    touch(TouchPhase::Ended, at(rack, 1));
    step(2);
    EXPECT_EQ(rack->getTileAt(4)->getPosition(), at(rack, 4));
    rack->setIsInteractive(true);
    // The new tap shows that the broken-off touch left nothing behind: a rack that still believed
    // it was holding a tile would turn this finger away. C goes to slot 0, the first empty one.
    tap(at(rack, 4));
    EXPECT_EQ(rack->getArrangement().describe(), "C__|A_DEFGHIJKLMT");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Move Tiles 4 -> 0"});
}

TEST_F(TileRackTest, TheStarButtonsTouchIsNeverATiles)
{
    start(320, 480);
    TileRackV2* rack = makeRack("CAT", "ACDEFGHIJKLMT");
    rack->reset();
    rack->initForGuessing("CAT");
    int consumes = 0;
    // The lambda refers to a local counter, and the counter's address is the observer's key. The
    // observer must be removed before the test returns, which is why the checks in between are of
    // the kind that does not leave the test early.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        &consumes, GameboardNotificationName::kConsumeCurrency, [&](void*) { ++consumes; });
    const std::string before = rack->getArrangement().describe();
    tap(rack->getStarButton()->getPosition());
    EXPECT_EQ(consumes, 1);
    EXPECT_EQ(rack->getArrangement().describe(), before);
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&consumes);
}

// --- Recall, shuffle and the reveal

TEST_F(TileRackTest, RecallAndShuffleGoThroughTheControlsButtons)
{
    start(320, 480);
    GuessingControls* controls = GuessingControls::create();
    ASSERT_NE(controls, nullptr);
    engine::Director::sharedDirector()->getRunningScene()->addChild(controls, 1000);
    controls->setGuessingTarget(GuessingControls::GuessingTarget(&log, &CommandLog::add));
    controls->alignToDrawingArea(nullptr);
    TileRackV2* rack = controls->getTileRack();
    rack->initForPlayback("CAT");
    rack->setTilesForPlayback("ACDEFGHIJKLMT");
    rack->lockLetter(3);
    // Locking and moving by direct call send nothing to the log, so the tap that follows is the
    // first command. The arrangement before the recall is C, locked A and an empty slot.
    rack->moveTiles(3, 1);
    tap(at(rack, 4));
    controls->alignToDrawingArea(nullptr);
    controls->onRecall(nullptr, 0);
    EXPECT_EQ(rack->getArrangement().describe(), "_A*_|C_DEFGHIJKLMT") << "the revealed A stays";
    // Nothing is left to recall, yet the command is sent again and counted below. What this second
    // recall must not do is sound or move a tile.
    controls->onRecall(nullptr, 0);
    controls->onShuffle(nullptr, 0);
    ASSERT_EQ(log.commands.size(), 4u);
    EXPECT_EQ(log.commands[1].kind, Kind::RECALL);
    EXPECT_EQ(log.commands[2].kind, Kind::RECALL);
    EXPECT_EQ(log.commands[3].kind, Kind::SHUFFLE);
    const std::vector<std::string> played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "remove_all_letters.caf"), 1)
        << "only the recall that moved something sounds";

    // The second rack repeats the steps by position, with the tap written as the move from 4 to 0.
    // The shuffle takes the seed from the logged command, and the same seed on the same
    // arrangement must give the same order.
    TileRackV2* replay = makeRack("CAT", "ACDEFGHIJKLMT");
    replay->lockLetter(3);
    replay->moveTiles(3, 1);
    replay->moveTiles(4, 0);
    replay->recallTiles();
    replay->recallTiles();
    replay->shuffleTiles(log.commands[3].shuffleSeed);
    EXPECT_EQ(replay->getArrangement().describe(), rack->getArrangement().describe());
}

TEST_F(TileRackTest, ARevealMovesAWrongLetterOutThenLocksTheRightOneInItsSlot)
{
    host.answer("getShopProducts", {"-1", "100", "false"},
                R"([{"key":"reveal_1","order":1,"acquirePrice":{"hard":5}},{"key":"reveal_2","order":2,"acquirePrice":{"hard":10}}])");
    // The balance of 15 covers both prices, 5 and then 10. The answers and the fetch come before
    // the rack is made, so that its star button can show the first price.
    host.answer("getCurrentUserCurrencyQuantity", {"hard"}, 15);
    start(320, 480);
    TileRackModel::shared()->fetchStarRevealCost();
    TileRackV2* rack = makeRack("CAT", "ACDEFGHIJKLMT");
    rack->initForGuessing("CAT");
    rack->reset();
    rack->initForPlayback("CAT");
    rack->setTilesForPlayback("ACDEFGHIJKLMT");
    EXPECT_EQ(rack->getStarButton()->getTitleForState(ControlState::Normal), "5");
    // C and A stand right; the last slot holds a wrong G, so it is the only one to reveal.
    tap(at(rack, 4));
    tap(at(rack, 3));
    tap(at(rack, 3 + 5));
    log.commands.clear();
    rack->revealPurchasedLetter();
    EXPECT_TRUE(rack->isRevealing());
    EXPECT_FALSE(rack->getIsInteractive());
    EXPECT_EQ(rack->getStarButton()->getTitleForState(ControlState::Normal), "10") << "the next reveal's price";
    // C was tapped from place 4 and A from place 3, so place 3 is the first one free. The wrong
    // letter leaves at once, before the trail has reached the slot.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Move Tiles 2 -> 3"}) << "the G goes to the first free place";
    // Two waits of 25 frames bracket the end of the reveal: it must still be running after the
    // first, at about 0.4 seconds, and be over after the second, at about 0.8.
    step(25);
    EXPECT_TRUE(rack->isRevealing()) << "the trail is still on its way";
    step(25);
    EXPECT_FALSE(rack->isRevealing());
    EXPECT_TRUE(rack->getIsInteractive());
    // The second move names the empty slot first: exchanging slot 2 with place 15 brings the T in.
    // The lock comes last, since a locked letter can no longer be moved by the player.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Move Tiles 2 -> 3", "Move Tiles 2 -> 15", "Lock Letter 2"}));
    EXPECT_EQ(rack->getArrangement().describe(), "CAT*|G_DEF_HIJKLM_");
    EXPECT_TRUE(rack->getTileAt(2)->getLocked());
    EXPECT_TRUE(rack->getSlotTile(2)->getLocked());
    EXPECT_EQ(guesses.back(), "CAT");
    const auto played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "mystery_letter_sparkle_sound.caf"), played.end());
    ASSERT_NE(rack->getStarBalanceSprite(), nullptr);
    EXPECT_NE(rack->getStarBalanceSprite()->getParent(), nullptr) << "the balance shows";
    step(90);
    EXPECT_EQ(rack->getStarBalanceSprite()->getParent(), nullptr) << "and goes again";

    // A second reveal into a full, right rack finds nothing to reveal and gives the rack back.
    rack->revealPurchasedLetter();
    EXPECT_FALSE(rack->isRevealing());
    EXPECT_TRUE(rack->getIsInteractive());
    EXPECT_EQ(rack->getStarButton()->getTitleForState(ControlState::Normal), "10");
    step(90);
}

// --- Layout

TEST_F(TileRackTest, LayoutAtEachWindowSizeKeepsSlotsCentredAndRowsOnSharedColumns)
{
    // The game is started on the first pass alone; later passes change the frame size and build
    // new racks in the scene that is already running.
    for (const auto& window : {std::pair<int, int>{320, 480}, {768, 1024}, {1080, 1920}}) {
        engine::Director::sharedDirector()->setFrameSize(engine::Size(float(window.first), float(window.second)));
        if (!GameView::existingView()) {
            start(window.first, window.second);
        }
        const float width = engine::Director::sharedDirector()->getWinSize().width;
        // The lengths 1, 3, 7, 8, 9, 12 and 13 lie on both sides of the layout's limits. The last
        // word has 13 letters but more bytes, so a rack that counted bytes would make too many
        // slots.
        for (const char* word : {"A", "CAT", "SEVENLY", "EIGHTFUL", "NINEFOLDS", "THIRTEENTHLY", "ÜBERRASCHUNGS"}) {
            TileRackV2* rack = makeRack(word, "ABCDEFGHIJKLM");
            const std::vector<Vec2>& slots = rack->getSlotPositions();
            const int n = static_cast<int>(slots.size());
            const LetterTile::TileType slotType = n > 8 ? LetterTile::TILE_SLOT_EMPTY_SMALL : LetterTile::TILE_SLOT_EMPTY;
            const float w = LetterTile::restingSize(slotType).width;
            SCOPED_TRACE(std::string(word) + " at " + std::to_string(window.first));
            EXPECT_EQ(rack->getSlotTile(0)->getTileType(), slotType);
            EXPECT_NEAR(slots.front().x - w / 2, width - (slots.back().x + w / 2), 0.01f) << "equal margins";
            EXPECT_GT(slots.front().x - w / 2, 0.0f) << "inside the window";
            if (n > 1) {
                // The gap narrows one letter earlier than the tiles shrink. Seven letters have
                // full tiles with gaps of 12 percent of a tile, eight have full tiles with 5
                // percent, and nine have small tiles with 5 percent.
                EXPECT_NEAR(slots[1].x - slots[0].x - w, w * (n <= 7 ? 0.12f : 0.05f), 0.01f);
            }
            const std::vector<Vec2>& places = rack->getRackPositions();
            ASSERT_EQ(places.size(), 13u);
            // Places 0 to 5 form the upper row and 6 to 12 the lower one, which has a seventh
            // column. The place above 12 belongs to the star button.
            for (int j = 0; j < 6; ++j) {
                EXPECT_EQ(places[static_cast<std::size_t>(j)].y, places[0].y) << "upper row";
                EXPECT_EQ(places[static_cast<std::size_t>(j)].x, places[static_cast<std::size_t>(6 + j)].x)
                    << "the rows share their columns";
            }
            EXPECT_GT(places[0].y, places[6].y);
            EXPECT_EQ(rack->getStarButton()->getPosition().x, places[12].x) << "the star closes the upper row";
            EXPECT_EQ(rack->getStarButton()->getPosition().y, places[0].y);
            // The point lookup must undo the position table: the centre of every slot and place
            // gives back its own index, so no two touch areas claim the same centre.
            for (std::size_t i = 0; i < rack->getPositions().size(); ++i) {
                EXPECT_EQ(rack->getTilePositionIndexAtPoint(rack->getPositions()[i]), static_cast<int>(i));
            }
            rack->removeFromParentAndCleanup(true);
        }
    }
}

// --- The track, and its replay at another size

TEST_F(TileRackTest, TheRecordedTrackReadsBackWithTheSameCommandsAndTimesAndReplaysAtAnotherSize)
{
    start(320, 480);
    GuessingRecorder recorder;
    recorder.startRecording(1.0f);
    recorder.recordMetaData("tiles", std::string("AÄCDEFGHIJKLT"));
    // Connected before the first step, so the recorder's clock and the frame count start from zero
    // together. The time comparison below rests on this.
    log.recorder = &recorder;
    TileRackV2* rack = makeRack("ÄCT", "AÄCDEFGHIJKLT");
    tap(at(rack, 3 + 1));                 // Ä
    drag(at(rack, 3 + 2), at(rack, 1));   // C
    step(30);
    // Direct calls do not report to the log, so the shuffle and the lock further down are written
    // as commands by hand. Passing them through the log's add puts them in the recording too, with
    // the current frame.
    rack->shuffleTiles(424242);
    GuessingCommand shuffle(Kind::SHUFFLE);
    shuffle.shuffleSeed = 424242;
    log.add(&shuffle);
    tap(at(rack, 0));                     // Ä back
    rack->lockLetter(1);
    GuessingCommand lock(Kind::LOCK_LETTER);
    lock.from = 1;
    log.add(&lock);
    step(10);
    ASSERT_GE(log.commands.size(), 5u);

    GuessingParser parser;
    parser.setData(recorder.getGuessForSubmit());
    ASSERT_TRUE(parser.getIsValid());
    EXPECT_EQ(parser.getMetaString("tiles"), "AÄCDEFGHIJKLT");
    std::vector<std::shared_ptr<GuessingCommand>> read;
    std::vector<double> times;
    // A call may read something that is no command, so the time is taken when the list has grown.
    // That keeps times[i] paired with read[i].
    while (parser.getIsPlaying()) {
        const std::size_t before = read.size();
        parser.readNextCommand(read);
        if (read.size() > before) {
            times.push_back(parser.getPlaybackTimeInMS());
        }
    }
    ASSERT_EQ(read.size(), log.commands.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->description(), log.commands[i].description()) << i;
        // The recorder keeps whole milliseconds of each frame: 16 of a frame of 1/60 s.
        EXPECT_NEAR(times[i], log.frames[i] * 16.0, 16.0) << i << ": " << read[i]->description();
    }

    // The same commands on a fresh rack of a window three times as wide.
    engine::Director::sharedDirector()->setFrameSize(engine::Size(1080, 1920));
    TileRackV2* wide = makeRack("ÄCT", "AÄCDEFGHIJKLT");
    ASSERT_NE(wide->getPositions()[0], rack->getPositions()[0]) << "the two racks lie differently";
    // Commands name positions and not points, so they carry over to a rack whose tiles lie
    // elsewhere.
    for (const auto& command : read) {
        switch (command->kind) {
        case Kind::MOVE_TILES: wide->moveTiles(command->from, command->to); break;
        case Kind::SHUFFLE: wide->shuffleTiles(command->shuffleSeed); break;
        case Kind::RECALL: wide->recallTiles(); break;
        case Kind::LOCK_LETTER: wide->lockLetter(command->from); break;
        default: break;
        }
    }
    EXPECT_EQ(wide->getArrangement().describe(), rack->getArrangement().describe());
    for (int p = 0; p < rack->getArrangement().getPositionCount(); ++p) {
        const LetterTile* mine = rack->getTileAt(p);
        const LetterTile* theirs = wide->getTileAt(p);
        // An empty position has no tile on either rack. This has to be a stopping check, because
        // the tile of the other rack is read next without a test of its own.
        ASSERT_EQ(mine == nullptr, theirs == nullptr) << p;
        if (mine) {
            EXPECT_EQ(mine->getLetter(), theirs->getLetter()) << p;
            EXPECT_EQ(mine->getLocked(), theirs->getLocked()) << p;
            EXPECT_EQ(mine->getTileType(), theirs->getTileType()) << p;
        }
    }
}

TEST_F(TileRackTest, AnUnplayableWordGetsNoSlotAndNoTile)
{
    start(320, 480);
    // The three words are empty, longer than a rack can hold, and cut off in the middle of a
    // letter: the byte C3 opens a two-byte UTF-8 letter whose second byte is absent.
    for (const std::string& word : {std::string(), std::string(20, 'A'), std::string("C\xC3")}) {
        TileRackV2* rack = makeRack(word, "ABCDEFGHIJKLM");
        rack->initForGuessing(word);
        EXPECT_EQ(rack->getSlotCount(), 0);
        EXPECT_EQ(rack->getArrangement().getPositionCount(), 0);
        // With no positions at all, every index is out of range, and these calls must do nothing.
        // The tap uses a plain point because the position helper would read from an empty list.
        rack->moveTiles(0, 5);
        rack->lockLetter(3);
        rack->revealPurchasedLetter();
        tap(Vec2(160, 60));
        EXPECT_TRUE(guesses.empty());
        EXPECT_TRUE(log.commands.empty());
        rack->removeFromParentAndCleanup(true);
    }
}

} // namespace

/*
 * Checks the guessing track from both ends, as bytes written by the recorder and as commands read
 * back by the parser. Recorder tests advance time with update, record commands and compare the
 * resulting bytes. Parser tests load a track with setData and then call step, either paced by time
 * or with a flag that ignores it, and look at kinds, due times and validity. One test joins both
 * sides by replaying a recorded guess; the others build tracks by hand, so that unknown kinds, bad
 * delay codes and cut commands can be tried.
 */
#include "records/GuessingParser.h"
#include "records/GuessingRecorder.h"

#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Commands = std::vector<std::shared_ptr<GuessingCommand>>;
namespace K = GuessingCommandType;

// Copies the bytes out, since the buffer belongs to the recorder, and gives a vector that can be
// compared with a literal list.
Bytes streamOf(const GuessingRecorder& recorder)
{
    const ByteArray& stream = recorder.getStream();
    return Bytes(stream.getBuffer(), stream.getBuffer() + stream.getSize());
}

// Feeds the time in steps of 16 ms, one tick each, as a running screen would, so the recorder has
// to add them up itself.
void waitTicks(GuessingRecorder& recorder, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        recorder.update(0.016f);
    }
}

// For commands whose operands do not matter to the test; they stay as the constructor leaves them.
void record(GuessingRecorder& recorder, int kind)
{
    const GuessingCommand command(kind);
    recorder.recordCommand(&command);
}

std::vector<int> kindsOf(const Commands& commands)
{
    std::vector<int> kinds;
    for (const auto& command : commands) {
        kinds.push_back(command->kind);
    }
    return kinds;
}

TEST(GuessingRecorderTest, DelaysAreScaledAndCodedBySize)
{
    struct Case {
        float speed;
        bool finishedFirst;
        int ticks;
        Bytes header;
    };
    // 0x60 to 0x63 are Recall with delay codes 0 to 3, and the bytes after them hold the delay,
    // high byte first. 70000 is 0x011170, written as 0x0111 and then 0x70.
    const std::vector<Case> cases = {
        {2.0f, false, 30, {0x00, 0x60, 60}},                  // Recall after 60 scaled ticks, one byte
        {1.0f, false, 0, {0x00, 0x63}},                       // no delay: code 3
        {1.0f, false, 300, {0x00, 0x61, 0x01, 0x2C}},         // 16 bits
        {1.0f, false, 70000, {0x00, 0x62, 0x01, 0x11, 0x70}}, // 24 bits: high 16, low 8
        {1.0f, true, 1250, {0x00, 0x61, 0x02, 0x71}},         // after the drawing: at most 625
        {1.0f, true, 600, {0x00, 0x61, 0x02, 0x58}},
        {0.5f, false, 3, {0x00, 0x60, 1}},                    // 1.5 truncated
    };
    for (const Case& c : cases) {
        GuessingRecorder recorder;
        recorder.startRecording(c.speed);
        if (c.finishedFirst) {
            record(recorder, K::DRAWING_FINISHED);
        }
        // Taken after the optional Drawing Finished, so the comparison covers only what the wait
        // and the Recall add.
        const std::size_t before = recorder.getStream().getSize();
        waitTicks(recorder, c.ticks);
        record(recorder, K::RECALL);
        const Bytes stream = streamOf(recorder);
        EXPECT_EQ(Bytes(stream.begin() + static_cast<long>(before), stream.end()), c.header) << c.ticks;
    }
}

TEST(GuessingRecorderTest, CommandsCarryTheirOperands)
{
    GuessingRecorder recorder;
    record(recorder, K::RECALL);  // not recording: ignored
    recorder.startRecording(1.0f);
    GuessingCommand move(K::MOVE_TILES);
    move.from = 12;
    move.to = 3;
    recorder.recordCommand(&move);
    GuessingCommand bomb(K::USED_BOMB);
    // A negative value goes out as four bytes in two's complement, high byte first: -2 is FF FF FF
    // FE.
    bomb.bombValue = -2;
    recorder.recordCommand(&bomb);
    GuessingCommand shuffle(K::SHUFFLE);
    shuffle.shuffleSeed = 0xDEADBEEF;
    recorder.recordCommand(&shuffle);
    GuessingCommand lock(K::LOCK_LETTER);
    lock.from = 4;
    recorder.recordCommand(&lock);
    record(recorder, K::DRAWING_FINISHED);
    // The second Drawing Finished adds nothing. Of the five calls between Lock Letter and Win only
    // two leave a header, 0x00A3 and 0x0083.
    record(recorder, K::DRAWING_FINISHED);
    record(recorder, K::RESERVED);
    record(recorder, K::FINISH);
    record(recorder, K::GIVE_UP);
    record(recorder, K::WIN);
    EXPECT_EQ(streamOf(recorder), Bytes({0x00, 0x03, 12, 3, 0x00, 0x23, 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x43, 0xDE, 0xAD, 0xBE,
                                         0xEF, 0x01, 0x03, 4, 0x00, 0xA3, 0x00, 0x83, 0x01, 0x23}));
}

TEST(GuessingRecorderTest, SubmittedTrackIsMetaThenStream)
{
    GuessingRecorder recorder;
    recorder.startRecording(1.0f);
    recorder.recordMetaData("word", "CAT");
    record(recorder, K::RECALL);
    const Bytes track = recorder.getGuessForSubmit();
    ASSERT_GE(track.size(), 6u);
    EXPECT_EQ(track[0], 0x01);
    EXPECT_EQ(track[1], 0x43);
    // The stream closes the track: its last two bytes are the Recall's header, with code 3 because
    // no time passed.
    EXPECT_EQ(Bytes(track.end() - 2, track.end()), Bytes({0x00, 0x63}));
    // Building the track must not use up or change what was recorded, so asking twice gives the
    // same bytes.
    EXPECT_EQ(track, recorder.getGuessForSubmit());
}

TEST(GuessingRecorderTest, TrackThatCannotBeFramedIsEmpty)
{
    GuessingRecorder recorder;
    recorder.startRecording(1.0f);
    record(recorder, K::RECALL);
    // A meta value of 70000 characters makes the framing fail. The caller gets an empty track and
    // not a shortened one, even though a command was recorded.
    recorder.recordMetaData("word", std::string(70000, 'a'));
    EXPECT_TRUE(recorder.getGuessForSubmit().empty());
}

class GuessingParserTest : public ::testing::Test {
protected:
    Commands playAll()
    {
        Commands out;
        // One step hands over a limited number of commands even when time is ignored, so a long
        // track needs several. Playback can stop by reaching the end or by turning invalid, and
        // both must leave the loop.
        while (parser.getIsPlaying() && parser.getIsValid()) {
            parser.step(0.0f, out, true);
        }
        return out;
    }
    GuessingParser parser;
};

TEST_F(GuessingParserTest, RecordedGuessReplaysAtItsPace)
{
    GuessingRecorder recorder;
    recorder.startRecording(1.0f);
    recorder.recordMetaData("word", "CAT");
    recorder.recordMetaData("wordId", 10.0);
    recorder.recordMetaData("tiles", "CATXYZQWERTYU");
    GuessingCommand move(K::MOVE_TILES);
    move.from = 5;
    move.to = 0;
    recorder.recordCommand(&move);
    waitTicks(recorder, 10);
    GuessingCommand shuffle(K::SHUFFLE);
    shuffle.shuffleSeed = 77;
    recorder.recordCommand(&shuffle);
    record(recorder, K::WIN);

    parser.setData(recorder.getGuessForSubmit());
    ASSERT_TRUE(parser.getIsValid());
    EXPECT_EQ(parser.getMetaString("tiles"), "CATXYZQWERTYU");
    EXPECT_EQ(parser.getMetaNumber("wordId"), 10.0);
    Commands out;
    // A command is due once the target is past its clock. The move sits at clock 0 and the target
    // is still 0, so nothing comes out.
    parser.step(0.0f, out, false);
    EXPECT_TRUE(out.empty());
    parser.step(0.016f, out, false);  // code 3 is no delay: the move is due at once
    ASSERT_EQ(kindsOf(out), std::vector<int>({K::MOVE_TILES}));
    EXPECT_EQ(std::make_pair(out[0]->from, out[0]->to), std::make_pair(5, 0));
    // The target is now 10 and the shuffle's clock is 10, so it is not due yet. The one entry in
    // out is the earlier move, as step appends and out is not cleared.
    parser.step(0.016f * 9, out, false);
    EXPECT_EQ(out.size(), 1u);
    // Target 11 passes clock 10, which releases both the shuffle and the win recorded without a
    // wait after it.
    parser.step(0.016f, out, false);
    ASSERT_EQ(kindsOf(out), std::vector<int>({K::MOVE_TILES, K::SHUFFLE, K::WIN}));
    EXPECT_EQ(out[1]->shuffleSeed, 77u);
    // The listing starts from the beginning although playback is over, and gives times as clock
    // times 16: 10 ticks are 160 ms.
    EXPECT_EQ(parser.description(), "t=0ms Move Tiles 5 -> 0\nt=160ms Shuffle 77\nt=160ms Win\n");
}

TEST_F(GuessingParserTest, LoadChecksVersionAndChecksum)
{
    TrackBytes stream;
    stream.header(K::RECALL, 3);
    struct Case {
        const char* name;
        Bytes track;
        bool valid;
    };
    Bytes oversized = stream.plainGuessing(R"("version":1)");
    // One byte past the limit, the smallest size that has to be refused.
    oversized.resize(GuessingParser::kMaxTrackSize + 1);
    const std::vector<Case> cases = {
        {"version 1", stream.plainGuessing(R"("version":1)"), true},
        {"version 4", stream.plainGuessing(R"("version":4)"), false},
        {"crc zero", stream.plainGuessing(R"("version":1,"crc":0)", false), true},
        {"crc wrong", stream.plainGuessing(R"("version":1,"crc":7)", false), false},
        {"crc not a number that fits", stream.plainGuessing(R"("version":1,"crc":-1e9)", false), false},
        {"drawing meta word", stream.plainDrawing(R"("version":1)"), false},
        {"oversized", oversized, false},
    };
    for (const Case& c : cases) {
        // One parser takes all the cases in turn, so a refused track must not spoil the next: crc
        // zero loads right after version 4 has failed.
        parser.setData(c.track);
        EXPECT_EQ(parser.getIsValid(), c.valid) << c.name;
    }
}

TEST_F(GuessingParserTest, SkipsUnknownDropsFinishAndStopsAtCutCommands)
{
    TrackBytes track;
    // Kind 12 is unknown to the reader. The length of 3 after its header tells how many bytes to
    // jump to reach the next command.
    track.header(12, 3, true).u16(3).raw({1, 2, 3});
    track.header(K::FINISH, 3);
    // Delay code 0 has one byte of delay, here 2 ticks, and the operand 9 follows it.
    track.header(K::LOCK_LETTER, 0).u8(2).u8(9);
    track.header(K::GIVE_UP, 3);
    track.header(K::USED_BOMB, 3).u16(1);  // cut short
    parser.setData(track.plainGuessing(R"("version":1)"));
    ASSERT_TRUE(parser.getIsValid());
    const Commands out = playAll();
    ASSERT_EQ(kindsOf(out), std::vector<int>({K::LOCK_LETTER, K::GIVE_UP}));
    EXPECT_EQ(out[0]->from, 9);
    // A command cut off by the end of the data ends playback quietly: it is not delivered, and the
    // track stays valid.
    EXPECT_TRUE(parser.getIsValid());
}

// Every delay code a peer may write; code 3 is no delay here. A command falls due at the 16 ms
// step whose target passes the clock its delay brings it to.
TEST_F(GuessingParserTest, EachDelayCodeIsReadAndPacedByItsWidth)
{
    TrackBytes track;
    track.header(K::RECALL, 0).u8(200);                   // clock 200
    track.header(K::GIVE_UP, 1).u16(0x1234);              // + 4660 = 4860
    track.header(K::RECALL, 2).u16(0x0102).u8(0x03);      // + 66051 = 70911
    track.header(K::WIN, 3);                              // + 0 = 70911
    // A skipped command still moves the clock, which is why Lock Letter lands at 70912 and not at
    // 70911.
    track.header(12, 2, true).u16(0).u8(1).u16(2).raw({9, 9});  // skipped, + 1 = 70912
    track.header(K::LOCK_LETTER, 3).u8(6);                // + 0 = 70912
    parser.setData(track.plainGuessing(R"("version":1)"));
    ASSERT_TRUE(parser.getIsValid());

    std::vector<std::pair<int, int>> dueAt;
    Commands out;
    // One tick per step makes the loop counter equal the target, so a command at clock 200 first
    // appears at tick 201. The limit lies well above the last due tick, 70913, and ends the loop
    // if playback stalls.
    for (int tick = 1; parser.getIsPlaying() && tick <= 80000; ++tick) {
        out.clear();
        parser.step(0.016f, out, false);
        for (const auto& command : out) {
            dueAt.emplace_back(command->kind, tick);
        }
    }
    EXPECT_EQ(dueAt, (std::vector<std::pair<int, int>>{
                         {K::RECALL, 201}, {K::GIVE_UP, 4861}, {K::RECALL, 70912}, {K::WIN, 70912}, {K::LOCK_LETTER, 70913}}));
    EXPECT_TRUE(parser.getIsValid());
}

TEST_F(GuessingParserTest, BadDelayCodeInvalidates)
{
    TrackBytes track;
    // Code 9 is outside the range 0 to 3. The command before it is still delivered; the one behind
    // it is lost, because its start can no longer be found.
    track.header(K::RECALL, 3).header(K::RECALL, 9).header(K::RECALL, 3);
    parser.setData(track.plainGuessing(R"("version":1)"));
    EXPECT_EQ(kindsOf(playAll()), std::vector<int>({K::RECALL}));
    EXPECT_FALSE(parser.getIsValid());
}

TEST_F(GuessingParserTest, ListingLeavesValidityToThePlayback)
{
    TrackBytes track;
    track.header(K::RECALL, 3).header(K::GIVE_UP, 0).u8(5).header(K::RECALL, 9);
    parser.setData(track.plainGuessing(R"("version":1)"));
    // The listing stops at the bad header without marking the track, and leaves the reading
    // position alone: the playback below still delivers both commands and is what turns it
    // invalid. Five ticks give 80 ms.
    EXPECT_EQ(parser.description(), "t=0ms Recall\nt=80ms Give Up\n");
    EXPECT_TRUE(parser.getIsValid());
    EXPECT_EQ(kindsOf(playAll()), std::vector<int>({K::RECALL, K::GIVE_UP}));
    EXPECT_FALSE(parser.getIsValid());
}

TEST_F(GuessingParserTest, AFloodOfCommandsComesAFewHundredPerStep)
{
    TrackBytes track;
    for (int i = 0; i < 10000; ++i) {
        track.header(K::RECALL, 3);
    }
    parser.setData(track.plainGuessing(R"("version":1)"));
    Commands out;
    // The flag that ignores time does not lift the limit here, so a single call returns exactly
    // the maximum and playback goes on.
    parser.step(0.016f, out, true);
    EXPECT_EQ(out.size(), GuessingParser::kMaxCommandsPerStep);
    EXPECT_TRUE(parser.getIsPlaying());
    // The limit only spreads commands over steps: the rest all arrive later.
    EXPECT_EQ(playAll().size(), 10000u - GuessingParser::kMaxCommandsPerStep);
}

} // namespace

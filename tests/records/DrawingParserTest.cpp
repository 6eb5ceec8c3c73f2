/*
 * Checks how DrawingParser loads a recorded track and plays it back: what it accepts, which
 * commands it delivers and at which tick. The tests build command bytes with TrackBytes, put a
 * meta block in front through plainDrawing, sometimes gzip the result, and pass it to setData.
 * Commands then come out of step, either paced by elapsed seconds in ticks of 16 ms or all at once
 * through playAll. Several tests load one track after another into the same parser, so they also
 * depend on setData replacing the earlier state.
 */
#include "records/DrawingParser.h"

#include "support/RecordingBridge.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Commands = std::vector<std::shared_ptr<DrawingCommand>>;
namespace T = DrawingCommandType;

// The stream of the two-stroke example: settings, a stroke from (10, 20) over (12, 25) to (200, 25).
TrackBytes exampleStream()
{
    TrackBytes track;
    // Numbers are stored high byte first. The short move 0x00 0xA0 0x02 0x25 has a delay byte of 2
    // ticks and packs +2 and +5 into one byte; the long move after it carries 0x00BC, which is
    // +188, and 0.
    track.raw({0x01, 0x63, 0x01, 0x00, 0x23, 0x00, 0x00, 0x00, 0x80, 0x00, 0x43, 0x00, 0x00, 0x00, 0x00, 0x01, 0x23,
               0x00, 0x63, 0x00, 0x0A, 0x00, 0x14, 0x00, 0xA0, 0x02, 0x25, 0x00, 0xE3, 0x00, 0xBC, 0x00, 0x00, 0x00, 0x83});
    return track;
}

// Takes what is left from the current position, without waiting for ticks and without stopping at
// a Trash. It doesn't rewind, so tests can call it after reset or readToLastTrash.
Commands playAll(DrawingParser& parser)
{
    Commands out;
    parser.step(0.0f, out, true);
    return out;
}

std::vector<int> typesOf(const Commands& commands)
{
    std::vector<int> types;
    for (const auto& command : commands) {
        types.push_back(command->type);
    }
    return types;
}

// Members are built in this order and destroyed in reverse, so the host exists for the parser's
// whole lifetime.
class DrawingParserTest : public ::testing::Test {
protected:
    RecordingBridge host;
    DrawingParser parser;
};

TEST_F(DrawingParserTest, ExampleReplaysWithAbsolutePositionsAndItsDuration)
{
    parser.setData(TrackBytes::gzip(exampleStream().plainDrawing(R"("version":4)")));
    ASSERT_TRUE(parser.getIsValid());
    // Seven of the eight commands advance the clock by one tick and the short move by two: 9 ticks
    // of 16 ms make 144 ms. End Of Drawing adds nothing.
    EXPECT_DOUBLE_EQ(parser.getDrawingTimeInMS(), 144.0);
    const Commands out = playAll(parser);
    // The 4-bit and 16-bit moves both arrive as plain Move Pen, with their deltas already added to
    // the pen position: 10 + 2 = 12, then 12 + 188 = 200.
    ASSERT_EQ(typesOf(out), std::vector<int>({T::DRAWING_TOOL, T::PEN_SIZE, T::PEN_COLOR, T::ACTIVATE_PEN, T::PEN_DOWN,
                                              T::MOVE_PEN, T::MOVE_PEN, T::PEN_UP, T::END_OF_DRAWING}));
    EXPECT_EQ(out[0]->toolId, 1);
    EXPECT_EQ(out[1]->size, 128);
    EXPECT_EQ(out[2]->color, 0u);
    EXPECT_EQ(std::make_pair(out[4]->x, out[4]->y), std::make_pair(10.0f, 20.0f));
    EXPECT_EQ(std::make_pair(out[5]->x, out[5]->y), std::make_pair(12.0f, 25.0f));
    EXPECT_EQ(std::make_pair(out[6]->x, out[6]->y), std::make_pair(200.0f, 25.0f));
    EXPECT_EQ(out[5]->description(), "Move Pen 12.000000, 25.000000");
    EXPECT_EQ(out[7]->description(), "Pen Up");
    EXPECT_FALSE(parser.getIsPlaying());
}

TEST_F(DrawingParserTest, LoadChecksVersionChecksumAndFraming)
{
    const TrackBytes stream = exampleStream();
    TrackBytes metaLast;
    metaLast.header(T::PEN_UP, 3);
    // Puts a complete drawing behind a lone Pen Up, so the parser has to get past a command before
    // it finds the meta.
    const Bytes metaAfterCommands = [&] {
        Bytes bytes = metaLast.stream();
        const Bytes plain = stream.plainDrawing(R"("version":4)");
        bytes.insert(bytes.end(), plain.begin(), plain.end());
        return bytes;
    }();
    Bytes cutMeta = stream.plainDrawing(R"("version":4)");
    cutMeta.resize(10);
    Bytes garbage(300, 0x5A);
    struct Case {
        const char* name;
        Bytes track;
        bool valid;
    };
    // Cases that pass false write their own crc member or leave it out. 1e400 is too large even
    // for a double, while 1e300 is a valid double that doesn't fit a 32-bit checksum.
    const std::vector<Case> cases = {
        {"gzip", TrackBytes::gzip(stream.plainDrawing(R"("version":4)")), true},
        {"plain", stream.plainDrawing(R"("version":4)"), true},
        {"version 3", stream.plainDrawing(R"("version":3)"), false},
        {"version 4.5 reads as 4", stream.plainDrawing(R"("version":4.5)"), true},
        {"version out of range", stream.plainDrawing(R"("version":1e400)"), false},
        {"no version", stream.plainDrawing(R"("width":10)"), false},
        {"crc wrong", stream.plainDrawing(R"("version":4,"crc":12345)", false), false},
        {"crc zero skips the check", stream.plainDrawing(R"("version":4,"crc":0)", false), true},
        {"crc absent skips the check", stream.plainDrawing(R"("version":4)", false), true},
        {"crc negative", stream.plainDrawing(R"("version":4,"crc":-1)", false), false},
        {"crc beyond 32 bits", stream.plainDrawing(R"("version":4,"crc":1e300)", false), false},
        {"meta not JSON", stream.plainDrawing(R"(version)", false), false},
        {"meta cut short", cutMeta, false},
        {"meta after a command", metaAfterCommands, true},
        {"no meta", stream.stream(), false},
        {"garbage", garbage, false},
        {"gzip of garbage", TrackBytes::gzip(garbage), false},
        {"one byte", Bytes{0x02}, false},
        {"empty", Bytes{}, false},
    };
    for (const Case& c : cases) {
        // The same parser takes every case in turn, so a rejected track that follows an accepted
        // one must not play the earlier commands or report their duration.
        parser.setData(c.track);
        EXPECT_EQ(parser.getIsValid(), c.valid) << c.name;
        if (!c.valid) {
            EXPECT_TRUE(playAll(parser).empty()) << c.name;
            EXPECT_EQ(parser.getDrawingTimeInMS(), 0.0) << c.name;
        }
    }
    parser.setData(metaAfterCommands);
    // The eight example commands and End Of Drawing make 9; the Pen Up in front of the meta isn't
    // delivered.
    EXPECT_EQ(playAll(parser).size(), 9u);
}

TEST_F(DrawingParserTest, NoTrackOrAnOversizedOneLeavesNothingOfTheTrackBefore)
{
    const Bytes before = exampleStream().plainDrawing(R"("version":4,"word":"CAT")");
    // The second track is one byte over the cap, the smallest size that is refused for its length.
    const Bytes unreadable[] = {Bytes{}, Bytes(DrawingParser::kMaxPlainTrackSize + 1, 0x5A)};
    for (const Bytes& track : unreadable) {
        parser.setData(before);
        // Proves that the earlier meta was loaded, so the null meta below means it was dropped.
        ASSERT_EQ(parser.getMetaString("word"), "CAT");
        parser.setData(track);
        EXPECT_FALSE(parser.getIsValid()) << track.size() << " bytes";
        EXPECT_EQ(parser.getMeta(), nullptr) << track.size() << " bytes";
        EXPECT_EQ(parser.getBuffer().getSize(), 0) << track.size() << " bytes";
    }
}

TEST_F(DrawingParserTest, StepsDeliverCommandsOnlyOnceTheirTickHasPassed)
{
    parser.setData(exampleStream().plainDrawing(R"("version":4,"width":320,"height":240)"));
    Commands out;
    // The Set Size made from the meta is due at once, before a full tick has passed.
    parser.step(0.01f, out, false);
    ASSERT_EQ(typesOf(out), std::vector<int>({T::SET_SIZE}));
    EXPECT_EQ(std::make_pair(out[0]->width, out[0]->height), std::make_pair(320.0f, 240.0f));
    // The elapsed time is now 15 ms, still short of the first tick.
    parser.step(0.005f, out, false);
    EXPECT_EQ(out.size(), 1u);
    parser.step(0.002f, out, false);  // 17 ms: one tick; the first command's clock is 1
    EXPECT_EQ(out.size(), 1u);
    // At 33 ms two ticks have passed, which is more than the first command's clock of 1, so it is
    // delivered. step appends to the vector, so the earlier Set Size is still in it.
    parser.step(0.016f, out, false);
    EXPECT_EQ(typesOf(out), std::vector<int>({T::SET_SIZE, T::DRAWING_TOOL}));
}

TEST_F(DrawingParserTest, TrashEndsAStepUnlessAllIsSet)
{
    TrackBytes track;
    track.header(T::PEN_UP, 3).header(T::TRASH, 3).header(T::PEN_UP, 3).header(T::TRASH, 3).header(T::PEN_UP, 3);
    parser.setData(track.plainDrawing(R"("version":4)"));
    Commands out;
    // Ten seconds cover every command in the track, yet the step stops right after the first
    // Trash.
    parser.step(10.0f, out, false);
    EXPECT_EQ(typesOf(out), std::vector<int>({T::PEN_UP, T::TRASH}));
    // No more time is needed: the ten seconds already given make the next commands due, up to the
    // second Trash.
    parser.step(0.0f, out, false);
    EXPECT_EQ(typesOf(out), std::vector<int>({T::PEN_UP, T::TRASH, T::PEN_UP, T::TRASH}));
    parser.reset();
    EXPECT_EQ(typesOf(playAll(parser)), std::vector<int>({T::PEN_UP, T::TRASH, T::PEN_UP, T::TRASH, T::PEN_UP, T::END_OF_DRAWING}));
}

TEST_F(DrawingParserTest, ReadToLastTrashResumesAfterItWithThatPenPosition)
{
    struct Case {
        int trashes;
        std::vector<int> types;
        float firstX;
    };
    // firstX is the position of the first command left to play. With one Trash, the move of +2
    // starts from the Pen Down at 5 and gives 7; if the pen position were lost on the way, it
    // would give 2. The entry with two Trashes starts with Pen Up, whose x isn't checked.
    const std::vector<Case> cases = {
        {0, {T::PEN_DOWN, T::MOVE_PEN, T::PEN_UP, T::END_OF_DRAWING}, 5.0f},
        {1, {T::MOVE_PEN, T::PEN_UP, T::END_OF_DRAWING}, 7.0f},
        {2, {T::PEN_UP, T::END_OF_DRAWING}, 0.0f},
    };
    for (const Case& c : cases) {
        TrackBytes track;
        track.header(T::PEN_DOWN, 3).s16(5).s16(5);
        if (c.trashes >= 1) {
            track.header(T::TRASH, 0).u8(4);
        }
        track.header(T::MOVE_PEN_8, 3).s8(2).s8(2);
        if (c.trashes >= 2) {
            track.header(T::TRASH, 3);
        }
        track.header(T::PEN_UP, 3);
        parser.setData(track.plainDrawing(R"("version":4)"));
        parser.readToLastTrash();
        Commands out;
        // With no time elapsed and the flag off, this delivers nothing only if the playback clock
        // moved along with the read position.
        parser.step(0.0f, out, false);
        EXPECT_TRUE(out.empty()) << "nothing is due at the point resumed from";
        const Commands rest = playAll(parser);
        EXPECT_EQ(typesOf(rest), c.types) << c.trashes;
        if (c.types.front() != T::PEN_UP) {
            EXPECT_EQ(rest.front()->x, c.firstX) << c.trashes;
        }
    }
}

// Every delay code a peer may write, with the tick (one 16 ms step after another) at which each
// command falls due: once the target has passed the clock its delay brings it to.
TEST_F(DrawingParserTest, EachDelayCodeIsReadAndPacedByItsWidth)
{
    TrackBytes track;
    track.header(T::PEN_UP, 0).u8(200);                   // clock 200
    track.header(T::PEN_UP, 1).u16(0x1234);               // + 4660 = 4860
    track.header(T::PEN_UP, 2).u16(0x0102).u8(0x03);      // + 66051 = 70911
    track.header(T::PEN_UP, 3);                           // + 1 = 70912
    // A skipped command still adds its delay. Here code 2 gives a three-byte delay of 1 tick,
    // followed by a length of 2 and the two bytes to jump over.
    track.header(20, 2, true).u16(0).u8(1).u16(2).raw({9, 9});  // skipped, + 1 = 70913
    // A zero delay byte is allowed and leaves the clock where it was, so this Pen Down shares the
    // skipped command's clock.
    track.header(T::PEN_DOWN, 0, false).u8(0).s16(3).s16(4);    // + 0 = 70913
    parser.setData(track.plainDrawing(R"("version":4)"));
    ASSERT_TRUE(parser.getIsValid());
    EXPECT_DOUBLE_EQ(parser.getDrawingTimeInMS(), 70913 * 16.0);

    std::vector<std::pair<int, int>> dueAt;
    Commands out;
    for (int tick = 1; parser.getIsPlaying() && tick <= 80000; ++tick) {
        // Emptied before each step, so a command is recorded once, with the tick that delivered
        // it.
        out.clear();
        parser.step(0.016f, out, false);
        for (const auto& command : out) {
            dueAt.emplace_back(command->type, tick);
        }
    }
    // A command at clock 200 arrives at tick 201, because the target must be past the clock and
    // not just equal to it. One tick lost or gained over the long run of small steps would shift
    // the later numbers. End Of Drawing comes in the same step as the last command.
    EXPECT_EQ(dueAt, (std::vector<std::pair<int, int>>{{T::PEN_UP, 201},
                                                         {T::PEN_UP, 4861},
                                                         {T::PEN_UP, 70912},
                                                         {T::PEN_UP, 70913},
                                                         {T::PEN_DOWN, 70914},
                                                         {T::END_OF_DRAWING, 70914}}));
    EXPECT_TRUE(parser.getIsValid());
}

TEST_F(DrawingParserTest, UnknownOpcodesAreSkippedByTheirLength)
{
    TrackBytes track;
    track.header(20, 3, true).u16(5).raw({1, 2, 3, 4, 5});
    track.header(-3, 0, true).u8(1).u16(2).raw({0xFF, 0xFF});  // bit 15 set: a negative opcode
    // A length of zero is valid: nothing is jumped over and the next header follows directly.
    track.header(2047, 3, true).u16(0);
    track.header(T::PEN_UP, 3);
    parser.setData(track.plainDrawing(R"("version":4)"));
    EXPECT_EQ(typesOf(playAll(parser)), std::vector<int>({T::PEN_UP, T::END_OF_DRAWING}));
    // The three skipped commands and the Pen Up count one tick each.
    EXPECT_DOUBLE_EQ(parser.getDrawingTimeInMS(), 4 * 16.0);
}

TEST_F(DrawingParserTest, BadDelayCodeInvalidatesThePlayback)
{
    TrackBytes track;
    track.header(T::PEN_UP, 3).header(T::PEN_UP, 7).header(T::PEN_UP, 3);
    parser.setData(track.plainDrawing(R"("version":4)"));
    // Loading succeeds, because the bad code is only met once playback reaches that command. The
    // playback then ends without an End Of Drawing.
    ASSERT_TRUE(parser.getIsValid());
    EXPECT_EQ(typesOf(playAll(parser)), std::vector<int>({T::PEN_UP}));
    EXPECT_FALSE(parser.getIsValid());
    EXPECT_FALSE(parser.getIsPlaying());
}

TEST_F(DrawingParserTest, HostileOperandsStayInsideTheData)
{
    struct Case {
        const char* name;
        TrackBytes track;
        std::vector<int> types;
    };
    std::vector<Case> cases;
    {
        TrackBytes t;
        // 40000 doesn't fit a signed 16-bit number and would read as -25536. The second Set Size
        // has a zero width and is left out, but the playback continues behind it.
        t.header(T::SET_SIZE, 3).u16(40000).u16(300).header(T::SET_SIZE, 3).u16(0).u16(300).header(T::PEN_UP, 3);
        cases.push_back({"Set Size unsigned; zero side dropped", t, {T::SET_SIZE, T::PEN_UP, T::END_OF_DRAWING}});
    }
    {
        TrackBytes t;
        // Only the first of Pen Down's two coordinates is there. As in the other cases that run
        // out of data, the list ends without End Of Drawing.
        t.header(T::PEN_UP, 3).header(T::PEN_DOWN, 3).s16(1);
        cases.push_back({"command cut short", t, {T::PEN_UP}});
    }
    {
        TrackBytes t;
        t.header(T::PEN_UP, 3).header(T::VISUAL_ID, 3).text("no terminator");
        cases.push_back({"visual id without its zero byte", t, {T::PEN_UP}});
    }
    {
        TrackBytes t;
        // The identifier is cut for the caller but read up to its zero byte, otherwise the
        // remaining letters would be taken for the next header.
        t.header(T::VISUAL_ID, 3).text(std::string(300, 'v')).u8(0).header(T::PEN_UP, 3);
        cases.push_back({"long visual id", t, {T::VISUAL_ID, T::PEN_UP, T::END_OF_DRAWING}});
    }
    {
        TrackBytes t;
        // The first two texts stop in the middle of a value, exactly at their lengths of 6 and 4,
        // so reading on would run into the following command. The third length of 9 includes a
        // zero byte after 8 characters. None of the three is delivered, and the Pen Up behind them
        // is still found.
        t.header(T::JSON_OBJECT, 3).u16(6).text(R"({"id":)").header(T::JSON_ARRAY, 3).u16(4).text(R"([{"\)");
        t.header(T::JSON_OBJECT, 3).u16(9).text(R"({"id":1})").u8(0).header(T::PEN_UP, 3);
        cases.push_back({"JSON texts read within their length", t, {T::PEN_UP, T::END_OF_DRAWING}});
    }
    {
        TrackBytes t;
        t.header(T::PEN_UP, 3).header(T::JSON_OBJECT, 3).u16(500).text("{}");
        cases.push_back({"JSON length past the end", t, {T::PEN_UP}});
    }
    {
        TrackBytes t;
        t.header(T::PEN_UP, 3).header(30, 3, true).u16(1000).raw({1, 2});
        cases.push_back({"skip past the end", t, {T::PEN_UP}});
    }
    for (const Case& c : cases) {
        parser.setData(c.track.plainDrawing(R"("version":4)"));
        ASSERT_TRUE(parser.getIsValid()) << c.name;
        const Commands out = playAll(parser);
        EXPECT_EQ(typesOf(out), c.types) << c.name;
        // The operand checks are picked by case name, so renaming a case means changing its
        // condition here too.
        if (std::string(c.name) == "long visual id") {
            EXPECT_EQ(out[0]->visualId, std::string(DrawingParser::kMaxVisualIdLength, 'v'));
        }
        if (std::string(c.name).rfind("Set Size", 0) == 0) {
            EXPECT_EQ(out[0]->width, 40000.0f);
        }
    }
}

TEST_F(DrawingParserTest, MetaSizesThatAreNoCanvasGiveNoInitialSetSize)
{
    // In turn: a zero side, a number beyond the range of float, a negative side, and a string in
    // place of a number. The track stays valid each time, and playback starts with its first own
    // command.
    for (const char* members : {R"("version":4,"width":0,"height":10)", R"("version":4,"width":1e39,"height":10)",
                                R"("version":4,"width":-5,"height":10)", R"("version":4,"width":"10","height":10)"}) {
        parser.setData(exampleStream().plainDrawing(members));
        ASSERT_TRUE(parser.getIsValid()) << members;
        EXPECT_EQ(playAll(parser).front()->type, T::DRAWING_TOOL) << members;
    }
}

TEST_F(DrawingParserTest, DurationLeavesARunningPlaybackInPlace)
{
    const Bytes track = exampleStream().plainDrawing(R"("version":4)");
    parser.setData(track);
    Commands whole;
    for (int i = 0; i < 40; ++i) {
        parser.step(0.02f, whole, false);
    }
    parser.setData(track);
    Commands split;
    for (int i = 0; i < 40; ++i) {
        parser.step(0.02f, split, false);
        // These calls come after 60 ms and 120 ms, both inside the 144 ms playback, so a duration
        // scan that left its position or clock behind would change what follows.
        if (i == 2 || i == 5) {
            EXPECT_DOUBLE_EQ(parser.getDrawingTimeInMS(), 144.0);
        }
    }
    ASSERT_EQ(typesOf(split), typesOf(whole));
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Moves are stored as deltas, so a pen position disturbed by the duration call would show
        // up in x even where the types agree.
        EXPECT_EQ(split[i]->x, whole[i]->x);
    }
}

TEST_F(DrawingParserTest, GzipBombIsRejectedAtTheCap)
{
    // 100 MiB of Pen Up commands compress to about 100 KB.
    Bytes plain = exampleStream().plainDrawing(R"("version":4,"crc":0)", false);
    plain.resize(plain.size() + 100u * 1024u * 1024u);
    for (std::size_t i = plain.size() - 100u * 1024u * 1024u; i < plain.size(); i += 2) {
        plain[i] = 0x00;
        plain[i + 1] = 0x83;
    }
    const Bytes bomb = TrackBytes::gzip(plain);
    // Gives back the 100 MiB before the parser starts unpacking.
    plain = Bytes();
    EXPECT_LT(bomb.size(), 200u * 1024u);
    parser.setData(bomb);
    EXPECT_FALSE(parser.getIsValid());
    // Looks at the capacity and not the size, which shows that unpacking stopped near the cap
    // instead of inflating everything first.
    EXPECT_LE(static_cast<std::size_t>(parser.getBuffer().getCapacity()), DrawingParser::kMaxPlainTrackSize + 64u * 1024u);
}

} // namespace

// Generated tracks read back through the parser: pictures become a Clear and dabs, the test
// drawing its two spirals.

#include "records/DrawTrackGenerator.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "records/ImageFilterTrackGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace T = DrawingCommandType;

// One parsed command with the parser's playback time taken just after the read that gave it, so
// commands from the same read carry the same time.
struct Read {
    DrawingCommand command;
    double timeMs;
};

// Drains the parser until it stops playing and keeps the commands in track order, without the
// END_OF_DRAWING marker. The parser belongs to the caller, who can still ask it for metadata
// afterwards. The function returns a value, so validity is checked with EXPECT: ASSERT compiles
// only in functions returning void.
std::vector<Read> readAll(const std::vector<unsigned char>& track, DrawingParser& parser)
{
    parser.setData(track);
    EXPECT_TRUE(parser.getIsValid());
    std::vector<Read> commands;
    std::vector<std::shared_ptr<DrawingCommand>> out;
    // The settings in force, copied into each Pen Down so a test sees what a stroke is drawn with.
    DrawingCommand settings;
    while (parser.getIsPlaying()) {
        // Emptied before the next read, so a command left over from the last one cannot be
        // collected twice.
        out.clear();
        parser.readNextCommand(out);
        for (const auto& command : out) {
            switch (command->type) {
            case T::PEN_COLOR: settings.color = command->color; break;
            case T::PEN_SIZE: settings.size = command->size; break;
            case T::DRAWING_TOOL: settings.toolId = command->toolId; break;
            case T::VISUAL_ID: settings.visualId = command->visualId; break;
            default: break;
            }
            if (command->type == T::END_OF_DRAWING) {
                continue;
            }
            // A copy, so filling in the settings below leaves the parser's own command as it was
            // read.
            Read read{*command, parser.getPlaybackTimeInMS()};
            if (command->type == T::PEN_DOWN) {
                read.command.color = settings.color;
                read.command.size = settings.size;
                read.command.toolId = settings.toolId;
                read.command.visualId = settings.visualId;
            }
            commands.push_back(read);
        }
    }
    return commands;
}

// Keeps track order. Where a stroke has exactly one move, entry j of the Pen Downs and entry j of
// the moves therefore belong to the same dab.
std::vector<Read> ofType(const std::vector<Read>& commands, int type)
{
    std::vector<Read> found;
    for (const Read& read : commands) {
        if (read.command.type == type) {
            found.push_back(read);
        }
    }
    return found;
}

// Packs 0xRRGGBB values as three bytes a pixel, red first: 0x336699 becomes 33 66 99. Bits above
// the lower 24 are cut off by the cast.
std::string pixels(std::initializer_list<unsigned> colors)
{
    std::string rgb;
    for (unsigned color : colors) {
        rgb += static_cast<char>(color >> 16);
        rgb += static_cast<char>((color >> 8) & 0xFF);
        rgb += static_cast<char>(color & 0xFF);
    }
    return rgb;
}

// Seeds the C library's shared random state right before generating, so the jitter does not depend
// on which tests ran earlier. The track is returned by value because the generator ends with this
// call.
std::vector<unsigned char> pictureTrack(const std::string& rgb, int width, int height, long seed)
{
    srand48(seed);
    ImageFilterTrackGenerator generator;
    EXPECT_TRUE(generator.generateTrackFromData(rgb.data(), width, height));
    return generator.getTrackVector();
}

// With a single colour, the group that becomes the Clear is also the last one, so nothing is left
// to dab. The canvas is 320 x 346 although the picture is 2 x 2.
TEST(ImageFilterTrackGenerator, OneColourClearsTheReferenceCanvasAndDrawsNoStroke)
{
    DrawingParser parser;
    const std::vector<Read> commands = readAll(pictureTrack(pixels({0x336699, 0x336699, 0x336699, 0x336699}), 2, 2, 7), parser);
    EXPECT_DOUBLE_EQ(parser.getMetaNumber("width"), 320.0);
    EXPECT_DOUBLE_EQ(parser.getMetaNumber("height"), 346.0);
    const std::vector<Read> clears = ofType(commands, T::CLEAR);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].command.color, 0x336699u);
    EXPECT_TRUE(ofType(commands, T::PEN_DOWN).empty());
    EXPECT_TRUE(ofType(commands, T::MOVE_PEN).empty());
}

// Each seed gives other jitter; every dab must stay within the bounds of a one-pixel group.
TEST(ImageFilterTrackGenerator, TwoColoursClearWithTheFirstAndDabTheOtherWithinTheJitter)
{
    for (long seed : {1L, 2L, 3L, 42L, 12345L, 987654321L}) {
        SCOPED_TRACE(seed);
        DrawingParser parser;
        const std::vector<Read> commands = readAll(pictureTrack(pixels({0xFF0000, 0x0000FF}), 2, 1, seed), parser);
        const std::vector<Read> clears = ofType(commands, T::CLEAR);
        ASSERT_EQ(clears.size(), 1u);
        // Equal counts keep ascending colour order: blue (0x0000FF) clears, red is the dab.
        EXPECT_EQ(clears[0].command.color, 0x0000FFu);
        const std::vector<Read> downs = ofType(commands, T::PEN_DOWN);
        const std::vector<Read> moves = ofType(commands, T::MOVE_PEN);
        // The counts are asserted, not just expected, because the lines below index the first
        // entry.
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(downs[0].command.color, 0xFF0000u);
        EXPECT_EQ(downs[0].command.toolId, 1);
        EXPECT_EQ(downs[0].command.size, 32);
        // Red is pixel 0, so its Pen Down sits exactly on the origin and the move's coordinates
        // are the jitter itself, from -20 to 19.
        EXPECT_FLOAT_EQ(downs[0].command.x, 0.0f);
        EXPECT_FLOAT_EQ(downs[0].command.y, 0.0f);
        EXPECT_GE(moves[0].command.x, -20.0f);
        EXPECT_LE(moves[0].command.x, 19.0f);
        EXPECT_GE(moves[0].command.y, -20.0f);
        EXPECT_LE(moves[0].command.y, 19.0f);
        EXPECT_EQ(ofType(commands, T::PEN_UP).size(), 1u);
    }
}

// A picture of many colours: the commonest clears, the rest come in descending count with one
// Pen Down per pixel at its cell, jitter 40 for large groups, and the same seed the same bytes.
TEST(ImageFilterTrackGenerator, GroupsComeCommonestFirstAtTheirCellsAndRepeatWithTheSeed)
{
    const int width = 10;
    const int height = 5;
    std::string rgb;
    for (int k = 0; k < width * height; ++k) {
        // Pixels 0 to 24 are white (25), 25 to 47 dark blue (23), and 48 and 49 green (2), so the
        // counts differ and the order of the groups is fixed.
        const unsigned color = k < 25 ? 0xFFFFFF : (k < 48 ? 0x102030 : 0x00FF00);
        rgb += pixels({color});
    }
    const std::vector<unsigned char> track = pictureTrack(rgb, width, height, 99);
    EXPECT_EQ(track, pictureTrack(rgb, width, height, 99));
    EXPECT_NE(track, pictureTrack(rgb, width, height, 100));

    DrawingParser parser;
    const std::vector<Read> commands = readAll(track, parser);
    ASSERT_EQ(ofType(commands, T::CLEAR).size(), 1u);
    EXPECT_EQ(ofType(commands, T::CLEAR)[0].command.color, 0xFFFFFFu);
    const std::vector<Read> downs = ofType(commands, T::PEN_DOWN);
    const std::vector<Read> moves = ofType(commands, T::MOVE_PEN);
    ASSERT_EQ(downs.size(), 25u);
    ASSERT_EQ(moves.size(), 25u);
    for (int j = 0; j < 25; ++j) {
        // White fills the first 25 pixels and gets no dab, so dab j belongs to pixel 25 + j. A
        // cell is 320 / 10 = 32 wide and 346 / 5 = 69.2 high, with positions cut to whole numbers:
        // j = 0 is pixel 25, column 5, row 2, and lands at (160, 138).
        const int k = 25 + j;
        const unsigned expected = j < 23 ? 0x102030u : 0x00FF00u;
        EXPECT_EQ(downs[j].command.color, expected) << j;
        EXPECT_EQ(downs[j].command.x, static_cast<int>(32.0f * static_cast<float>(k % width))) << j;
        EXPECT_EQ(downs[j].command.y, static_cast<int>(69.2f * static_cast<float>(k / width))) << j;
        const float dx = moves[j].command.x - downs[j].command.x;
        const float dy = moves[j].command.y - downs[j].command.y;
        // The 23 dark blue dabs may stray by 40, the two green ones by 20. The lower side is given
        // one unit more.
        const float bound = j < 23 ? 40.0f : 20.0f;
        EXPECT_TRUE(dx >= -bound - 1 && dx <= bound && dy >= -bound - 1 && dy <= bound) << j << ": " << dx << ", " << dy;
        if (j > 0) {
            EXPECT_GT(downs[j].timeMs, downs[j - 1].timeMs) << "dabs appear one after another";
        }
    }
}

// The buffer holds 51 * 51 * 3 = 7803 bytes, enough for the 51 x 1 and 1 x 51 cases, so those are
// refused for their size and not for lack of data.
TEST(ImageFilterTrackGenerator, RefusesPicturesItCannotReadSafely)
{
    const std::string big(51 * 51 * 3, '\x7f');
    struct Case {
        const char* why;
        const char* data;
        int width;
        int height;
    } cases[] = {
        {"wider than 50", big.data(), 51, 1},
        {"taller than 50", big.data(), 1, 51},
        {"no pixels", big.data(), 0, 10},
        {"negative size", big.data(), -3, -3},
        {"no buffer", nullptr, 5, 5},
    };
    ImageFilterTrackGenerator generator;
    // Shows that 50 x 50 is still accepted and leaves a track behind, which the first refused call
    // has to drop. The later cases check that the generator stays empty.
    ASSERT_TRUE(generator.generateTrackFromData(big.data(), 50, 50));
    ASSERT_FALSE(generator.getTrackVector().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(generator.generateTrackFromData(c.data, c.width, c.height));
        EXPECT_TRUE(generator.getTrackVector().empty()) << "no track is left from the picture before";
        EXPECT_EQ(generator.getTrackBuffer(), nullptr);
    }
}

TEST(DrawTrackGenerator, TestDrawingReadsBackWithItsMetaAndTwoSpirals)
{
    DrawingParser parser;
    const std::vector<Read> commands = readAll(DrawTrackGenerator::getDrawTrackVector(), parser);
    EXPECT_DOUBLE_EQ(parser.getMetaNumber("version"), 4.0);
    EXPECT_EQ(parser.getMetaString("word"), "FLOWERS");
    EXPECT_DOUBLE_EQ(parser.getMetaNumber("width"), 320.0);
    EXPECT_DOUBLE_EQ(parser.getMetaNumber("height"), 346.0);

    const std::vector<Read> downs = ofType(commands, T::PEN_DOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].command.toolId, 1);
    EXPECT_EQ(downs[0].command.color, 0u);
    EXPECT_EQ(downs[0].command.size, 128);
    EXPECT_EQ(downs[1].command.toolId, 4);
    EXPECT_EQ(downs[1].command.visualId, "should_cause_a_missing_texture_error");
    // Both spirals start at the right end of the first radius: 160 + 128 = 288, at half the
    // height, 346 / 2 = 173.
    for (const Read& down : downs) {
        EXPECT_EQ(down.command.x, 288.0f);
        EXPECT_EQ(down.command.y, 173.0f);
    }

    const std::vector<Read> moves = ofType(commands, T::MOVE_PEN);
    // Each spiral has 64 moves, so moves 0 to 63 are the first and 64 to 127 the second.
    ASSERT_EQ(moves.size(), 128u);
    // Three turns with the radius shrinking from 128 to 65: the last move of each spiral ends
    // near (160 + 65, 173).
    EXPECT_NEAR(moves[63].command.x, 225.0f, 1.0f);
    EXPECT_NEAR(moves[127].command.x, 225.0f, 1.0f);
    double before = downs[0].timeMs;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i == 64) {
            before = downs[1].timeMs;
        }
        // Gaps are counted in units of 16 ms, so the accepted 16 or 17 ticks are 256 or 272 ms.
        // The first move of each spiral is left out of the check.
        const double ticks = (moves[i].timeMs - before) / 16.0;
        if (i % 64 != 0) {
            EXPECT_TRUE(ticks == 16.0 || ticks == 17.0) << "move " << i << " after " << ticks << " ticks";
        }
        before = moves[i].timeMs;
    }
}

// After the null call returns, a recorder filled by hand must give the same bytes as the
// ready-made vector. The two tracks are built separately, so nothing in the drawing may depend on
// the clock or on random numbers.
TEST(DrawTrackGenerator, NullRecorderIsLeftAlone)
{
    DrawTrackGenerator::createDrawTrack(nullptr);
    DrawingRecorder recorder;
    DrawTrackGenerator::createDrawTrack(&recorder);
    EXPECT_EQ(DrawTrackGenerator::getDrawTrackVector(), recorder.getDrawingForSubmit());
}

} // namespace

// The parser reuses the objects of commands its callers have let go of; what a caller still
// holds must stay as delivered, and a reused object must carry nothing of its previous command.

#include "records/DrawingParser.h"

#include "support/RecordingBridge.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Commands = std::vector<std::shared_ptr<DrawingCommand>>;
namespace T = DrawingCommandType;

// Many times the parser's recycling ring, each command in its own tick: visual ids with text,
// moves, pen sizes and colours, so every reused object last held a command of another kind.
TrackBytes mixedStream()
{
    TrackBytes track;
    for (int i = 0; i < 600; ++i) {
        switch (i % 4) {
        case 0: track.header(T::VISUAL_ID, 3).text("brush-" + std::to_string(i)).u8(0); break;
        case 1: track.header(T::MOVE_PEN_8, 3).s8(i % 7 - 3).s8(3 - i % 5); break;
        case 2: track.header(T::PEN_SIZE, 3).u32(static_cast<std::uint32_t>(i)); break;
        default: track.header(T::PEN_COLOR, 3).u32(0xFF000000u + static_cast<std::uint32_t>(i)); break;
        }
    }
    return track;
}

void expectSame(const DrawingCommand& actual, const DrawingCommand& expected, std::size_t index)
{
    EXPECT_EQ(actual.type, expected.type) << "command " << index;
    EXPECT_EQ(actual.x, expected.x) << "command " << index;
    EXPECT_EQ(actual.y, expected.y) << "command " << index;
    EXPECT_EQ(actual.size, expected.size) << "command " << index;
    EXPECT_EQ(actual.color, expected.color) << "command " << index;
    EXPECT_EQ(actual.visualId, expected.visualId) << "command " << index;
    EXPECT_EQ(actual.width, expected.width) << "command " << index;
    EXPECT_EQ(actual.height, expected.height) << "command " << index;
    EXPECT_EQ(actual.bufferIndex, expected.bufferIndex) << "command " << index;
    EXPECT_EQ(actual.toolId, expected.toolId) << "command " << index;
}

TEST(DrawingParserRecyclingTest, HeldCommandsStayAsDeliveredAndReusedOnesStartClean)
{
    RecordingBridge host;
    DrawingParser parser;
    parser.setData(TrackBytes::gzip(mixedStream().plainDrawing(R"("version":4,"width":300,"height":200)")));
    ASSERT_TRUE(parser.getIsValid());

    // Everything in one vector: nothing is released during the playback, so nothing is reused.
    Commands all;
    parser.step(0.0f, all, true);
    std::vector<DrawingCommand> reference;
    for (const auto& command : all) {
        reference.push_back(*command);
    }
    all.clear();
    ASSERT_EQ(reference.size(), 602u);  // Set Size from the meta, the stream, End Of Drawing
    EXPECT_EQ(reference[1].visualId, "brush-0");

    // A screen's playback: one tick a frame, the step's vector dropped each time, every fifth
    // command kept (as an undo history would).
    parser.reset();
    std::vector<std::pair<std::size_t, std::shared_ptr<DrawingCommand>>> held;
    std::size_t delivered = 0;
    for (int frame = 0; parser.getIsPlaying(); ++frame) {
        ASSERT_LT(frame, 10000) << "playback does not end";
        Commands out;
        parser.step(1.0f / 60.0f, out, false);
        for (const auto& command : out) {
            ASSERT_LT(delivered, reference.size());
            expectSame(*command, reference[delivered], delivered);
            if (delivered % 5 == 0) {
                held.emplace_back(delivered, command);
            }
            ++delivered;
        }
    }
    EXPECT_EQ(delivered, reference.size());
    for (const auto& [index, command] : held) {
        expectSame(*command, reference[index], index);
    }
}

} // namespace

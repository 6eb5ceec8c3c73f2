// The parser's sink delivery: the same commands at the same pacing as the vector step, and
// nothing allocated while a track plays into a sink.

#include "records/DrawingParser.h"

#include "support/RecordingBridge.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations made while `counting` is set, by this whole test program.
bool counting = false;
// Both variables have static storage, so they hold false and zero before any allocation made
// during start-up reaches the operators below.
std::size_t allocations = 0;

} // namespace

void* operator new(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    // malloc may return null for a size of zero, while operator new must return a distinct
    // pointer, so an empty request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

// The sized form is replaced as well, so that memory from malloc goes back through free whichever
// form of delete gets called.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

namespace T = DrawingCommandType;

// Strokes with every kind of setting, a Trash in the middle (a step ends there) and pauses.
TrackBytes strokes()
{
    TrackBytes track;
    for (int stroke = 0; stroke < 40; ++stroke) {
        track.header(T::DRAWING_TOOL, 3).u8(1 + stroke % 3);
        track.header(T::VISUAL_ID, 3).text("look-" + std::to_string(stroke % 5)).u8(0);
        track.header(T::PEN_SIZE, 3).u32(static_cast<std::uint32_t>(16 << (stroke % 6)));
        track.header(T::PEN_COLOR, 3).u32(0x102030u * static_cast<std::uint32_t>(stroke));
        // Strokes 0, 7, 14, 21, 28 and 35 erase, the others draw. Each stroke has 6 commands up to
        // Pen Down, 60 short moves, one long move and Pen Up, 68 in all; the totals checked below
        // depend on this.
        track.header(stroke % 7 == 0 ? T::ERASER : T::ACTIVATE_PEN, 3);
        track.header(T::PEN_DOWN, 3).s16(stroke * 5).s16(200 - stroke);
        for (int i = 0; i < 30; ++i) {
            track.header(T::MOVE_PEN_4, 3).u8(0x12);
            track.header(T::MOVE_PEN_8, 3).s8(-9).s8(11);
        }
        track.header(T::MOVE_PEN_16, 3).s16(-300).s16(280);
        track.header(T::PEN_UP, 3);
        if (stroke == 20) {
            track.header(T::TRASH, 3);
            track.header(T::CLEAR, 3).u32(0xFFFFFFFFu);
        }
    }
    return track;
}

class ListingSink : public DrawingCommandSink {
public:
    // Stores a copy, so the list can still be compared after the step has returned.
    void onDrawingCommand(const DrawingCommand& command) override { commands.push_back(command); }
    std::vector<DrawingCommand> commands;
};

// Keeps only two numbers and copies no command, so the sink adds no allocation of its own to the
// measurement.
class CountingSink : public DrawingCommandSink {
public:
    void onDrawingCommand(const DrawingCommand& command) override
    {
        ++count;
        sum += command.x + command.y + static_cast<float>(command.size + command.toolId);
    }
    std::size_t count = 0;
    float sum = 0.0f;
};

// Compares floats exactly, since both parsers read the same bytes. A field added to DrawingCommand
// must be added here too, or a difference in it goes unnoticed.
bool same(const DrawingCommand& a, const DrawingCommand& b)
{
    return a.type == b.type && a.x == b.x && a.y == b.y && a.size == b.size && a.color == b.color &&
           a.visualId == b.visualId && a.width == b.width && a.height == b.height && a.bufferIndex == b.bufferIndex &&
           a.toolId == b.toolId;
}

TEST(DrawingParserSinkTest, DeliversWhatTheVectorStepDeliversFrameByFrame)
{
    RecordingBridge host;
    const auto track = TrackBytes::gzip(strokes().plainDrawing(R"("version":4,"width":300,"height":200)"));
    // One frame slightly longer than a 16 ms tick, one spanning several ticks, and zero, which
    // stands for taking everything at once.
    for (const float frame : {1.0f / 60.0f, 0.1f, 0.0f}) {
        SCOPED_TRACE(frame);
        DrawingParser byVector;
        DrawingParser bySink;
        byVector.setData(track);
        bySink.setData(track);
        ASSERT_TRUE(byVector.getIsValid());
        int steps = 0;
        std::size_t total = 0;
        // Runs until both have finished, so a parser that stops early is still compared with the
        // one that goes on delivering.
        while (byVector.getIsPlaying() || bySink.getIsPlaying()) {
            ASSERT_LT(++steps, 100000);
            std::vector<std::shared_ptr<DrawingCommand>> out;
            ListingSink sink;
            byVector.step(frame, out, frame == 0.0f);
            bySink.step(frame, sink, frame == 0.0f);
            ASSERT_EQ(sink.commands.size(), out.size()) << "step " << steps;
            for (std::size_t i = 0; i < out.size(); ++i) {
                ASSERT_TRUE(same(sink.commands[i], *out[i])) << "step " << steps << " command " << i;
            }
            ASSERT_EQ(bySink.getPlaybackTimeInMS(), byVector.getPlaybackTimeInMS());
            total += out.size();
        }
        // Set Size from the meta, 40 strokes of 68 commands, Trash, Clear, End Of Drawing.
        EXPECT_EQ(total, 1u + 40u * 68u + 2u + 1u);
    }
}

TEST(DrawingParserSinkTest, PlayingIntoASinkAllocatesNothing)
{
    RecordingBridge host;
    DrawingParser parser;
    parser.setData(TrackBytes::gzip(strokes().plainDrawing(R"("version":4,"width":300,"height":200)")));
    ASSERT_TRUE(parser.getIsValid());
    // Called before counting starts, so whatever it allocates stays out of the measurement.
    parser.getDrawingTimeInMS();
    CountingSink sink;
    allocations = 0;
    counting = true;
    // The frame limit replaces an assertion inside the loop, which could itself allocate while
    // counting is on.
    for (int frame = 0; parser.getIsPlaying() && frame < 100000; ++frame) {
        parser.step(1.0f / 60.0f, sink, false);
    }
    counting = false;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(sink.count, 1u + 40u * 68u + 2u + 1u);

    // The counter does count: the vector step allocates while its vector grows.
    parser.reset();
    allocations = 0;
    counting = true;
    std::vector<std::shared_ptr<DrawingCommand>> out;
    parser.step(0.0f, out, true);
    counting = false;
    EXPECT_GT(allocations, 0u);
}

} // namespace

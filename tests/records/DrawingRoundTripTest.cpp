// A long recorded drawing, using every command type, read back at several frame lengths.

#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"

#include "support/DrawingScript.h"
#include "support/RecordingBridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Commands = std::vector<std::shared_ptr<DrawingCommand>>;
namespace T = DrawingCommandType;

// One command the reader must hand over; the list of these is in delivery order, so the index
// alone pairs an entry with what comes out.
struct Expected {
    DrawingCommand command;
    // Track time in ticks at which the reader's clock reaches the command.
    std::uint64_t clock;
};

// Records a drawing and lists what a reader must deliver, built from the format's rules: every
// stroke restates its settings (the tool changes each time), a header after a wait of w ticks
// carries w, any other header counts one tick.
class Drawing {
public:
    // The recorder is kept by reference and the script writes to the same one, so it must outlive
    // this object. The fixed seed repeats the same drawing from run to run, and since expectations
    // are computed from the drawn values they hold whatever the distributions yield.
    Drawing(DrawingRecorder& recorder, unsigned seed) : recorder(recorder), draw(recorder), random(seed) {}

    void record(int strokes)
    {
        recorder.startRecording();
        recorder.recordMetaData("word", "lighthouse");
        recorder.recordMetaData("wordId", 42.0);
        draw.size(640.0f, 960.0f);
        DrawingCommand size(T::SET_SIZE);
        size.width = 640.0f;
        size.height = 960.0f;
        expected.push_back({size, 0});  // from the meta, before any header
        // The recorded Set Size command follows the one from the meta, so the size is expected
        // twice. Its header has no wait and counts one tick: clock 1, which puts the first
        // stroke's tool at clock 2.
        note(size, 0);
        for (int stroke = 0; stroke < strokes; ++stroke) {
            recordStroke(stroke);
        }
        recorder.stopRecording();
    }

    std::vector<Expected> expected;
    std::uint64_t clock = 0;

private:
    void note(const DrawingCommand& command, int waited)
    {
        // A wait of 0 still moves the clock by one and a wait of 5 moves it by five, so a wait of
        // 1 and no wait land on the same tick.
        clock += waited > 0 ? static_cast<std::uint64_t>(waited) : 1u;
        expected.push_back({command, clock});
    }

    // About one wait in four is zero, which exercises headers without a recorded delay; the others
    // are 1 to 62 ticks.
    int ticks() { return std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 0 : std::uniform_int_distribution<int>(1, 62)(random); }

    void recordStroke(int stroke)
    {
        const int tool = 1 + stroke % 5;
        const unsigned color = static_cast<unsigned>(random()) & 0xFFFFFF;
        const int size = 16 << (stroke % 6);
        const bool eraser = stroke % 7 == 3;
        // Every third stroke has an id, such as brush-3 for stroke 3 and brush-2 for stroke 6. The
        // others pass an empty one, for which no Visual Id command is expected.
        const std::string visualId = stroke % 3 == 0 ? "brush-" + std::to_string(stroke % 4) : "";

        draw.tool(tool).color(color).penSize(size).visualId(visualId);
        draw.type(eraser ? T::ERASER : T::ACTIVATE_PEN);
        // The clock stands still until the first Pen Down.
        int wait = stroke == 0 ? 0 : ticks();
        draw.wait(wait);
        DrawingCommand command(T::DRAWING_TOOL);
        command.toolId = tool;
        // The wait belongs to the first header written after it, here the tool's; the rest of the
        // group counts one tick each. With an id and a wait of 10, the clock moves 10 for the
        // tool, then 1 each for id, size, color, pen type and Pen Down, 15 in all.
        note(command, wait);
        if (!visualId.empty()) {
            command = DrawingCommand(T::VISUAL_ID);
            command.visualId = visualId;
            note(command, 0);
        }
        command = DrawingCommand(T::PEN_SIZE);
        command.size = size;
        note(command, 0);
        command = DrawingCommand(T::PEN_COLOR);
        command.color = color;
        note(command, 0);
        note(DrawingCommand(eraser ? T::ERASER : T::ACTIVATE_PEN), 0);

        float x = std::uniform_real_distribution<float>(-50.0f, 700.0f)(random);
        float y = std::uniform_real_distribution<float>(-50.0f, 1000.0f)(random);
        draw.down(x, y);
        command = DrawingCommand(T::PEN_DOWN);
        // Positions come back as whole numbers cut toward zero, so -3.7 is expected as -3. The
        // script's own x and y keep their fractions, so the next move is expected from the exact
        // position and rounding does not pile up.
        command.x = std::trunc(x);
        command.y = std::trunc(y);
        note(command, 0);

        const int points = std::uniform_int_distribution<int>(1, 40)(random);
        for (int i = 0; i < points; ++i) {
            // Mostly small steps, some larger jumps: all three move forms.
            const float spread = i % 9 == 0 ? 400.0f : i % 3 == 0 ? 60.0f : 5.0f;
            x += std::uniform_real_distribution<float>(-spread, spread)(random);
            y += std::uniform_real_distribution<float>(-spread, spread)(random);
            wait = ticks();
            draw.wait(wait).move(x, y);
            // Whichever form the recorder picks for the distance, the reader must turn it back
            // into a plain Move Pen with an absolute position.
            command = DrawingCommand(T::MOVE_PEN);
            command.x = std::trunc(x);
            command.y = std::trunc(y);
            note(command, wait);
        }
        wait = ticks();
        draw.wait(wait).up();
        note(DrawingCommand(T::PEN_UP), wait);

        if (stroke % 11 == 5) {
            DrawingCommand clear(T::CLEAR);
            clear.color = 0xFFFFFF;
            draw.send(clear);
            note(clear, 0);
        }
        // Strokes 17, 40 and so on up to 293 end in a Trash. The last one leaves six strokes
        // behind it, which the test of readToLastTrash needs.
        if (stroke % 23 == 17) {
            draw.type(T::TRASH);
            note(DrawingCommand(T::TRASH), 0);
        }
    }

    DrawingRecorder& recorder;
    DrawingScript draw;
    std::mt19937 random;
};

void expectSame(const DrawingCommand& actual, const DrawingCommand& expected, std::size_t index)
{
    // A different type makes the other fields meaningless, so this stops the helper; the calling
    // test still goes on. Fields the type does not use are compared too, and must have the values
    // of a freshly built command.
    ASSERT_EQ(actual.type, expected.type) << "command " << index;
    EXPECT_EQ(actual.x, expected.x) << "command " << index;
    EXPECT_EQ(actual.y, expected.y) << "command " << index;
    EXPECT_EQ(actual.size, expected.size) << "command " << index;
    EXPECT_EQ(actual.color, expected.color) << "command " << index;
    EXPECT_EQ(actual.toolId, expected.toolId) << "command " << index;
    EXPECT_EQ(actual.visualId, expected.visualId) << "command " << index;
    EXPECT_EQ(actual.width, expected.width) << "command " << index;
    EXPECT_EQ(actual.height, expected.height) << "command " << index;
}

// Members are built in the order they are declared: the recorder has to come before the drawing,
// which binds a reference to it.
class DrawingRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing.record(300);
        parser.setData(recorder.getDrawingForSubmit());
        ASSERT_TRUE(parser.getIsValid());
        ASSERT_GT(drawing.expected.size(), 3000u);
    }

    RecordingBridge host;
    DrawingRecorder recorder;
    Drawing drawing{recorder, 20261223};
    DrawingParser parser;
};

TEST_F(DrawingRoundTripTest, EveryFrameLengthDeliversTheSameCommandsAtTheirMoment)
{
    EXPECT_EQ(parser.getMetaString("word"), "lighthouse");
    EXPECT_EQ(parser.getMetaNumber("wordId"), 42.0);
    // The total time is the clock after the last command, at 16 ms a tick.
    EXPECT_DOUBLE_EQ(parser.getDrawingTimeInMS(), static_cast<double>(drawing.clock) * 16.0);

    for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.5f, 3.0f}) {
        SCOPED_TRACE(frame);
        // The same parser replays the track for each frame length, so it has to be taken back to
        // the start first.
        parser.reset();
        std::uint32_t remainder = 0;
        std::uint64_t target = 0;
        std::uint64_t previousTarget = 0;
        std::size_t delivered = 0;
        bool trashEndedLastStep = false;
        for (int steps = 0; parser.getIsPlaying(); ++steps) {
            ASSERT_LT(steps, 10000000) << "playback does not end";
            // The caller's time, turned into ticks as the format says: whole milliseconds, 16 per tick.
            const std::uint32_t ms = static_cast<std::uint32_t>(static_cast<float>(remainder) + frame * 1000.0f);
            target += ms > 15 ? ms / 16 : 0;
            // Milliseconds short of a tick carry over, while fractions of a millisecond are
            // dropped. At 0.1 s the first step has 100 ms, 6 ticks and 4 left; the second has 104
            // ms, 6 ticks and 8 left.
            remainder = ms > 15 ? ms % 16 : ms;
            Commands out;
            parser.step(frame, out, false);
            bool trashInThisStep = false;
            for (const auto& command : out) {
                // The end marker is not in the expected list, so it is not counted, but it may
                // come only after everything else has.
                if (command->type == T::END_OF_DRAWING) {
                    EXPECT_EQ(delivered, drawing.expected.size());
                    continue;
                }
                ASSERT_LT(delivered, drawing.expected.size());
                const Expected& expected = drawing.expected[delivered];
                expectSame(*command, expected.command, delivered);
                // The size from the meta comes before any header and is not paced, so its timing
                // is left unchecked.
                if (delivered > 0) {
                    // Due in this step, and not already due in the previous one unless a Trash cut it short.
                    EXPECT_LT(expected.clock, target) << delivered;
                    // A Trash ends its step early, so commands that were already due slip into the
                    // next one and would fail the lower bound.
                    if (!trashEndedLastStep && !trashInThisStep) {
                        EXPECT_GE(expected.clock, previousTarget) << delivered;
                    }
                }
                // Set after the checks, so the Trash itself is still held to the lower bound.
                trashInThisStep = trashInThisStep || command->type == T::TRASH;
                ++delivered;
            }
            trashEndedLastStep = trashInThisStep;
            previousTarget = target;
        }
        EXPECT_EQ(delivered, drawing.expected.size());
        EXPECT_TRUE(parser.getIsValid());
    }
}

TEST_F(DrawingRoundTripTest, ReadToLastTrashReplaysOnlyWhatFollowsIt)
{
    std::size_t lastTrash = 0;
    for (std::size_t i = 0; i < drawing.expected.size(); ++i) {
        if (drawing.expected[i].command.type == T::TRASH) {
            lastTrash = i;
        }
    }
    // Entry 0 is the meta's size, so index 0 can stand for no Trash found.
    ASSERT_GT(lastTrash, 0u);
    parser.readToLastTrash();
    Commands out;
    parser.step(0.0f, out, true);
    // The meta's Set Size first, then everything after the Trash, positions still absolute.
    ASSERT_EQ(out.size(), 1 + (drawing.expected.size() - lastTrash - 1) + 1);
    expectSame(*out[0], drawing.expected[0].command, 0);
    for (std::size_t i = lastTrash + 1; i < drawing.expected.size(); ++i) {
        // out[0] is the size, so the first command after the Trash, at lastTrash + 1, is matched
        // with out[1].
        expectSame(*out[i - lastTrash], drawing.expected[i].command, i);
    }
    EXPECT_EQ(out.back()->type, T::END_OF_DRAWING);
}

} // namespace

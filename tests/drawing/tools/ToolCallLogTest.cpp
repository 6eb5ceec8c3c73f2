/*
 * Replays short scripted strokes of several tools into a recording surface and compares the text
 * of the logged calls. callLog is the shared step: it builds a new drawing area, adds the test
 * looks, encodes the script, replays it and returns the log. One test joins the logs of the whole
 * table and compares them with a checked-in file. The other needs no file: it compares a stroke's
 * log with replays in other frame lengths and with foreign use of the shared generator.
 */
#include "ToolLooks.h"
#include "ToolTestSupport.h"
#include "framework/PM_PRNG.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kGoldenPath = std::string(QUILL_SOURCE_DIR) + "/tests/drawing/tools/golden/tool_calls.log";

// Short strokes, one or two per tool and look. Each stroke's moves are a frame (16 ms) apart.
const struct {
    // Heads the stroke's section in the log, so renaming an entry changes the expected text too.
    const char* name;
    // callLog puts the canvas size in front, so the entries leave it out.
    const char* script;
} kStrokes[] = {
    {"pencil", "tool 1\nsize 128\ncolor 0x1F6FEB\ndown 20 20\nwait 16\nmove 60 35\nwait 16\nmove 110 80\n"
               "wait 16\nmove 130 150\nwait 16\nmove 120 200\nup\n"},
    {"highlighter and its eraser", "tool 2\nsize 256\ncolor 0xFFD400\ndown 30 40\nwait 16\nmove 90 40\nwait 16\n"
                                   "move 150 60\nwait 16\nmove 200 90\nup\neraser\ndown 100 20\nwait 16\nmove 100 90\n"
                                   "wait 16\nmove 110 160\nup\npen\ndown 40 200\nwait 16\nmove 80 210\nwait 16\nmove 140 230\nup\n"},
    {"pixel", "tool 10\nsize 512\ncolor 0x22AA44\ndown 12 14\nwait 16\nmove 70 30\nwait 16\nmove 130 90\nwait 16\n"
              "move 140 200\nup\n"},
    {"peg light", "tool 11\nsize 32\ncolor 0xFF3366\ndown 50 50\nwait 16\nmove 90 60\nwait 16\nmove 150 100\n"
                  "wait 16\nmove 170 170\nup\ntool 1\ndown 5 5\nup\n"},
    {"brush, default look", "tool 3\nsize 256\ncolor 0x8844CC\ndown 40 60\nwait 16\nmove 80 70\nwait 16\nmove 130 110\n"
                            "wait 16\nmove 160 170\nwait 16\nmove 150 230\nup\n"},
    {"brush, turning look", "tool 3\nvisual id rough\nsize 512\ncolor 0x335577\ndown 30 250\nwait 16\nmove 90 240\n"
                            "wait 16\nmove 160 200\nwait 16\nmove 230 190\nwait 16\nmove 290 220\nup\n"},
    {"scatter, random look", "tool 12\nvisual id confetti\nsize 256\ncolor 0xE0301E\ndown 40 40\nwait 16\nmove 60 50\n"
                             "wait 16\nmove 110 70\nwait 16\nmove 200 110\nwait 16\nmove 290 180\nwait 16\nmove 300 260\nup\n"
                             "down 200 300\nwait 16\nmove 150 290\nwait 16\nmove 90 300\nup\n"},
    {"scatter, heading look", "tool 12\nvisual id arrows\nsize 128\ncolor 0x0A7A5A\ndown 20 300\nwait 16\nmove 60 280\n"
                              "wait 16\nmove 120 290\nwait 16\nmove 170 250\nup\n"},
    {"pattern", "tool 4\nvisual id stripes\nsize 512\ndown 60 60\nwait 16\nmove 120 80\nwait 16\nmove 180 140\n"
                "wait 16\nmove 200 220\nup\nvisual id none\ndown 10 300\nwait 16\nmove 60 300\nwait 16\nmove 110 310\nup\n"},
    {"textured tools erasing", "tool 3\nsize 256\neraser\ndown 100 100\nwait 16\nmove 150 120\nwait 16\nmove 200 160\n"
                               "up\ntool 12\ndown 50 150\nwait 16\nmove 90 190\nwait 16\nmove 130 240\nup\n"},
};

// The looks must be added before the replay starts, because the scripts select them by identifier,
// such as "rough" or "confetti".
std::string callLog(const std::string& script, float frameSeconds, bool foreignDraws)
{
    ReplayArea replay(320.0f, 346.0f);
    addTestLooks();
    // Counts up, so successive foreign reseeds use different seeds: 99, 100, 101 and so on.
    std::uint32_t foreignSeed = 99;
    // The callback runs after each parser step. Its pen check limits foreign draws to steps that
    // end with no stroke in progress, since a reseed inside a stroke would change the stamps of
    // the random looks.
    replayTrack(encodeScript("set size 320 346\n" + script), *replay.area, frameSeconds, [&](bool penDown) {
        if (foreignDraws && !penDown) {
            // Another user of the shared generator (the tile rack's shuffle) between strokes.
            PM_PRNG::rand31pmc_seedi(foreignSeed++);
            PM_PRNG::rand31pmc_next();
        }
    });
    return replay.surface->getText();
}

// A file that can't be opened gives an empty string, which the caller turns into a failure by
// asserting that the text is not empty.
std::string goldenText()
{
    std::ifstream in(kGoldenPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The checked-in log holds every surface call of the strokes above; set UPDATE_GOLDEN=1 to
// write it again after a deliberate change of the tools.
TEST(ToolCallLogTest, StrokesMakeTheCheckedInCalls)
{
    std::string actual;
    for (const auto& stroke : kStrokes) {
        actual += std::string("## ") + stroke.name + "\n" + callLog(stroke.script, 1.0f / 60.0f, false);
    }
    if (std::getenv("UPDATE_GOLDEN") != nullptr) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before goldenText reads it back.
        std::ofstream(kGoldenPath) << actual;
    }
    const std::string golden = goldenText();
    ASSERT_FALSE(golden.empty()) << kGoldenPath;
    // Compared as a bool, so a failure prints this short message rather than two complete logs.
    EXPECT_TRUE(actual == golden) << "tool calls differ from " << kGoldenPath
                                  << " (UPDATE_GOLDEN=1 rewrites it after a deliberate change)";
}

TEST(ToolCallLogTest, FrameSplitsAndOtherGeneratorUsersBetweenStrokesChangeNothing)
{
    for (const auto& stroke : kStrokes) {
        const std::string reference = callLog(stroke.script, 1.0f / 60.0f, false);
        // A frame of 0 replays the track at once, 0.005 s cuts a 16 ms wait into several steps,
        // and 0.05 s spans about three waits. The last entry keeps the reference's frame length,
        // so there only the foreign draws differ.
        const struct {
            float frame;
            bool foreign;
        } replays[] = {{0.0f, false}, {0.005f, true}, {0.05f, true}, {0.5f, false}, {1.0f / 60.0f, true}};
        for (const auto& replay : replays) {
            EXPECT_TRUE(callLog(stroke.script, replay.frame, replay.foreign) == reference)
                << stroke.name << ": frames of " << replay.frame << " s" << (replay.foreign ? ", foreign draws" : "");
        }
    }
}

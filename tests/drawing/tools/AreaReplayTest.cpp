// A track replayed through the drawing area reaches the tools as a device replays it: settings
// at the next pen down, positions fitted to the area, hostile values brought into range.

#include "ToolTestSupport.h"
#include "drawing/DrawingToolSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string strokesWithEveryTool(const std::string& settings, const std::string& stroke)
{
    std::string script = "set size 320 346\n";
    for (int tool : {1, 2, 3, 4, 10, 11, 12}) {
        script += "tool " + std::to_string(tool) + "\n" + settings + stroke;
    }
    return script;
}

} // namespace

TEST(AreaReplayTest, SettingsReachTheToolAtTheNextPenDown)
{
    // An area twice the drawing's size.
    ReplayArea replay(640.0f, 692.0f);
    replayTrack(encodeScript("set size 320 346\nsize 512\ncolor 0x123456\ndown 10 20\nup\n"), *replay.area, 0.0f);
    // Size 512 of a 640-pixel-wide surface is 80 pixels; the pen-down is mapped to the surface.
    EXPECT_EQ(replay.surface->getLines(), (std::vector<std::string>{"setToolSize 80", "setToolColor 0x123456", "begin",
                                                             "drawCircle 20 40", "moveTo 20 40", "end", "flush"}));
}

TEST(AreaReplayTest, UnknownToolsAndMovesWithoutAPenIgnoreTheStroke)
{
    ReplayArea replay(320.0f, 346.0f);
    replayTrack(encodeScript("set size 320 346\nmove 5 5\ntool 99\ndown 10 10\nwait 16\nmove 50 50\nup\n"
                             "tool 1\ndown 20 20\nup\n"),
                *replay.area, 1.0f / 60.0f);
    EXPECT_EQ(replay.surface->linesOf("drawCircle"), (std::vector<std::string>{"drawCircle 20 20"}));
    EXPECT_EQ(replay.surface->countOf("lineTo"), 0u);
}

// Sizes and positions at the ends of what a track can carry, through every tool: every stroke
// finishes, with bounded work and finite geometry.
TEST(AreaReplayTest, ExtremeTracksFinishWithFiniteBoundedDrawing)
{
    const std::string strokes[] = {
        "down 0 0\nwait 16\nmove 65535 65535\nwait 16\nmove 0 65535\nwait 16\nmove 65535 0\nup\n",
        "down 32767 32767\nwait 16\nmove 32767 32767\nwait 16\nmove 32768 32767\nup\n",
    };
    const char* const sizes[] = {"size 0\n", "size -5\n", "size 2147483647\n", "size 16\n"};
    for (const std::string& stroke : strokes) {
        for (const char* size : sizes) {
            ReplayArea replay(320.0f, 346.0f);
            replayTrack(encodeScript(strokesWithEveryTool(std::string(size) + "visual id nothing\n", stroke)),
                        *replay.area, 1.0f / 60.0f);
            const RecordingDrawingSurface& surface = *replay.surface;
            EXPECT_LT(surface.getLines().size(), 400000u) << size;
            for (const std::string& line : surface.getLines()) {
                for (float value : valuesOf(line)) {
                    ASSERT_TRUE(std::isfinite(value)) << line;
                }
            }
            for (const std::string& line : surface.linesOf("setToolSize")) {
                const float pixels = valuesOf(line).at(0);
                EXPECT_GE(pixels, DrawingToolSize::scaleSizeToScreen(DrawingToolSize::MIN_NORMALIZED_SIZE, 320.0f));
                EXPECT_LE(pixels, DrawingToolSize::scaleSizeToScreen(DrawingToolSize::MAX_NORMALIZED_SIZE, 320.0f));
            }
        }
    }
}

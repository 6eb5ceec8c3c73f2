// The guesser shuffles the tile rack while the opponent's textured strokes replay: the strokes
// draw their stamps from the shared generator, the rack from one of its own, so the canvas is
// the same with and without shuffles. Reseeding the shared generator in the middle of a stroke
// (what a shuffle on it would do) changes the picture, which shows the test can tell.

#include "HeadlessEngine.h"
#include "ToolTestSupport.h"
#include "TrackRender.h"

#include "framework/PM_PRNG.h"
#include "gameboard/TileRackArrangement.h"
#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Two long strokes of the chalk brush, each spanning many frames of the replay.
std::vector<unsigned char> brushTrack()
{
    std::string script = "set size 96 80\ntool 3\nvisual id brush_chalk\nsize 512\ncolor 0x803090\ndown 6 10\n";
    for (int i = 1; i <= 20; ++i) {
        script += "wait 16\nmove " + std::to_string(6 + 4 * i) + " " + std::to_string(10 + 3 * i) + "\n";
    }
    script += "up\nwait 40\ndown 8 70\n";
    for (int i = 1; i <= 20; ++i) {
        script += "wait 16\nmove " + std::to_string(8 + 4 * i) + " " + std::to_string(70 - 3 * i) + "\n";
    }
    return encodeScript(script + "up\n");
}

TrackRender::Frame render(const std::vector<unsigned char>& track, const std::function<void(long)>& everyFrame)
{
    TrackRender renderer;
    // The host's looks: the chalk brush turns and shifts every stamp by the shared generator.
    renderer.toolConfiguration = readTextFile(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/tools/configuration.json");
    TrackRender::Frame picture;
    std::string error;
    EXPECT_TRUE(renderer.render(track, picture, error, 60.0f, [&](const TrackRender::Frame&, long index, long) {
        everyFrame(index);
        return true;
    })) << error;
    return picture;
}

TEST(ShuffleDuringStrokeTest, RackShufflesDuringTexturedStrokesLeaveTheCanvasAsItWas)
{
    HeadlessEngine engine;
    ASSERT_TRUE(engine.start(64, 64)) << engine.getError();
    const std::vector<unsigned char> track = brushTrack();
    const TrackRender::Frame plain = render(track, [](long) {});

    TileRackArrangement rack;
    rack.setUp(3, 13, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"});
    const TrackRender::Frame shuffled = render(track, [&](long frame) { rack.shuffleTiles(1000u + frame); });
    EXPECT_TRUE(shuffled.rgba == plain.rgba) << "a shuffle changed the opponent's strokes";

    const TrackRender::Frame reseeded = render(track, [](long frame) { PM_PRNG::rand31pmc_seedi(1000u + frame); });
    EXPECT_FALSE(reseeded.rgba == plain.rgba) << "reseeding mid-stroke should change the stamps";
}

} // namespace

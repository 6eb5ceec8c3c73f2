// Tracks that are valid in every field but costly, replayed frame by frame through the drawing
// area on both device surfaces, as the guesser's device replays them: the parser is held while
// the surface is behind. Measured without clocks: the surface queue's high-water mark, the
// commands each frame draws, the frames to the end against the track's size, and the final
// picture against an unhurried replay of the same track (the surface given every frame it needs
// after each step, so it is never behind when the track moves on).

#include "AreaWindow.h"
#include "support/HostileTracks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace HostileTracks;

class HostileReplayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.open(64, 64)) << window.getError(); }
    void TearDown() override { window.close(); }

    AreaWindow window;
};

// Each class at two sizes on both surfaces. The queue never holds more than a frame's bound plus
// what one step hands over, however long the track; no frame draws more than its bound; twice
// the track takes at most about twice the frames; the picture is the unhurried replay's.
TEST_F(HostileReplayTest, CostlyTracksReplayBoundedAndDrawTheUnhurriedPicture)
{
    for (const Class& c : classes()) {
        for (TrackRender::Surface kind : {TrackRender::Surface::Cpu, TrackRender::Surface::Fetch}) {
            SCOPED_TRACE(std::string(c.name) + (kind == TrackRender::Surface::Cpu ? ", CPU surface" : ", fetch surface"));
            const Bytes small = c.make(c.n);
            const Bytes large = c.make(2 * c.n);
            const Replay once = replay(small, kind, false);
            const Replay twice = replay(large, kind, false);
            const Replay unhurried = replay(large, kind, true);
            ASSERT_TRUE(once.finished && twice.finished && unhurried.finished);
            for (const Replay* r : {&once, &twice}) {
                EXPECT_LE(r->mostPerFrame, GLDrawingSurface::kMaxCommandsPerFrame);
                EXPECT_LE(r->highWater, GLDrawingSurface::kMaxQueuedCommands);
            }
            EXPECT_LE(twice.highWater, GLDrawingSurface::kMaxCommandsPerFrame + twice.mostPerStep)
                << "the track is held while the surface is behind";
            EXPECT_LE(twice.highWater, once.highWater + GLDrawingSurface::kMaxCommandsPerFrame)
                << "the queue does not grow with the track";
            EXPECT_LE(twice.frames, 2 * once.frames + 64);
            EXPECT_LE(twice.frames, static_cast<long>(large.size()) + 64) << "at most a frame a byte";
            EXPECT_EQ(twice.picture, unhurried.picture) << "the picture is the same, only later";
        }
    }
}

// Tracks as recorders wrote them never make the surface fall behind, so their pacing is what it
// was: at the guessing screen's fastest pace and in the steps of its fast finish.
TEST_F(HostileReplayTest, RecordedTracksAreNeverHeld)
{
    std::vector<Bytes> tracks = {largeValidTrack(2000)};
    for (const char* name : {"house.gz", "sunrise.gz", "sunrise.plain", "example.plain"}) {
        std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/fuzz/corpus/fuzz_drawing_parser/" + name, std::ios::binary);
        tracks.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(tracks.back().empty()) << name;
    }
    for (const Bytes& track : tracks) {
        for (TrackRender::Surface kind : {TrackRender::Surface::Cpu, TrackRender::Surface::Fetch}) {
            for (float seconds : {6.0f * kFrame, 0.16f}) {
                const Replay r = replay(track, kind, false, seconds);
                ASSERT_TRUE(r.finished);
                EXPECT_EQ(r.held, 0) << "a step of " << seconds << " s";
                EXPECT_LT(r.highWater, GLDrawingSurface::kMaxCommandsPerFrame);
            }
        }
    }
}

} // namespace

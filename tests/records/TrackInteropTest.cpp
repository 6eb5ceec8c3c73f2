// A submitted track read by another implementation: Python's gzip, json and zlib.

#include "records/DrawingRecorder.h"
#include "records/TrackFormat.h"

#include "support/DrawingScript.h"
#include "support/RecordingBridge.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(TrackInteropTest, SubmittedTrackOpensWithPythonAndItsCrcMatches)
{
    RecordingBridge host;
    DrawingRecorder recorder;
    DrawingScript draw(recorder);
    recorder.startRecording();
    // The word ends in a two-byte UTF-8 character, so the track carries text beyond ASCII.
    recorder.recordMetaData("word", "caf\xc3\xa9");
    draw.size(320, 480).visualId("chalk").down(10, 10);
    // Waits cycle through 0, 1 and 2, mixing moves with and without a pause. x runs up to 509,
    // past the width of 320 set above.
    for (int i = 0; i < 500; ++i) {
        draw.wait(i % 3).move(10.0f + i, 10.0f + (i * 7) % 300);
    }
    draw.up().type(DrawingCommandType::TRASH).down(1, 1).up();
    const std::vector<unsigned char>& track = recorder.getDrawingForSubmit();
    ASSERT_FALSE(track.empty());

    ScratchDir dir;
    dir.write("track.gz", track);
    const std::string path = dir.path("track.gz");
    // Takes exactly 36 characters by length, without relying on a closing zero byte.
    const std::string integrity(reinterpret_cast<const char*>(TrackFormat::integrityText()), 36);
    const std::string command = "python3 " QUILL_SOURCE_DIR "/tests/records/track_interop.py '" + path + "' " + integrity;
    // The result is 0 only if the script itself exits with 0, so a missing python3 fails the test
    // too.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace

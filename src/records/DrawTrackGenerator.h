// records/DrawTrackGenerator.h
#pragma once

// Writes the fixed test drawing: the word "FLOWERS" on the 320 × 346 reference canvas, one
// black pencil spiral and the same spiral again with the pattern tool under a visual id that no
// configuration defines, so a replay also shows how a missing pattern is drawn. The track is the
// same on every run: 128 moves, one every 0.26666668 s of drawing time.

#include <vector>

class DrawingRecorder;

class DrawTrackGenerator {
public:
    static constexpr const char* kWord = "FLOWERS";
    static constexpr const char* kMissingVisualId = "should_cause_a_missing_texture_error";
    static constexpr int kSpiralSteps = 64;

    // Records the test drawing into `recorder`; nothing for a null recorder.
    static void createDrawTrack(DrawingRecorder* recorder);
    // One stroke of three turns around (cx, cy), its radius shrinking by one each step.
    static void drawCircle(float cx, float cy, float radius, int steps, DrawingRecorder* recorder);

    // The compressed test track from a fresh recorder. (There is no pointer form: the vector is
    // the caller's, so a pointer into it could outlive it.)
    static std::vector<unsigned char> getDrawTrackVector();
};

/*
 * Records a fixed drawing by driving the recorder as live input would: a pen issues the commands
 * and `update` moves the drawing time on between moves. All state lives in the recorder, so the
 * strokes must fall between `startRecording` and `stopRecording`.
 */
#include "records/DrawTrackGenerator.h"

#include "drawing/DrawingToolSize.h"
#include "records/DrawingRecorder.h"
#include "records/GeneratorPen.h"

#include <cmath>

namespace {

constexpr float kStepSeconds = 0.26666668f;
constexpr int kPencil = 1;
constexpr int kPatternFill = 4;

} // namespace

void DrawTrackGenerator::createDrawTrack(DrawingRecorder* recorder)
{
    if (!recorder) {
        return;
    }
    recorder->startRecording();
    recorder->recordMetaData("word", kWord);
    GeneratorPen pen(*recorder);
    pen.referenceCanvas();
    pen.tool(kPencil);
    pen.color(0);
    pen.size(DrawingToolSize::DEFAULT_SIZE);
    drawCircle(160.0f, 173.0f, 128.0f, kSpiralSteps, recorder);
    pen.tool(kPatternFill);
    pen.visualId(kMissingVisualId);
    drawCircle(160.0f, 173.0f, 128.0f, kSpiralSteps, recorder);
    recorder->stopRecording();
}

void DrawTrackGenerator::drawCircle(float cx, float cy, float radius, int steps, DrawingRecorder* recorder)
{
    // Fewer than one step would make the division below meaningless.
    if (!recorder || steps < 1) {
        return;
    }
    GeneratorPen pen(*recorder);
    pen.down(cx + radius, cy);
    // Three turns are 6π radians: 64 steps give about 0.295 each.
    const float step = 6.0f * static_cast<float>(M_PI) / static_cast<float>(steps);
    float angle = 0.0f;
    for (int i = 0; i < steps; ++i) {
        angle += step;
        pen.move(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        recorder->update(kStepSeconds);
        // Shrinks after the move, so a radius of 128 is used in full first and the 64th move uses
        // 65.
        radius -= 1.0f;
    }
    pen.up();
}

std::vector<unsigned char> DrawTrackGenerator::getDrawTrackVector()
{
    DrawingRecorder recorder;
    createDrawTrack(&recorder);
    return recorder.getDrawingForSubmit();
}

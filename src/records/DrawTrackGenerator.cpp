#include "records/DrawTrackGenerator.h"

#include "drawing/DrawingToolSize.h"
#include "records/DrawingCommand.h"
#include "records/DrawingRecorder.h"

#include <cmath>

namespace {

constexpr float kCanvasWidth = 320.0f;
constexpr float kCanvasHeight = 346.0f;
constexpr float kStepSeconds = 0.26666668f;
constexpr int kPencil = 1;
constexpr int kPatternFill = 4;

void record(DrawingRecorder& recorder, const DrawingCommand& command)
{
    recorder.recordCommand(&command);
}

DrawingCommand at(int type, float x, float y)
{
    DrawingCommand command(type);
    command.x = x;
    command.y = y;
    return command;
}

} // namespace

void DrawTrackGenerator::createDrawTrack(DrawingRecorder* recorder)
{
    if (!recorder) {
        return;
    }
    recorder->startRecording();
    recorder->recordMetaData("word", kWord);

    DrawingCommand size(DrawingCommandType::SET_SIZE);
    size.width = kCanvasWidth;
    size.height = kCanvasHeight;
    record(*recorder, size);
    DrawingCommand tool(DrawingCommandType::DRAWING_TOOL);
    tool.toolId = kPencil;
    record(*recorder, tool);
    DrawingCommand color(DrawingCommandType::PEN_COLOR);
    color.color = 0;
    record(*recorder, color);
    DrawingCommand penSize(DrawingCommandType::PEN_SIZE);
    penSize.size = DrawingToolSize::DEFAULT_SIZE;
    record(*recorder, penSize);
    drawCircle(160.0f, 173.0f, 128.0f, kSpiralSteps, recorder);

    DrawingCommand pattern(DrawingCommandType::DRAWING_TOOL);
    pattern.toolId = kPatternFill;
    record(*recorder, pattern);
    DrawingCommand visual(DrawingCommandType::VISUAL_ID);
    visual.visualId = kMissingVisualId;
    record(*recorder, visual);
    drawCircle(160.0f, 173.0f, 128.0f, kSpiralSteps, recorder);
    recorder->stopRecording();
}

void DrawTrackGenerator::drawCircle(float cx, float cy, float radius, int steps, DrawingRecorder* recorder)
{
    if (!recorder || steps < 1) {
        return;
    }
    record(*recorder, at(DrawingCommandType::PEN_DOWN, cx + radius, cy));
    const float step = 6.0f * static_cast<float>(M_PI) / static_cast<float>(steps);
    float angle = 0.0f;
    for (int i = 0; i < steps; ++i) {
        angle += step;
        record(*recorder, at(DrawingCommandType::MOVE_PEN, cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
        recorder->update(kStepSeconds);
        radius -= 1.0f;
    }
    record(*recorder, DrawingCommand(DrawingCommandType::PEN_UP));
}

std::vector<unsigned char> DrawTrackGenerator::getDrawTrackVector()
{
    DrawingRecorder recorder;
    createDrawTrack(&recorder);
    return recorder.getDrawingForSubmit();
}

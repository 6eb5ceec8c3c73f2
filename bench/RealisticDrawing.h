// The drawing benchmarks' realistic drawing: a player's touches as the drawing area hands them to
// the recorder, with the frames between them, the recording of it into a track, and the densest
// track a player can send.
#pragma once

#include "records/DrawingCommand.h"
#include "records/DrawingProcessor.h"
#include "records/DrawingRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace RealisticDrawing {

// One input of the drawing area: a command, or a frame of 1/60 s passing.
struct Input {
    bool frame = false;
    DrawingCommand command;
};

struct Script {
    std::vector<Input> inputs;
    std::size_t points = 0;
};

// A player drawing with a finger at 60 touches a second until the stream reaches `bytes`:
// smooth strokes whose heading turns slowly, a tool or colour change now and then, pauses
// between strokes. (A track paces every command at least a frame apart, so this is as dense as
// a replay at the track's own pace gets.)
inline Script script(std::size_t bytes)
{
    Script script;
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> drift(-0.08f, 0.08f);
    DrawingCommand size(DrawingCommandType::SET_SIZE);
    size.width = 768.0f;
    size.height = 1024.0f;
    script.inputs.push_back({false, size});
    // About 4.4 plain bytes per point: enough inputs to fill the stream.
    const std::size_t targetPoints = bytes * 10 / 44;
    int stroke = 0;
    while (script.points < targetPoints) {
        if (stroke % 4 == 0) {
            DrawingCommand color(DrawingCommandType::PEN_COLOR);
            color.color = static_cast<unsigned>(random()) & 0xFFFFFF;
            script.inputs.push_back({false, color});
        }
        if (stroke % 9 == 0) {
            DrawingCommand tool(DrawingCommandType::DRAWING_TOOL);
            tool.toolId = 1 + stroke % 3;
            script.inputs.push_back({false, tool});
        }
        float x = static_cast<float>(random() % 768);
        float y = static_cast<float>(random() % 1024);
        float heading = static_cast<float>(random() % 628) / 100.0f;
        float turn = 0.0f;
        float speed = 3.0f + static_cast<float>(random() % 5);
        DrawingCommand down(DrawingCommandType::PEN_DOWN);
        down.x = x;
        down.y = y;
        script.inputs.push_back({false, down});
        ++script.points;
        const int points = 20 + static_cast<int>(random() % 100);
        for (int i = 0; i < points; ++i) {
            script.inputs.push_back({true, DrawingCommand()});
            turn = std::clamp(turn + drift(random) * 0.2f, -0.12f, 0.12f);
            heading += turn;
            speed = std::clamp(speed + drift(random) * 4.0f, 1.0f, 14.0f);
            x += speed * std::cos(heading);
            y += speed * std::sin(heading);
            DrawingCommand move(DrawingCommandType::MOVE_PEN);
            move.x = x;
            move.y = y;
            script.inputs.push_back({false, move});
            ++script.points;
        }
        script.inputs.push_back({false, DrawingCommand(DrawingCommandType::PEN_UP)});
        for (int pause = static_cast<int>(random() % 40); pause > 0; --pause) {
            script.inputs.push_back({true, DrawingCommand()});
        }
        ++stroke;
    }
    return script;
}

inline void record(DrawingRecorder& recorder, const Script& script)
{
    recorder.startRecording();
    recorder.recordMetaData("word", "lighthouse");
    recorder.recordMetaData("wordId", 1234.0);
    recorder.recordMetaData("locale", "en");
    for (const Input& input : script.inputs) {
        if (input.frame) {
            recorder.update(1.0f / 60.0f);
        } else {
            recorder.recordCommand(&input.command);
        }
    }
}

// The track as sent (gzip) of a finger drawing without a break until the ink limit is used up;
// `inkBytes` is told the length of its plain stream.
inline std::vector<unsigned char> denseTrack(std::size_t& inkBytes)
{
    DrawingRecorder recorder;
    record(recorder, script(DrawingProcessor::kDefaultInkLimit));
    inkBytes = static_cast<std::size_t>(recorder.getStream().getSize());
    return recorder.getDrawingForSubmit();
}

} // namespace RealisticDrawing

// support/DrawingScript.h
#pragma once

// Short hands for feeding a DrawingRecorder the commands the drawing area would send.

#include "records/DrawingCommand.h"
#include "records/DrawingRecorder.h"

#include <string>

// Every method builds one command, sends it at once and returns the script, so a chain reads in
// recorded order: `down(10, 20).wait(2).up()` puts 32 ms between the two commands.
class DrawingScript {
public:
    explicit DrawingScript(DrawingRecorder& recorder) : recorder(recorder) {}

    DrawingScript& send(const DrawingCommand& command)
    {
        // The recorder gets the address of a command that is often a temporary, as in `type`, so
        // the pointer is good only during this call.
        recorder.recordCommand(&command);
        return *this;
    }
    DrawingScript& type(int type) { return send(DrawingCommand(type)); }
    // Sets just the position; the command's other fields keep what its constructor gave them.
    DrawingScript& at(int type, float x, float y)
    {
        DrawingCommand command(type);
        command.x = x;
        command.y = y;
        return send(command);
    }
    DrawingScript& down(float x, float y) { return at(DrawingCommandType::PEN_DOWN, x, y); }
    DrawingScript& move(float x, float y) { return at(DrawingCommandType::MOVE_PEN, x, y); }
    DrawingScript& up() { return type(DrawingCommandType::PEN_UP); }
    DrawingScript& size(float width, float height)
    {
        DrawingCommand command(DrawingCommandType::SET_SIZE);
        command.width = width;
        command.height = height;
        return send(command);
    }
    DrawingScript& tool(int toolId)
    {
        DrawingCommand command(DrawingCommandType::DRAWING_TOOL);
        command.toolId = toolId;
        return send(command);
    }
    DrawingScript& penSize(int size)
    {
        DrawingCommand command(DrawingCommandType::PEN_SIZE);
        command.size = size;
        return send(command);
    }
    DrawingScript& color(unsigned color)
    {
        DrawingCommand command(DrawingCommandType::PEN_COLOR);
        command.color = color;
        return send(command);
    }
    DrawingScript& clear(unsigned color)
    {
        DrawingCommand command(DrawingCommandType::CLEAR);
        command.color = color;
        return send(command);
    }
    DrawingScript& visualId(const std::string& id)
    {
        DrawingCommand command(DrawingCommandType::VISUAL_ID);
        command.visualId = id;
        return send(command);
    }
    // Advances the recorder's clock by whole 16 ms ticks.
    DrawingScript& wait(int ticks)
    {
        // One update per tick, not a single long one, so the recorder sees time pass in steps as
        // it would frame by frame. Zero or fewer ticks leave the clock alone.
        for (int i = 0; i < ticks; ++i) {
            recorder.update(0.016f);
        }
        return *this;
    }

private:
    // Not owned: the recorder must outlive the script.
    DrawingRecorder& recorder;
};

/*
 * Turns each drawing action into a DrawingCommand built on the stack and passes its address to the
 * recorder, which ignores it unless a recording is running. The pen keeps no state besides the
 * recorder reference, so the caller must order a stroke itself: down, moves, up. No call here
 * advances the clock; pauses between commands come from the recorder's own `update`.
 */
#include "records/GeneratorPen.h"

#include "records/DrawingCommand.h"
#include "records/DrawingRecorder.h"

namespace {

// Coordinates go in as given, without clamping to the reference canvas.
DrawingCommand at(int type, float x, float y)
{
    DrawingCommand command(type);
    command.x = x;
    command.y = y;
    return command;
}

} // namespace

void GeneratorPen::referenceCanvas()
{
    DrawingCommand command(DrawingCommandType::SET_SIZE);
    command.width = kCanvasWidth;
    command.height = kCanvasHeight;
    recorder.recordCommand(&command);
}

// The recorder writes tool settings lazily, so a change made here shows in the stream at the next
// Pen Down.
void GeneratorPen::tool(int toolId)
{
    DrawingCommand command(DrawingCommandType::DRAWING_TOOL);
    command.toolId = toolId;
    recorder.recordCommand(&command);
}

void GeneratorPen::size(int size)
{
    DrawingCommand command(DrawingCommandType::PEN_SIZE);
    command.size = size;
    recorder.recordCommand(&command);
}

void GeneratorPen::color(std::uint32_t color)
{
    DrawingCommand command(DrawingCommandType::PEN_COLOR);
    command.color = color;
    recorder.recordCommand(&command);
}

void GeneratorPen::clear(std::uint32_t color)
{
    DrawingCommand command(DrawingCommandType::CLEAR);
    command.color = color;
    recorder.recordCommand(&command);
}

void GeneratorPen::visualId(const std::string& id)
{
    DrawingCommand command(DrawingCommandType::VISUAL_ID);
    command.visualId = id;
    recorder.recordCommand(&command);
}

void GeneratorPen::down(float x, float y)
{
    const DrawingCommand command = at(DrawingCommandType::PEN_DOWN, x, y);
    recorder.recordCommand(&command);
}

void GeneratorPen::move(float x, float y)
{
    const DrawingCommand command = at(DrawingCommandType::MOVE_PEN, x, y);
    recorder.recordCommand(&command);
}

void GeneratorPen::up()
{
    const DrawingCommand command(DrawingCommandType::PEN_UP);
    recorder.recordCommand(&command);
}

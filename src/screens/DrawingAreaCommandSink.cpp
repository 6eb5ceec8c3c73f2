/*
 * Offers each replayed command to the area first; of those it declines, end-of-drawing and
 * drawing-error go to the screen's handler, if set.
 */
#include "screens/DrawingAreaCommandSink.h"

#include "records/DrawingCommand.h"
#include "screens/DrawingArea.h"

void DrawingAreaCommandSink::onDrawingCommand(const DrawingCommand& command)
{
    if (area.replayCommand(command, instant)) {
        return;
    }
    const bool forScreen =
        command.type == DrawingCommandType::END_OF_DRAWING || command.type == DrawingCommandType::DRAWING_ERROR;
    if (forScreen && screenHandler) {
        screenHandler(command);
    }
}

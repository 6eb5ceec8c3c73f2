/*
 * Builds debugging text for a command: `description` takes the name from `debugName` and adds the
 * position for the four move types, whose x and y carry the pen's place.
 */
#include "records/DrawingCommand.h"

#include <cstdio>

const char* DrawingCommandType::debugName(int type)
{
    switch (type) {
    case SET_SIZE: return "Set Size";
    case PEN_SIZE: return "Pen Size";
    case PEN_COLOR: return "Pen Color";
    case PEN_DOWN: return "Pen Down";
    case PEN_UP: return "Pen Up";
    case MOVE_PEN_4: return "Move Pen 4";
    case MOVE_PEN_8: return "Move Pen 8";
    case MOVE_PEN_16: return "Move Pen 16";
    case ERASER: return "Eraser";
    case ACTIVATE_PEN: return "Activate Pen";
    case TRASH: return "Trash";
    case CLEAR: return "Clear";
    case MOVE_PEN: return "Move Pen";
    // Tool, visual id, JSON and in-memory types other than `MOVE_PEN` end here, as do unknown
    // values, so callers must expect null.
    default: return nullptr;
    }
}

std::string DrawingCommand::description() const
{
    const char* name = DrawingCommandType::debugName(type);
    // A string cannot be built from null, so a nameless type gives empty text.
    std::string text = name ? name : "";
    switch (type) {
    case DrawingCommandType::MOVE_PEN:
    case DrawingCommandType::MOVE_PEN_4:
    case DrawingCommandType::MOVE_PEN_8:
    case DrawingCommandType::MOVE_PEN_16: {
        char position[96];
        std::snprintf(position, sizeof position, " %f, %f", x, y);
        text += position;
        break;
    }
    default:
        break;
    }
    return text;
}

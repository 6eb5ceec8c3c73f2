// records/DrawingCommand.h
#pragma once

// One command of a drawing, as the drawing area produces it for the recorder and as the parser
// hands it back to the screens that replay a track. The values 0 to 16 of `DrawingCommandType`
// are also the opcodes of the track format; the values from 2048 exist only in memory.

#include <cstdint>
#include <string>

namespace DrawingCommandType {
enum {
    SET_SIZE = 0,
    PEN_SIZE = 1,
    PEN_COLOR = 2,
    PEN_DOWN = 3,
    PEN_UP = 4,
    MOVE_PEN_4 = 5,
    MOVE_PEN_8 = 6,
    MOVE_PEN_16 = 7,
    ERASER = 8,
    ACTIVATE_PEN = 9,
    TRASH = 10,
    DRAWING_TOOL = 11,
    CLEAR = 12,
    VISUAL_ID = 13,
    JSON_OBJECT = 14,
    JSON_ARRAY = 15,
    JSON_META = 16,
    NO_COMMAND = 2048,
    END_OF_DRAWING = 2049,
    MOVE_PEN = 2050,
    DRAWING_ERROR = 2051,
};

// The debugging name of a type ("Pen Down"), or null for the types that have none.
const char* debugName(int type);
} // namespace DrawingCommandType

class DrawingCommand {
public:
    DrawingCommand() = default;
    explicit DrawingCommand(int type) : type(type) {}
    virtual ~DrawingCommand() = default;
    DrawingCommand(const DrawingCommand&) = default;
    DrawingCommand& operator=(const DrawingCommand&) = default;
    DrawingCommand(DrawingCommand&&) = default;
    DrawingCommand& operator=(DrawingCommand&&) = default;

    // The command's name and, for the moves, the position ("Move Pen 12.000000, 25.000000").
    std::string description() const;

    int type = 0;
    float x = 0.0f;
    float y = 0.0f;
    int size = 0;
    std::uint32_t color = 0;
    std::string visualId;
    float width = 0.0f;
    float height = 0.0f;
    // Screen buffer index that the drawing area reports with Pen Up for the undo history; -1 none.
    int bufferIndex = -1;
    int toolId = 0;
};

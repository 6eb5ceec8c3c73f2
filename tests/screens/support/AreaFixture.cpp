/*
 * Turns recorded drawing commands into short texts that tests can compare, and plays a stroke as a
 * series of touches. Lists keep the order of their commands, one text each, so a whole recording
 * can be checked at once. Strokes go through sendTouch, and so take the director's path.
 */
#include "support/AreaFixture.h"

#include <cstdio>

std::string commandText(const DrawingCommand& command)
{
    namespace T = DrawingCommandType;
    // snprintf cuts a longer text to 159 characters and the closing null, which matters only for a
    // long visual id.
    char text[160];
    switch (command.type) {
    case T::SET_SIZE: std::snprintf(text, sizeof text, "Set Size %gx%g", command.width, command.height); break;
    case T::PEN_SIZE: std::snprintf(text, sizeof text, "Pen Size %d", command.size); break;
    // The colour is padded to six hex digits, so 0x1a2b reads "0x001a2b".
    case T::PEN_COLOR: std::snprintf(text, sizeof text, "Pen Color 0x%06x", command.color); break;
    case T::PEN_DOWN: std::snprintf(text, sizeof text, "Pen Down %g,%g", command.x, command.y); break;
    case T::MOVE_PEN: std::snprintf(text, sizeof text, "Move Pen %g,%g", command.x, command.y); break;
    case T::PEN_UP: std::snprintf(text, sizeof text, "Pen Up #%d", command.bufferIndex); break;
    case T::ERASER: std::snprintf(text, sizeof text, "Eraser"); break;
    case T::ACTIVATE_PEN: std::snprintf(text, sizeof text, "Activate Pen"); break;
    case T::TRASH: std::snprintf(text, sizeof text, "Trash"); break;
    case T::DRAWING_TOOL: std::snprintf(text, sizeof text, "Tool %d", command.toolId); break;
    case T::CLEAR: std::snprintf(text, sizeof text, "Clear 0x%08x #%d", command.color, command.bufferIndex); break;
    case T::VISUAL_ID: std::snprintf(text, sizeof text, "Visual Id %s", command.visualId.c_str()); break;
    case T::END_OF_DRAWING: std::snprintf(text, sizeof text, "End Of Drawing"); break;
    default: std::snprintf(text, sizeof text, "type %d", command.type); break;
    }
    return text;
}

std::vector<std::string> commandTexts(const std::vector<DrawingCommand>& commands)
{
    std::vector<std::string> texts;
    for (const DrawingCommand& command : commands) {
        texts.push_back(commandText(command));
    }
    return texts;
}

// The path needs at least one point. Three points give Began at the first, Moved at the second and
// third, and Ended at the third again.
void drag(const std::vector<engine::Vec2>& path, int id)
{
    sendTouch(engine::TouchPhase::Began, path.front().x, path.front().y, id);
    for (std::size_t i = 1; i < path.size(); ++i) {
        sendTouch(engine::TouchPhase::Moved, path[i].x, path[i].y, id);
    }
    sendTouch(engine::TouchPhase::Ended, path.back().x, path.back().y, id);
}

/*
 * Builds the readable text of a guessing command from its kind's name and only those operands the
 * kind uses.
 */
#include "records/GuessingCommand.h"

#include <cstdio>

const char* GuessingCommandType::name(int kind)
{
    switch (kind) {
    case MOVE_TILES: return "Move Tiles";
    case USED_BOMB: return "Used Bomb";
    case SHUFFLE: return "Shuffle";
    case RECALL: return "Recall";
    case GIVE_UP: return "Give Up";
    case DRAWING_FINISHED: return "Drawing Finished";
    case FINISH: return "Finish";
    case LOCK_LETTER: return "Lock Letter";
    case WIN: return "Win";
    // RESERVED, JSON_META and unknown numbers end here, so `description` falls back to the number,
    // for example "Command 6".
    default: return nullptr;
    }
}

std::string GuessingCommand::description() const
{
    const char* kindName = GuessingCommandType::name(kind);
    std::string text = kindName ? kindName : "Command " + std::to_string(kind);
    // Stays empty for kinds without operands. The longest form, two full-width negative ints
    // around the arrow, takes 27 characters, so nothing is cut.
    char operands[64] = "";
    switch (kind) {
    case GuessingCommandType::MOVE_TILES:
        std::snprintf(operands, sizeof operands, " %d -> %d", from, to);
        break;
    case GuessingCommandType::USED_BOMB:
        std::snprintf(operands, sizeof operands, " %d", bombValue);
        break;
    case GuessingCommandType::SHUFFLE:
        std::snprintf(operands, sizeof operands, " %u", static_cast<unsigned>(shuffleSeed));
        break;
    case GuessingCommandType::LOCK_LETTER:
        std::snprintf(operands, sizeof operands, " %d", from);
        break;
    default:
        break;
    }
    return text + operands;
}

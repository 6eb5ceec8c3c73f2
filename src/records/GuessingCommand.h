// records/GuessingCommand.h
#pragma once

// One action of the guesser on the letter tiles, as the tile rack reports it for the guessing
// recorder and as the guessing parser hands it back for a replay. The kinds are also the
// opcodes of the guessing track. Tile positions count the answer slots first, then the rack.

#include <cstdint>
#include <string>

namespace GuessingCommandType {
enum {
    MOVE_TILES = 0,
    USED_BOMB = 1,
    SHUFFLE = 2,
    RECALL = 3,
    GIVE_UP = 4,
    DRAWING_FINISHED = 5,
    // Never written.
    RESERVED = 6,
    // Never written; read and dropped.
    FINISH = 7,
    LOCK_LETTER = 8,
    WIN = 9,
    JSON_META = 10,
};

// The kind's name ("Move Tiles"), or null for a kind without one.
const char* name(int kind);
} // namespace GuessingCommandType

class GuessingCommand {
public:
    GuessingCommand() = default;
    explicit GuessingCommand(int kind) : kind(kind) {}
    virtual ~GuessingCommand() = default;
    GuessingCommand(const GuessingCommand&) = default;
    GuessingCommand& operator=(const GuessingCommand&) = default;

    // The kind's name followed by its operands ("Move Tiles 3 -> 5").
    std::string description() const;

    int kind = 0;
    // Move Tiles: destination position.
    int to = 0;
    // Move Tiles: source position; Lock Letter: the locked slot.
    int from = 0;
    // Used Bomb: the value the rack's bomb returned.
    int bombValue = 0;
    // Shuffle: the seed the rack shuffles with.
    std::uint32_t shuffleSeed = 0;
};

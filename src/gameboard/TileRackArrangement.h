// gameboard/TileRackArrangement.h
#pragma once

// Which letter tile stands at which position of a tile rack: the answer slots first (0 to n - 1
// for a word of n letters), then the rack places. The tile rack view edits the rack only
// through these operations, and a replay of a guessing track calls the same operations with the
// recorded values, so from the same arrangement and the same arguments every device ends in the
// same arrangement, whatever its window size.
//
// Positions come from the other player's track in a replay: a position outside the rack is
// ignored (a move with one makes no change), never read or written. Shuffles draw from a
// generator of the arrangement's own, seeded from the recorded seed, so they never move the
// shared generator that textured strokes draw from.

#include "framework/ParkMillerGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

class TileRackArrangement {
public:
    static constexpr int kNone = -1;

    // An empty rack of `slotCount` answer slots and `rackPlaces` places, the letters dealt onto
    // the first places in order (letters beyond the places are not dealt).
    void setUp(int slotCount, int rackPlaces, const std::vector<std::string>& letters);
    void clear();

    int getSlotCount() const { return slotCount; }
    int getPositionCount() const { return static_cast<int>(byPosition.size()); }
    bool isPosition(int position) const { return position >= 0 && position < getPositionCount(); }
    bool isSlot(int position) const { return position >= 0 && position < slotCount; }

    // The tile standing at a position (an index into the dealt letters), or kNone for an empty
    // position or one outside the rack.
    int tileAt(int position) const;
    // The tile at the position when it is not locked; kNone otherwise.
    int unlockedTileAt(int position) const;
    const std::string& letterOf(int tile) const;
    bool isLocked(int tile) const;
    int getTileCount() const { return static_cast<int>(letters.size()); }

    int firstEmptySlot() const;
    // The first empty rack place at or after rack place `from` (0 is the first place).
    int firstEmptyRackPlace(int from = 0) const;

    // Swaps what stands at a and b; false (nothing changed) unless both are positions.
    bool moveTiles(int a, int b);
    // Every unlocked tile in a slot goes to the next free rack place; the moves made are listed
    // as (slot, place) pairs. True when any tile moved.
    bool recallTiles(std::vector<std::pair<int, int>>* moves = nullptr);
    // Shuffles the rack section from `seed`, then moves its tiles to the front in their order.
    void shuffleTiles(std::uint32_t seed);
    void compactTiles();
    // Locks the tile at the position; false when there is none or it is locked already.
    bool lockLetter(int position);

    // The guess the answer slots spell, as the rack submits it: true with the text when it
    // equals `word` or when every slot holds a letter. Leading empty slots are skipped; an empty
    // slot after a letter ends the reading without a guess while the text is still shorter than
    // the word, and otherwise reads as a space; trailing spaces are dropped.
    bool readGuess(const std::string& word, std::string& text) const;

    // One line of the letters by position ("_" empty, "*" after a locked letter), for tests and
    // logs: equal arrangements give equal texts.
    std::string describe() const;

private:
    int slotCount = 0;
    std::vector<int> byPosition;
    std::vector<std::string> letters;
    std::vector<bool> locked;
    ParkMillerGenerator generator;
};

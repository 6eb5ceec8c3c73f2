/*
 * Keeps a tile rack as one list of positions that hold tile numbers. A tile number indexes both
 * the letters and the locks, which stay put until the next setUp or clear, while moves, recalls
 * and shuffles only rearrange the positions. So a tile keeps its letter and lock wherever it
 * stands.
 */
#include "gameboard/TileRackArrangement.h"

#include "words/WordListModel.h"

#include <algorithm>
#include <utility>

namespace {
// letterOf returns a reference, so the empty letter it falls back on has to outlive the call.
const std::string kNoLetter;
}

void TileRackArrangement::setUp(int slots, int rackPlaces, const std::vector<std::string>& dealt)
{
    slotCount = std::max(slots, 0);
    const int places = std::max(rackPlaces, 0);
    byPosition.assign(static_cast<std::size_t>(slotCount + places), kNone);
    // Letters beyond the places are cut here, so each tile has a position. With 5 slots and 13
    // places there are 18 positions, and tile 0 starts at position 5.
    const std::size_t count = std::min(dealt.size(), static_cast<std::size_t>(places));
    letters.assign(dealt.begin(), dealt.begin() + static_cast<std::ptrdiff_t>(count));
    locked.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        byPosition[static_cast<std::size_t>(slotCount) + i] = static_cast<int>(i);
    }
}

void TileRackArrangement::clear()
{
    slotCount = 0;
    byPosition.clear();
    letters.clear();
    locked.clear();
}

int TileRackArrangement::tileAt(int position) const
{
    return isPosition(position) ? byPosition[static_cast<std::size_t>(position)] : kNone;
}

int TileRackArrangement::unlockedTileAt(int position) const
{
    const int tile = tileAt(position);
    return (tile != kNone && !isLocked(tile)) ? tile : kNone;
}

const std::string& TileRackArrangement::letterOf(int tile) const
{
    return (tile >= 0 && tile < getTileCount()) ? letters[static_cast<std::size_t>(tile)] : kNoLetter;
}

bool TileRackArrangement::isLocked(int tile) const
{
    return tile >= 0 && tile < getTileCount() && locked[static_cast<std::size_t>(tile)];
}

int TileRackArrangement::firstEmptySlot() const
{
    for (int position = 0; position < slotCount; ++position) {
        if (byPosition[static_cast<std::size_t>(position)] == kNone) {
            return position;
        }
    }
    return kNone;
}

int TileRackArrangement::firstEmptyRackPlace(int from) const
{
    for (int position = slotCount + std::max(from, 0); position < getPositionCount(); ++position) {
        if (byPosition[static_cast<std::size_t>(position)] == kNone) {
            return position;
        }
    }
    return kNone;
}

bool TileRackArrangement::moveTiles(int a, int b)
{
    if (!isPosition(a) || !isPosition(b)) {
        return false;
    }
    // An empty position swaps like a tile, so this also moves a tile to a free position. Locks are
    // not looked at here; recallTiles checks them itself before it calls.
    std::swap(byPosition[static_cast<std::size_t>(a)], byPosition[static_cast<std::size_t>(b)]);
    return true;
}

bool TileRackArrangement::recallTiles(std::vector<std::pair<int, int>>* moves)
{
    bool moved = false;
    int from = 0;
    for (int slot = 0; slot < slotCount; ++slot) {
        if (unlockedTileAt(slot) == kNone) {
            continue;
        }
        const int place = firstEmptyRackPlace(from);
        if (place == kNone) {
            // With the rack full, the remaining tiles stay in their slots.
            break;
        }
        moveTiles(slot, place);
        // The places before this one are already taken, so the next search starts just after it.
        // With 5 slots, a tile put at position 7 stands on rack place 2, and the search goes on
        // from place 3.
        from = place - slotCount + 1;
        moved = true;
        if (moves) {
            moves->emplace_back(slot, place);
        }
    }
    return moved;
}

void TileRackArrangement::shuffleTiles(std::uint32_t seed)
{
    const int places = getPositionCount() - slotCount;
    if (places <= 0) {
        return;
    }
    generator.seed(seed);
    const auto rack = byPosition.begin() + slotCount;
    // Each place swaps with one at or before it. Empty places take part, so the number of draws
    // depends on the rack's size and not on the tiles left in it, and the gaps are closed
    // afterwards. The clamp keeps the index at or below i.
    for (int i = 1; i < places; ++i) {
        const auto j = static_cast<int>(generator.nextIntRange(0.0f, static_cast<float>(i)));
        std::swap(rack[i], rack[std::min(j, i)]);
    }
    compactTiles();
}

void TileRackArrangement::compactTiles()
{
    const auto rack = byPosition.begin() + slotCount;
    // The partition must be stable or the shuffled order would be lost: B and A standing as _ B _
    // A become B A _ _.
    std::stable_partition(rack, byPosition.end(), [](int tile) { return tile != kNone; });
}

bool TileRackArrangement::lockLetter(int position)
{
    const int tile = unlockedTileAt(position);
    if (tile == kNone) {
        return false;
    }
    locked[static_cast<std::size_t>(tile)] = true;
    return true;
}

bool TileRackArrangement::readGuess(const std::string& word, std::string& text) const
{
    text.clear();
    if (slotCount == 0) {
        return false;
    }
    bool started = false;
    for (int slot = 0; slot < slotCount; ++slot) {
        const int tile = tileAt(slot);
        if (tile != kNone) {
            text += letterOf(tile);
            started = true;
        } else if (started) {
            // This compares bytes, while the check at the end counts characters. For "CAT", slots
            // reading C _ T stop here, because one byte is fewer than three.
            if (text.size() < word.size()) {
                return false;
            }
            text += ' ';
        }
    }
    // For an empty text find_last_not_of gives npos, and adding 1 wraps it to 0, so the erase is
    // harmless.
    text.erase(text.find_last_not_of(' ') + 1);
    // True means a guess to submit, not a right one: three wrong letters in three slots pass as
    // well. Slots reading _ A T give "AT", which has two characters and so is no guess.
    return text == word || WordListModel::getUTF8StringLength(text) == slotCount;
}

std::string TileRackArrangement::describe() const
{
    std::string line;
    for (int position = 0; position < getPositionCount(); ++position) {
        if (position == slotCount) {
            line += '|';
        }
        const int tile = tileAt(position);
        line += tile == kNone ? "_" : letterOf(tile);
        // An empty position counts as not locked, so "_" gets no star. Two slots and three places
        // can read "A*_|B__".
        if (isLocked(tile)) {
            line += '*';
        }
    }
    return line;
}

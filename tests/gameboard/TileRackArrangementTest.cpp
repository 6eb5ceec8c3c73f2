// The tile rack's positions: moves, recall, shuffle, locks and the guess the slots spell, as
// both the guesser's rack and a replay of its track apply them.

#include "gameboard/TileRackArrangement.h"

#include "framework/PM_PRNG.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Letters = std::vector<std::string>;

// A rack of `slots` answer slots with the letters dealt onto its 13 places.
TileRackArrangement rack(int slots, const Letters& letters)
{
    // Positions are one run of numbers: the answer slots come first, from 0, and the 13 rack
    // places follow. With three slots the rack begins at position 3.
    TileRackArrangement arrangement;
    arrangement.setUp(slots, 13, letters);
    return arrangement;
}

// Thirteen letters fill the rack exactly. On a three-slot rack the letter with index i starts at
// position 3 + i, so A is at 3, C at 5 and T at 15.
const Letters kCatPool = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "T"};

TEST(TileRackArrangementTest, DealsTheLettersOntoTheRackPlacesAfterEmptySlots)
{
    const TileRackArrangement r = rack(3, kCatPool);
    EXPECT_EQ(r.getPositionCount(), 16);
    // The text lists the slots, a bar and then the rack places. An underscore is an empty
    // position, and a star after a letter marks it as locked.
    EXPECT_EQ(r.describe(), "___|ABCDEFGHIJKLT");
    EXPECT_EQ(r.firstEmptySlot(), 0);
    EXPECT_EQ(r.firstEmptyRackPlace(), TileRackArrangement::kNone);
}

TEST(TileRackArrangementTest, MovesOutsideTheRackAreIgnored)
{
    // With 16 positions, 15 is the last valid one and 16 is just past it. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int before it is negated. A move
    // onto the same position still counts as a move.
    struct {
        int from;
        int to;
        bool moved;
    } const rows[] = {{3, 0, true}, {-1, 0, false}, {3, -1, false}, {16, 0, false}, {3, 1 << 30, false},
                      {-2147483647 - 1, 3, false}, {15, 15, true}};
    for (const auto& row : rows) {
        TileRackArrangement r = rack(3, kCatPool);
        EXPECT_EQ(r.moveTiles(row.from, row.to), row.moved) << row.from << " -> " << row.to;
        if (!row.moved) {
            EXPECT_EQ(r.describe(), "___|ABCDEFGHIJKLT");
        }
    }
    TileRackArrangement r = rack(3, kCatPool);
    // C leaves a gap at position 5, and the other rack letters do not close up.
    r.moveTiles(5, 0);
    EXPECT_EQ(r.describe(), "C__|AB_DEFGHIJKLT");
}

TEST(TileRackArrangementTest, RecallSendsUnlockedSlotLettersToTheFreePlacesInOrderAndKeepsLockedOnes)
{
    TileRackArrangement r = rack(3, kCatPool);
    r.moveTiles(15, 0);  // T
    r.moveTiles(3, 1);   // A
    r.moveTiles(5, 2);   // C
    r.lockLetter(1);
    EXPECT_EQ(r.describe(), "TA*C|_B_DEFGHIJKL_");

    std::vector<std::pair<int, int>> moves;
    // The free rack places are 3, 5 and 15. T in slot 0 takes 3, the locked A is passed over, and
    // C in slot 2 takes 5, so letters fill the gaps in order and do not return to where they came
    // from.
    EXPECT_TRUE(r.recallTiles(&moves));
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 3}, {2, 5}}));
    EXPECT_EQ(r.describe(), "_A*_|TBCDEFGHIJKL_");
    EXPECT_FALSE(r.recallTiles()) << "only the locked letter is left in the slots";
}

TEST(TileRackArrangementTest, ShuffleIsTheSameFromTheSameSeedAndKeepsTheSlots)
{
    TileRackArrangement a = rack(3, kCatPool);
    a.moveTiles(15, 0);
    // The copy is taken after the move, so both racks start from the same arrangement and only the
    // seed decides the result.
    TileRackArrangement b = a;
    a.shuffleTiles(123456);
    b.shuffleTiles(123456);
    EXPECT_EQ(a.describe(), b.describe());
    EXPECT_EQ(a.describe().substr(0, 4), "T__|") << "the slots are left as they were";
    EXPECT_EQ(a.describe().back(), '_') << "the empty place goes to the end";
    TileRackArrangement c = rack(3, kCatPool);
    c.moveTiles(15, 0);
    c.shuffleTiles(654321);
    EXPECT_NE(a.describe(), c.describe());
}

TEST(TileRackArrangementTest, ShuffleDrawsFromItsOwnGeneratorAndLeavesTheSharedSequence)
{
    PM_PRNG::rand31pmc_seedi(42);
    const std::uint32_t first = PM_PRNG::rand31pmc_next();
    const std::uint32_t second = PM_PRNG::rand31pmc_next();

    PM_PRNG::rand31pmc_seedi(42);
    // One number is drawn before the shuffle. If the shuffle drew from the shared generator or
    // reseeded it, the next draw would no longer be the second number.
    EXPECT_EQ(PM_PRNG::rand31pmc_next(), first);
    TileRackArrangement r = rack(3, kCatPool);
    r.shuffleTiles(7);
    EXPECT_EQ(PM_PRNG::rand31pmc_next(), second);
}

TEST(TileRackArrangementTest, ShuffleDrawsTheSharedGeneratorsSequenceFromTheSeed)
{
    // The same Fisher-Yates walk with the shared generator seeded the same way.
    std::vector<int> expected;
    for (int i = 0; i < 13; ++i) {
        expected.push_back(i);
    }
    PM_PRNG::rand31pmc_seedi(99);
    // The walk goes upward, swapping place i with one from 0 to i. Its direction, its range and
    // its twelve draws are all fixed by this test: changing one would give a different rack for
    // the same seed.
    for (int i = 1; i < 13; ++i) {
        std::swap(expected[i], expected[PM_PRNG::rand31pmc_nextIntRange(0.0f, float(i))]);
    }
    TileRackArrangement r = rack(2, kCatPool);
    // This rack has two slots, so rack place i is position 2 + i. tileAt gives the index of the
    // letter in the pool, which is what the expected list holds.
    r.shuffleTiles(99);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(r.tileAt(2 + i), expected[i]) << i;
    }
}

TEST(TileRackArrangementTest, LocksOnlyAnUnlockedTileAtARealPosition)
{
    TileRackArrangement r = rack(3, kCatPool);
    EXPECT_FALSE(r.lockLetter(0)) << "empty slot";
    EXPECT_FALSE(r.lockLetter(-1));
    EXPECT_FALSE(r.lockLetter(99));
    EXPECT_TRUE(r.lockLetter(3));
    EXPECT_FALSE(r.lockLetter(3)) << "already locked";
    // A locked tile is hidden from unlockedTileAt but is still at its position: tileAt returns 0,
    // the index of A.
    EXPECT_EQ(r.unlockedTileAt(3), TileRackArrangement::kNone);
    EXPECT_EQ(r.tileAt(3), 0);
}

struct GuessCase {
    const char* slots;  // one character per slot, '_' empty
    const char* word;
    bool submits;
    // Compared only when submits is true.
    const char* text;
};

class ReadGuessTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(ReadGuessTest, SpellsWhatTheSlotsHold)
{
    const GuessCase& c = GetParam();
    const std::string slots = c.slots;
    Letters letters;
    for (char letter : slots) {
        if (letter != '_') {
            letters.push_back(std::string(1, letter));
        }
    }
    TileRackArrangement r = rack(static_cast<int>(slots.size()), letters);
    int dealt = 0;
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
        if (slots[static_cast<std::size_t>(slot)] != '_') {
            // The letters were dealt after the slots in slot order, and dealt moves on only for
            // filled slots. For C_T, C and T lie at 3 and 4 and go to slots 0 and 2, leaving slot
            // 1 empty.
            r.moveTiles(static_cast<int>(slots.size()) + dealt++, slot);
        }
    }
    std::string text;
    EXPECT_EQ(r.readGuess(c.word, text), c.submits) << c.slots;
    if (c.submits) {
        EXPECT_EQ(text, c.text);
    }
}

// Reading a guess asks whether enough slots are filled, not whether the word is right: CAX is
// submitted for CAT. An empty slot within the word's length blocks it, one after the word does
// not, and a letter beyond that length is still part of the text.
INSTANTIATE_TEST_SUITE_P(Slots, ReadGuessTest,
                         ::testing::Values(GuessCase{"CAT", "CAT", true, "CAT"}, GuessCase{"CAX", "CAT", true, "CAX"},
                                           GuessCase{"CA_", "CAT", false, ""}, GuessCase{"C_T", "CAT", false, ""},
                                           GuessCase{"___", "CAT", false, ""}, GuessCase{"_CA", "CAT", false, ""},
                                           GuessCase{"CAT_", "CAT", true, "CAT"},
                                           GuessCase{"CATS", "CAT", true, "CATS"}));

TEST(TileRackArrangementTest, ARackWithoutSlotsNeverSpellsAGuess)
{
    TileRackArrangement r = rack(0, kCatPool);
    // The old text shows that the output is cleared even when no guess is read. An empty word
    // needs no letters, so without slots it could otherwise count as complete.
    std::string text = "stale";
    EXPECT_FALSE(r.readGuess("", text));
    EXPECT_EQ(text, "");
}

} // namespace

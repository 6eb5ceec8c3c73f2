// The debug model's racks by code point, and its tracks coming only from the writers it is given.

#include "model/DebugModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(DebugModel, RackHoldsTheWordThenCapitalsFromAToY)
{
    // A fixed seed for the C library generator. Each of the 50 rounds adds 10 letters to the three
    // of "CAT", 500 in all, so a Z would almost surely show up if it could be drawn.
    std::srand(5);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> letters;
        DebugModel::populateGuessingLetters(letters, "CAT");
        ASSERT_EQ(letters.size(), 13u);
        EXPECT_EQ(letters[0] + letters[1] + letters[2], "CAT");
        for (std::size_t i = 3; i < letters.size(); ++i) {
            ASSERT_EQ(letters[i].size(), 1u);
            EXPECT_GE(letters[i][0], 'A');
            EXPECT_LE(letters[i][0], 'Y') << "never Z";
        }
    }
}

// A rack sized for 13 letters takes 13 letters of any script; a longer word gives its first 13.
TEST(DebugModel, RandomLettersCountCodePointsNotBytes)
{
    struct Case {
        const char* word;
        const char* expected;
    } cases[] = {
        {"HIPPOPOTAMUSE", "AEHIMOOPPPSTU"},
        {"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤ", "ΑΒΓΔΕΖΗΘΙΚΛΜΝ"},
        {"ЯЮЭЬЫЪЩШЧЦХФУТС", "УФХЦЧШЩЪЫЬЭЮЯ"},
    };
    // Each word has at least 13 letters, which leaves no room for random ones, so the sorted
    // result can be compared exactly. The Cyrillic word has 15, and its last two, "Т" and "С", are
    // dropped before sorting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::vector<std::string> letters;
        DebugModel::populateGuessingLetters(letters, c.word);
        EXPECT_EQ(letters.size(), 13u);
        EXPECT_EQ(DebugModel::getRandomLetters(c.word), c.expected);
    }
}

TEST(DebugModel, RandomLettersOfAShortWordAreSortedAndKeepEveryLetter)
{
    std::srand(11);
    const std::string rack = DebugModel::getRandomLetters("KäSE");
    // 12 one-byte capitals and the two bytes of ä, which sorts last.
    ASSERT_EQ(rack.size(), 14u);
    EXPECT_EQ(rack.substr(12), "ä");
    // Stops before the "ä": its bytes are negative where char is signed and would then compare
    // below the capitals.
    EXPECT_TRUE(std::is_sorted(rack.begin(), rack.begin() + 12));
    for (char letter : {'K', 'S', 'E'}) {
        EXPECT_NE(rack.find(letter), std::string::npos) << letter;
    }
}

TEST(DebugModel, CapitalisesLatinLettersAndLeavesOthers)
{
    EXPECT_EQ(DebugModel::capitalise("käse dog"), "KäSE DOG");
    // "ÿ" stays as it is, while the lone byte 0xff is not valid UTF-8 and comes out as the
    // replacement character U+FFFD.
    EXPECT_EQ(DebugModel::capitalise("ÿz\xff"), "ÿZ\xef\xbf\xbd");
}

TEST(DebugModel, TracksComeFromItsWriters)
{
    // Without writers both tracks are empty.
    const std::unique_ptr<DebugModel> bare = DebugModel::create();
    EXPECT_TRUE(bare->generateDrawTrack().empty());
    EXPECT_TRUE(bare->generateGuessTrack(10).empty());

    // Declared before the model, so it outlives the writer that holds a reference to it.
    int askedFor = 0;
    const std::unique_ptr<DebugModel> model = DebugModel::create(
        {[] { return std::vector<unsigned char>{1, 2}; },
         [&askedFor](int wordId) {
             askedFor = wordId;
             return std::vector<unsigned char>{3};
         }});
    EXPECT_EQ(model->generateDrawTrack(), (std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(model->generateGuessTrack(42), (std::vector<unsigned char>{3}));
    EXPECT_EQ(askedFor, 42);
}

} // namespace

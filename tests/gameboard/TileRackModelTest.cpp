// The rack's letter pool and the letter-reveal prices.

#include "gameboard/TileRackModel.h"

#include "model/CSMShopModel.h"
#include "model/Model.h"
#include "support/RecordingBridge.h"
#include "words/WordListModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Only a single byte from A to Z passes. An umlaut takes two bytes in UTF-8 and fails the size
// test.
bool isCapital(const std::string& letter)
{
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z';
}

struct PoolCase {
    const char* word;
    // The word's letters, which the pool must hold (besides fillers from A to Z).
    std::vector<std::string> letters;
};

class LetterPoolTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(LetterPoolTest, HoldsTheWordsLettersAndCapitalFillersSortedBytewise)
{
    const PoolCase& c = GetParam();
    TileRackModel model;
    const std::vector<std::string> pool = model.generateLetterPool(c.word, TileRackModel::kRackSize, "en_us");

    ASSERT_EQ(pool.size(), 13u);
    EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end()));
    // Each letter of the word is removed from this copy once it is found, so a doubled letter
    // needs two tiles: ÜBERRASCHUNG must find R twice. What remains are the fillers, ten of them
    // for CAT.
    std::vector<std::string> rest = pool;
    for (const std::string& letter : c.letters) {
        const auto found = std::find(rest.begin(), rest.end(), letter);
        // This has to be an assertion that stops the test, because erasing the end iterator is
        // undefined.
        ASSERT_NE(found, rest.end()) << "letter " << letter << " of " << c.word;
        rest.erase(found);
    }
    EXPECT_EQ(rest.size(), 13u - c.letters.size());
    for (const std::string& filler : rest) {
        EXPECT_TRUE(isCapital(filler)) << filler;
    }
    std::string joined;
    for (const std::string& letter : pool) {
        joined += letter;
    }
    // getTiles must give the same letters in the same sorted order as the returned pool.
    EXPECT_EQ(model.getTiles(), joined);
}

INSTANTIATE_TEST_SUITE_P(
    Words, LetterPoolTest,
    ::testing::Values(PoolCase{"A", {"A"}}, PoolCase{"CAT", {"C", "A", "T"}},
                      PoolCase{"KäSE", {"K", "ä", "S", "E"}}, PoolCase{"STRAßE", {"S", "T", "R", "A", "ß", "E"}},
                      PoolCase{"ÄPFEL", {"Ä", "P", "F", "E", "L"}},
                      PoolCase{"ABCDEFGHIJKL", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},
                      PoolCase{"ÜBERRASCHUNG", {"Ü", "B", "E", "R", "R", "A", "S", "C", "H", "U", "N", "G"}}));

TEST(TileRackModelTest, EveryWordLengthFromOneToThirteenFillsTheRackToThirteen)
{
    TileRackModel model;
    for (int length = 1; length <= 13; ++length) {
        std::string word;
        for (int i = 0; i < length; ++i) {
            // Q and ß alternate, so length 5 gives QßQßQ, with two ß and three Q. The ß count is
            // exact because the English fillers are plain capitals, while a filler may happen to
            // be a Q, so that count is only a lower bound.
            word += (i % 2) ? "ß" : "Q";
        }
        const std::vector<std::string> pool = model.generateLetterPool(word, 13, "en_us");
        ASSERT_EQ(pool.size(), 13u) << length;
        EXPECT_EQ(std::count(pool.begin(), pool.end(), "ß"), length / 2) << length;
        EXPECT_GE(std::count(pool.begin(), pool.end(), "Q"), (length + 1) / 2) << length;
    }
}

TEST(TileRackModelTest, AThirteenLetterWordFillsTheRackWithItsOwnLettersOnly)
{
    TileRackModel model;
    // The word has thirteen letters but fourteen bytes, since ß takes two. Counting bytes would
    // reject it, and with no room for fillers the whole pool can be predicted.
    const std::vector<std::string> pool = model.generateLetterPool("STRAßENBAHNEN", 13, "en_us");
    const std::vector<std::string> expected = {"A", "A", "B", "E", "E", "H", "N", "N", "N", "R", "S", "T", "ß"};
    EXPECT_EQ(pool, expected);
    EXPECT_EQ(model.getTiles(), "AABEEHNNNRSTß");
}

TEST(TileRackModelTest, CapitalsSortBeforeSmallLettersAndMultiByteLettersComeLast)
{
    TileRackModel model;
    const std::vector<std::string> pool = model.generateLetterPool("zäZaÄ", 13, "en_us");
    // Byte order: capitals, then small letters, then the two-byte letters by their bytes.
    const std::vector<std::string> tail = {"a", "z", "Ä", "ä"};
    ASSERT_EQ(pool.size(), 13u);
    // The fillers are random, but as capitals they sort before the small letters, so the last four
    // places are known. Ä precedes ä because the second byte of its UTF-8 form is smaller.
    EXPECT_EQ(std::vector<std::string>(pool.end() - 4, pool.end()), tail);
}

TEST(TileRackModelTest, FillersComeFromTheLocalesAlphabet)
{
    TileRackModel model;
    std::vector<std::string> alphabet;
    // The expected letters come from the same word list that defines the locale, so the test need
    // not repeat the alphabet. The word's own X is checked along with the fillers.
    WordListModel::loadAlphabetForLocale(alphabet, "de_de");
    const std::vector<std::string> pool = model.generateLetterPool("X", 13, "de_de");
    ASSERT_EQ(pool.size(), 13u);
    for (const std::string& letter : pool) {
        EXPECT_NE(std::find(alphabet.begin(), alphabet.end(), letter), alphabet.end()) << letter;
    }
}

struct UnplayableCase {
    const char* reason;
    std::string word;
};

class UnplayableWordTest : public ::testing::TestWithParam<UnplayableCase> {};

TEST_P(UnplayableWordTest, DealsNoTile)
{
    TileRackModel model;
    // A playable word is dealt first, so the checks below also show that an unplayable one clears
    // the earlier tiles instead of leaving CAT's rack behind.
    model.generateLetterPool("CAT", 13, "en_us");
    EXPECT_FALSE(TileRackModel::isPlayableWord(GetParam().word));
    EXPECT_TRUE(model.generateLetterPool(GetParam().word, 13, "en_us").empty());
    EXPECT_EQ(model.getTiles(), "");
}

// The cases cover both limits: too few or too many letters, counted as letters and not bytes, and
// broken UTF-8, either a continuation byte with no lead or a lead byte with nothing after it.
INSTANTIATE_TEST_SUITE_P(Words, UnplayableWordTest,
                         ::testing::Values(UnplayableCase{"empty", ""},
                                           UnplayableCase{"fourteen letters", "ABCDEFGHIJKLMN"},
                                           UnplayableCase{"fourteen letters with a two-byte one", "ÄBCDEFGHIJKLMN"},
                                           UnplayableCase{"a lone continuation byte", "CA\x80T"},
                                           UnplayableCase{"a cut-short sequence", "CAT\xC3"},
                                           UnplayableCase{"five thousand letters", std::string(5000, 'A')}),
                         [](const ::testing::TestParamInfo<UnplayableCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so the spaces and hyphens of the reason are
                             // replaced. The reasons must stay distinct after this, since names
                             // may not repeat.
                             std::string name = info.param.reason;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !isalnum(c); }, '_');
                             return name;
                         });

TEST(TileRackModelTest, ThirteenTwoByteLettersArePlayable)
{
    // These thirteen letters take 26 bytes, so the limit has to count letters.
    EXPECT_TRUE(TileRackModel::isPlayableWord("ÄÖÜÄÖÜÄÖÜÄÖÜß"));
}

// --- Reveal prices

class RevealPriceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::sharedModel()->addFactory(Model::SLOT_SHOP,
                                         [] { return std::unique_ptr<AbstractModel>(CSMShopModel::create()); });
    }
    // The registry is shared by the whole process, so it is destroyed here to keep the shop from
    // reaching the next test.
    void TearDown() override { Model::destroy(); }
    // The answer must be in place before fetchStarRevealCost is called, because the prices are
    // read from the host then.
    void products(const std::string& json) { host.answer("getShopProducts", {"-1", "100", "false"}, json); }

    RecordingBridge host;
    TileRackModel model;
};

TEST_F(RevealPriceTest, TheNthRevealCostsTheProductOfOrderNOrElseTheLargestOrder)
{
    // Order 2 is listed first to show that the order field decides, not the place in the list. The
    // third reveal and the number 0 match no product, so both take the one with the largest order,
    // at 10.
    products(R"([{"key":"reveal_2","order":2,"acquirePrice":{"soft":0,"hard":10}},
                {"key":"reveal_1","order":1,"acquirePrice":{"soft":0,"hard":5}}])");
    model.fetchStarRevealCost();

    struct {
        int n;
        int price;
        const char* key;
    } const rows[] = {{1, 5, "reveal_1"}, {2, 10, "reveal_2"}, {3, 10, "reveal_2"}, {0, 10, "reveal_2"}};
    for (const auto& row : rows) {
        EXPECT_EQ(model.getStarRevealPrice(row.n), row.price) << row.n;
        EXPECT_EQ(model.getStarRevealKey(row.n), row.key) << row.n;
    }
    EXPECT_EQ(model.getStarRevealPriceForKey("reveal_2"), 10);
    // A key that is not among the fetched products costs 0.
    EXPECT_EQ(model.getStarRevealPriceForKey("ink_red"), 0);
}

TEST_F(RevealPriceTest, ALaterProductOfTheSameOrderReplacesTheEarlierAndPeerNumbersSaturate)
{
    // Both products have order 1, so the later b replaces a. Its price of 1e20 does not fit a
    // 32-bit integer and is held at 2147483647.
    products(R"([{"key":"a","order":1,"acquirePrice":{"hard":5}},{"key":"b","order":1,"acquirePrice":{"hard":1e20}}])");
    model.fetchStarRevealCost();
    EXPECT_EQ(model.getStarRevealKey(1), "b");
    EXPECT_EQ(model.getStarRevealPrice(1), 2147483647);
}

TEST_F(RevealPriceTest, WithoutProductsARevealIsFreeAndHasNoKey)
{
    TileRackModel withoutShop;
    // Destroying the registry removes the shop factory, so the fetch has to cope without a shop
    // model. SetUp is then called by hand to register it again for the answers below.
    Model::destroy();
    withoutShop.fetchStarRevealCost();
    EXPECT_EQ(withoutShop.getStarRevealPrice(1), 0) << "no shop model";
    SetUp();
    // An empty list, an empty text, text that is not JSON and an object in place of a list all end
    // the same way: price 0 and no key.
    for (const char* answer : {"[]", "", "not json", R"({"key":"a"})"}) {
        products(answer);
        model.fetchStarRevealCost();
        EXPECT_EQ(model.getStarRevealPrice(1), 0) << answer;
        EXPECT_EQ(model.getStarRevealKey(1), "") << answer;
    }
}

TEST(TileRackModelRegistryTest, TheRegistrySlotHoldsTheModel)
{
    Model::sharedModel()->addFactory(Model::SLOT_TILE_RACK,
                                     [] { return std::unique_ptr<AbstractModel>(TileRackModel::create()); });
    EXPECT_NE(TileRackModel::shared(), nullptr);
    // Once the registry is destroyed, shared must return null and not a pointer to the model that
    // went with it. This also cleans up, as the test has no fixture.
    Model::destroy();
    EXPECT_EQ(TileRackModel::shared(), nullptr);
}

} // namespace

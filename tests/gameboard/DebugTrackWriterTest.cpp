// The debug tracks read back: the guessing track of a word from the word list, and the match
// model's "test" data in debug builds (a plain text that is not a match in release builds).

#include "gameboard/DebugTrackWriter.h"

#include "model/MatchData.h"
#include "model/Model.h"
#include "records/DrawTrackGenerator.h"
#include "records/GuessingCommand.h"
#include "records/GuessingParser.h"
#include "words/WordListModel.h"

#include "support/RecordingBridge.h"
#include "support/WordDatabaseFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes debug tracks and reads them back through the real parser or the match model. The host
// points the word list at a fixture database, and the shared model gets a factory for each slot
// the code under test asks for. The guess tests check every placement against the rack named in
// the track's own header. The match tests differ by build: debug builds swap the debug slot's
// factory for a stub, release builds expect empty tracks.
class DebugTrackWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.answer("getWordListPath", fixture.path());
        host.answer("serverTimeNow", WordDatabaseFixture::kFixtureServerTime);
        Model* models = Model::sharedModel();
        models->addFactory(Model::SLOT_WORD_LIST, [] { return WordListModel::create(); });
        models->addFactory(Model::SLOT_DEBUG, [] { return DebugModel::create(DebugTrackWriter::writers()); });
        models->addFactory(Model::SLOT_MATCH, [] { return MatchData::create(); });
    }
    // The shared model outlives a test, so it is destroyed here, along with factories that may
    // capture a test's locals.
    void TearDown() override { Model::destroy(); }

    WordDatabaseFixture fixture;
    RecordingBridge host;
};

// Both positions use one numbering: the word's slots come first, then the rack's tiles.
struct Placement {
    int from;
    int to;
    double timeMs;
};

// Plays the parser to its end and keeps only the tile moves, each with the playback clock as it
// stood after the read. One read may yield several commands.
std::vector<Placement> placements(GuessingParser& parser)
{
    std::vector<Placement> found;
    std::vector<std::shared_ptr<GuessingCommand>> out;
    while (parser.getIsPlaying()) {
        // Emptied before each read, so that commands of the previous read are not counted twice.
        out.clear();
        parser.readNextCommand(out);
        for (const auto& command : out) {
            if (command->kind == GuessingCommandType::MOVE_TILES) {
                found.push_back({command->from, command->to, parser.getPlaybackTimeInMS()});
            }
        }
    }
    return found;
}

// Each letter goes from the first unused tile that shows it to its slot, ten seconds apart; the
// letters are code points (ä is one tile).
TEST_F(DebugTrackWriterTest, GuessTrackPlacesTheWordsLettersFromItsRack)
{
    for (int wordId : {12, 13, 20}) {
        SCOPED_TRACE(wordId);
        // Fixes the C library's random sequence per word, so whatever is drawn with rand() repeats
        // from run to run.
        std::srand(static_cast<unsigned>(wordId));
        GuessingParser parser;
        parser.setData(DebugTrackWriter::writeGuessTrack(wordId));
        ASSERT_TRUE(parser.getIsValid());
        const std::string word = parser.getMetaString("word");
        // The header holds the capitalised word, and its letters are compared with the tiles
        // exactly, case included.
        EXPECT_EQ(word, DebugModel::capitalise(Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)->getWordById(wordId, 0).word));
        EXPECT_DOUBLE_EQ(parser.getMetaNumber("wordId"), wordId);

        std::vector<std::string> letters;
        std::vector<std::string> tiles;
        WordListModel::getDiscreteLettersFromUTF8String(letters, word);
        WordListModel::getDiscreteLettersFromUTF8String(tiles, parser.getMetaString("tiles"));
        ASSERT_EQ(tiles.size(), 13u);
        // The order is by UTF-8 bytes, so a letter such as ä comes after the plain ASCII ones.
        EXPECT_TRUE(std::is_sorted(tiles.begin(), tiles.end()));

        const std::vector<Placement> moves = placements(parser);
        ASSERT_EQ(moves.size(), letters.size());
        std::vector<bool> used(tiles.size(), false);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(moves[i].to, static_cast<int>(i));
            // With five letters the slots are 0 to 4 and the tiles start at 5, so a move from 7
            // takes tile 2.
            const int tile = moves[i].from - static_cast<int>(letters.size());
            ASSERT_GE(tile, 0);
            ASSERT_LT(tile, 13);
            EXPECT_EQ(tiles[tile], letters[i]);
            EXPECT_FALSE(used[tile]) << "a tile is placed once";
            for (int earlier = 0; earlier < tile; ++earlier) {
                // An earlier tile with the same letter is allowed only if already used. In a rack
                // starting A, A, B the first A takes tile 0 and the second takes tile 1.
                EXPECT_FALSE(tiles[earlier] == letters[i] && !used[earlier]) << "the first unused tile of the letter";
            }
            used[tile] = true;
            EXPECT_DOUBLE_EQ(moves[i].timeMs, 10000.0 * static_cast<double>(i + 1));
        }
    }
}

// An empty vector signals a word that cannot be found, and id 0 is treated the same way.
TEST_F(DebugTrackWriterTest, UnknownWordGivesNoTrack)
{
    EXPECT_TRUE(DebugTrackWriter::writeGuessTrack(999).empty());
    EXPECT_TRUE(DebugTrackWriter::writeGuessTrack(0).empty());
}

#ifdef QUILL_DEBUG_ROUTES
TEST_F(DebugTrackWriterTest, MatchTestDataIsTheDebugModelsTracks)
{
    int askedFor = 0;
    // Replaces the factory from SetUp and must run before the match is fetched and asks for debug
    // data.
    Model::sharedModel()->addFactory(Model::SLOT_DEBUG, [&askedFor] {
        return DebugModel::create({&DrawTrackGenerator::getDrawTrackVector, [&askedFor](int wordId) {
                                       askedFor = wordId;
                                       // Two recognisable bytes stand in for a guess track, so the
                                       // comparison below proves where the match got its data.
                                       return std::vector<unsigned char>{7, 7};
                                   }});
    });
    MatchData* match = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
    match->processMatchJSON("test");
    EXPECT_EQ(match->theirDrawingTrack, DrawTrackGenerator::getDrawTrackVector());
    EXPECT_EQ(match->myDrawingTrack, match->theirDrawingTrack);
    EXPECT_EQ(match->theirGuessTrack, (std::vector<unsigned char>{7, 7}));
    EXPECT_EQ(askedFor, MatchData::kTestWordId);
    EXPECT_TRUE(host.callsOf("getCurrentUserId").empty()) << "no match is read";
}
#else
TEST_F(DebugTrackWriterTest, ReleaseBuildsReadTestAsAnEmptyMatch)
{
    MatchData* match = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
    // Here "test" gets no special treatment: it is not valid JSON, and the match is left without
    // tracks.
    match->processMatchJSON("test");
    EXPECT_TRUE(match->theirDrawingTrack.empty());
    EXPECT_TRUE(match->myDrawingTrack.empty());
    EXPECT_TRUE(match->theirGuessTrack.empty());
}
#endif

} // namespace

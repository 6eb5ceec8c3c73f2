/*
 * Builds a synthetic guessing track that solves the given word, for the debug model. The word and
 * its shuffled letters are recorded as metadata first, then time is advanced and one tile move
 * recorded per letter, and the finished recording is returned in its submit form.
 */
#include "gameboard/DebugTrackWriter.h"

#include "model/Model.h"
#include "records/DrawTrackGenerator.h"
#include "records/GuessingCommand.h"
#include "records/GuessingRecorder.h"
#include "words/WordListModel.h"

#include <string>

namespace {

constexpr float kSecondsPerLetter = 10.0f;
constexpr float kSecondsAtEnd = 1.0f;

} // namespace

std::vector<unsigned char> DebugTrackWriter::writeGuessTrack(int wordId)
{
    const WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST);
    if (!words) {
        return {};
    }
    const WordListItem item = words->getWordById(wordId, 0);
    if (!item.loaded || item.word.empty()) {
        return {};
    }
    const std::string word = DebugModel::capitalise(item.word);
    const std::string tiles = DebugModel::getRandomLetters(word);

    GuessingRecorder recorder;
    recorder.startRecording(1.0f);
    recorder.recordMetaData("word", word);
    recorder.recordMetaData("wordId", static_cast<double>(wordId));
    recorder.recordMetaData("tiles", tiles);

    std::vector<std::string> letters;
    std::vector<std::string> rack;
    WordListModel::getDiscreteLettersFromUTF8String(letters, word);
    WordListModel::getDiscreteLettersFromUTF8String(rack, tiles);
    const int length = static_cast<int>(letters.size());
    // Time passes for a letter even when no rack tile matches it, but then no move is recorded. A
    // five-letter word gives 5 * 10 + 1 = 51 seconds.
    for (int position = 0; position < length; ++position) {
        recorder.update(kSecondsPerLetter);
        for (std::size_t tile = 0; tile < rack.size(); ++tile) {
            if (rack[tile] == letters[position]) {
                GuessingCommand move(GuessingCommandType::MOVE_TILES);
                // Positions count the answer slots first and the rack after them: with five
                // letters, rack tile 3 is position 8.
                move.from = static_cast<int>(tile) + length;
                move.to = position;
                recorder.recordCommand(&move);
                // Blanks the used tile so that a repeated letter takes another one.
                rack[tile] = " ";
                break;
            }
        }
    }
    recorder.update(kSecondsAtEnd);
    recorder.stopRecording();
    return recorder.getGuessForSubmit();
}

DebugModel::TrackWriters DebugTrackWriter::writers()
{
    return {&DrawTrackGenerator::getDrawTrackVector, &DebugTrackWriter::writeGuessTrack};
}

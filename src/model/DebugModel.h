// model/DebugModel.h
#pragma once

// Test tracks for the debug panel and for the match model's test data: the fixed test drawing
// and a guessing track that places a word's letters one by one from a rack of 13.
//
// The tracks are written by the records layer from words of the word list, both above the
// models, so whoever registers the model hands in the writers; without them a track is empty.
// Letters are code points, never bytes: a rack holds 13 letters of any script, a longer word
// fills it with its first 13 letters, and the rack is sorted by code point.

#include "model/AbstractModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DebugModel : public AbstractModel {
public:
    static constexpr int kRackSize = 13;

    struct TrackWriters {
        std::function<std::vector<unsigned char>()> drawTrack;
        std::function<std::vector<unsigned char>(int wordId)> guessTrack;
    };

    static std::unique_ptr<DebugModel> create(TrackWriters writers = {});

    std::vector<unsigned char> generateDrawTrack() const;
    std::vector<unsigned char> generateGuessTrack(int wordId) const;

    // The word's letters, then random capitals from A to Y (the C library's rand()) up to 13.
    static void populateGuessingLetters(std::vector<std::string>& letters, const std::string& word);
    // The 13 letters of populateGuessingLetters, sorted, as one string.
    static std::string getRandomLetters(const std::string& word);
    // The word with its Latin letters in capitals; other letters as they are.
    static std::string capitalise(const std::string& word);

private:
    TrackWriters writers;
};

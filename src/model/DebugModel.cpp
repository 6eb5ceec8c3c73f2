/*
 * Supplies test tracks and letter racks. The track methods forward to the writers handed to
 * create, while the letter helpers are static and rest on lettersOf, which splits a word into code
 * points. That lets the others cut, fill and sort whole letters without splitting a multi-byte
 * one.
 */
#include "model/DebugModel.h"

#include <utf8.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

std::vector<std::string> lettersOf(const std::string& word)
{
    std::string valid;
    // Malformed bytes must be replaced first: unchecked::next relies on the lead byte and could
    // step past the end of a truncated sequence.
    utf8::replace_invalid(word.begin(), word.end(), std::back_inserter(valid));
    std::vector<std::string> letters;
    for (auto it = valid.begin(); it != valid.end();) {
        const auto start = it;
        utf8::unchecked::next(it);
        letters.emplace_back(start, it);
    }
    return letters;
}

} // namespace

std::unique_ptr<DebugModel> DebugModel::create(TrackWriters writers)
{
    auto model = std::make_unique<DebugModel>();
    model->writers = std::move(writers);
    return model;
}

std::vector<unsigned char> DebugModel::generateDrawTrack() const
{
    // Calling an empty std::function throws, hence the test before the call.
    return writers.drawTrack ? writers.drawTrack() : std::vector<unsigned char>();
}

std::vector<unsigned char> DebugModel::generateGuessTrack(int wordId) const
{
    return writers.guessTrack ? writers.guessTrack(wordId) : std::vector<unsigned char>();
}

void DebugModel::populateGuessingLetters(std::vector<std::string>& letters, const std::string& word)
{
    // Discards whatever the caller's vector held before.
    letters = lettersOf(word);
    if (letters.size() > static_cast<std::size_t>(kRackSize)) {
        letters.resize(kRackSize);
    }
    while (letters.size() < static_cast<std::size_t>(kRackSize)) {
        // The remainder is 0 to 24, and 'A' + 24 is 'Y'. A word of 5 letters gets 8 of these.
        letters.emplace_back(1, static_cast<char>('A' + std::rand() % 25));
    }
}

std::string DebugModel::getRandomLetters(const std::string& word)
{
    std::vector<std::string> letters;
    populateGuessingLetters(letters, word);
    // UTF-8 compared byte by byte orders by code point.
    std::sort(letters.begin(), letters.end());
    std::string joined;
    for (const std::string& letter : letters) {
        joined += letter;
    }
    return joined;
}

std::string DebugModel::capitalise(const std::string& word)
{
    std::string upper;
    for (const std::string& letter : lettersOf(word)) {
        // The size test keeps multi-byte letters out of the arithmetic, which maps 'c' to 'C' by
        // its distance from 'a'.
        upper += letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z' ? std::string(1, static_cast<char>(letter[0] - 'a' + 'A')) : letter;
    }
    return upper;
}

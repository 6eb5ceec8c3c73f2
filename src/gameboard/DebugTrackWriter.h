// gameboard/DebugTrackWriter.h
#pragma once

// Writes the debug model's test tracks: the test drawing of DrawTrackGenerator and, for a word
// of the word list, a guessing track that moves the word's letters from a rack of 13 into their
// slots, ten seconds apart. A word id the word list does not know gives an empty track.

#include "model/DebugModel.h"

#include <vector>

class DebugTrackWriter {
public:
    static std::vector<unsigned char> writeGuessTrack(int wordId);
    // The writers the debug model is created with.
    static DebugModel::TrackWriters writers();
};

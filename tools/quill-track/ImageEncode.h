// quill-track/ImageEncode.h
#pragma once

// `quill-track encode --from-image PICTURE.png`: a drawing track made from a picture through the
// game's own image filter, as the free drawing makes one from a picked picture: the picture read
// small (at most 50 × 50 pixels, proportions kept) and turned into dabs on the 320 × 346 canvas.
// The dabs' directions come from the C library generator seeded with `seed`, so one picture and
// one seed always make the same track.

#include <string>
#include <vector>

class ImageEncode {
public:
    static constexpr long kDefaultSeed = 1;

    // False with `error` saying why ("NAME: reason").
    static bool encode(const std::string& picture, long seed, std::vector<unsigned char>& track, std::string& error);
    // The seed given as text: a whole number from 0 to 2^31 - 1. False when it is not one.
    static bool parseSeed(const std::string& text, long& seed);
};

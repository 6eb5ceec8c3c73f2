// drawing/support/Picture.h
#pragma once

// RGBA pictures as the surfaces read them back (bottom row first), compared byte for byte. On a
// mismatch `expectSamePicture` writes the two pictures and a diff (red where they differ) as PNG
// files into the build tree, named after the test, and reports where they differ.

#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The pixel at (x, y) with y measured from the top, as surface coordinates are.
    const unsigned char* at(int x, int yFromTop) const
    {
        return &rgba[(static_cast<std::size_t>(height - 1 - yFromTop) * width + x) * 4];
    }
};

// True when equal; otherwise adds a test failure and writes `<name>-actual.png`,
// `<name>-expected.png` and `<name>-diff.png`.
bool expectSamePicture(const Picture& actual, const Picture& expected, const std::string& name);
void writePicturePng(const Picture& picture, const std::string& path);

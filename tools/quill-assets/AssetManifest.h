// tools/quill-assets/AssetManifest.h
#pragma once

// The placeholder-art manifest: atlas families and, for each, the frames to draw with their
// size in points and how they look. Reading stops at the first bad line with its number, so a
// typo never yields a half-drawn atlas.

#include <cstdint>
#include <string>
#include <vector>

struct RGBA {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

enum class FrameShape { Fill, Bar, Round, Circle, Gradient, Pattern, Glyph };

struct FrameSpec {
    std::string name; // without the family prefix
    double width = 0; // points
    double height = 0;
    FrameShape shape = FrameShape::Fill;
    RGBA fill;
    RGBA line;
    RGBA ink;
    std::string text; // UTF-8 legend; empty for none
};

struct AtlasFamily {
    std::string name;
    int largestScreenParts = 1; // files of the "-ipadhd" density
    std::vector<FrameSpec> frames;
};

struct AssetManifest {
    std::vector<AtlasFamily> families;

    // False with `error` set ("line N: ...") when the text is not a valid manifest.
    bool parse(const std::string& text, std::string& error);
};

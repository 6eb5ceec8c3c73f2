/*
 * Parses a line-based text into atlas families, each with its list of frames. An atlas line opens
 * a family, and the frame lines after it go into that latest family, so order matters. Each frame
 * line is read word by word through a string stream, with small helpers checking colours, shapes,
 * sizes and the closing legend. The first bad line ends the parse with its number in the error and
 * no families kept.
 */
#include "AssetManifest.h"

#include <cstdlib>
#include <sstream>

namespace {

bool parseColour(const std::string& word, RGBA& out)
{
    // A dash stands for a default-constructed RGBA.
    if (word == "-") {
        out = RGBA();
        return true;
    }
    if (word.size() != 7 && word.size() != 9) {
        return false;
    }
    if (word[0] != '#') {
        return false;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(word.c_str() + 1, &end, 16);
    if (*end != '\0') {
        return false;
    }
    // Six digits get an opaque alpha byte appended: "#112233" is read as 0x112233 and becomes
    // 0x112233ff, so the shifts below give 0x11, 0x22, 0x33 and 0xff. Eight digits already hold
    // the alpha.
    const unsigned long rgba = word.size() == 7 ? (value << 8) | 0xff : value;
    out.r = std::uint8_t(rgba >> 24);
    out.g = std::uint8_t(rgba >> 16);
    out.b = std::uint8_t(rgba >> 8);
    out.a = std::uint8_t(rgba);
    return true;
}

bool parseShape(const std::string& word, FrameShape& out)
{
    static const struct {
        const char* name;
        FrameShape shape;
    } shapes[] = {{"fill", FrameShape::Fill},         {"bar", FrameShape::Bar},
                  {"round", FrameShape::Round},       {"circle", FrameShape::Circle},
                  {"gradient", FrameShape::Gradient}, {"pattern", FrameShape::Pattern},
                  {"glyph", FrameShape::Glyph}};
    for (const auto& s : shapes) {
        if (word == s.name) {
            out = s.shape;
            return true;
        }
    }
    return false;
}

bool parseSize(const std::string& word, double& out)
{
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The end check refuses trailing text, as in "12px". The range check also refuses infinity and
    // NaN, which strtod can return, since NaN fails every comparison.
    return !word.empty() && *end == '\0' && out > 0 && out <= 2048;
}

// The quoted legend at the end of a frame line, if any.
bool parseLegend(std::istringstream& in, std::string& text)
{
    std::string rest;
    std::getline(in, rest);
    const std::size_t open = rest.find('"');
    if (open == std::string::npos) {
        // Without a quote only blanks may remain; text is then left as it was, and a missing
        // legend is no error here.
        return rest.find_first_not_of(" \t") == std::string::npos;
    }
    // Searching from the end lets a legend contain quotes itself: "a"b" yields a"b. A single quote
    // makes both positions equal and is refused.
    const std::size_t close = rest.rfind('"');
    if (close == open || rest.find_first_not_of(" \t", close + 1) != std::string::npos) {
        return false;
    }
    text = rest.substr(open + 1, close - open - 1);
    return !text.empty();
}

} // namespace

bool AssetManifest::parse(const std::string& text, std::string& error)
{
    families.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Returns false so that callers can write return fail(...). It captures number by reference
    // and so reports the line being read at that moment.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        families.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string first;
        // Blank and # lines are skipped after being counted, so error messages match the line
        // numbers of the text.
        if (!(in >> first) || first[0] == '#') {
            continue;
        }
        if (first == "atlas") {
            AtlasFamily family;
            if (!(in >> family.name)) {
                return fail("an atlas line names one family");
            }
            std::string parts;
            if (in >> parts) {
                char* end = nullptr;
                const long n = std::strtol(parts.c_str(), &end, 10);
                // The last test tries to read one more word, so anything after the count is an
                // error. Overwriting first is harmless, as its value is no longer needed on this
                // line.
                if (*end != '\0' || n < 1 || n > 16 || (in >> first)) {
                    return fail("an atlas is split into 1 to 16 files");
                }
                family.largestScreenParts = int(n);
            }
            families.push_back(family);
            continue;
        }
        if (families.empty()) {
            return fail("a frame before any atlas line");
        }
        FrameSpec frame;
        frame.name = first;
        std::string width, height, shape, fill, stroke;
        if (!(in >> width >> height >> shape >> fill >> stroke)) {
            return fail("a frame needs a name, width, height, shape, fill and line colour");
        }
        if (!parseSize(width, frame.width) || !parseSize(height, frame.height)) {
            return fail("sizes are points above 0 and at most 2048");
        }
        if (!parseShape(shape, frame.shape)) {
            return fail("unknown shape \"" + shape + "\"");
        }
        if (!parseColour(fill, frame.fill) || !parseColour(stroke, frame.line)) {
            return fail("colours are #rrggbb, #rrggbbaa or -");
        }
        std::string ink;
        // The legend colour is optional, so the position is kept before trying it. A word that
        // opens with a quote belongs to the legend, perhaps only its first part as in "Play now",
        // and must be read again from here.
        const std::streampos beforeInk = in.tellg();
        if ((in >> ink) && ink[0] != '"') {
            if (!parseColour(ink, frame.ink)) {
                return fail("bad legend colour \"" + ink + "\"");
            }
        } else {
            // When no word was left, the failed read blocks seekg until the state is cleared.
            in.clear();
            in.seekg(beforeInk);
        }
        if (!parseLegend(in, frame.text)) {
            return fail("the legend is one quoted, non-empty text at the end of the line");
        }
        // parseLegend accepts a missing legend for every shape, so the glyph's need for one is
        // enforced here.
        if (frame.shape == FrameShape::Glyph && frame.text.empty()) {
            return fail("a glyph frame needs its legend");
        }
        // Names must be unique only within the current family; another atlas may use the same
        // frame name.
        for (const FrameSpec& other : families.back().frames) {
            if (other.name == frame.name) {
                return fail("frame \"" + frame.name + "\" twice in one family");
            }
        }
        families.back().frames.push_back(frame);
    }
    return true;
}

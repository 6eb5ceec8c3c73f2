// quill-assets: draws the placeholder art of the game's atlases from a manifest, packs each
// family into a texture with its property list for every screen density, and exits non-zero
// on any fault so a build never ships a partial set.

#include "AssetManifest.h"
#include "AtlasWriter.h"
#include "FramePainter.h"
#include "ToolFile.h"
#include "ToolVersion.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Pixels per point of each density, matching the layout scale of the windows that pick it.
struct Density {
    // Ends the atlas's base name, after a hyphen.
    const char* suffix;
    double scale;
    // Marks the density at which a family may be split into several files; the others get one
    // file.
    bool largest;
};

const Density kDensities[] = {
    {"mdpi", 1.0, false},
    {"hd", 2.0, false},
    {"xhdpi", 3.375, false},
    {"ipadhd", 4.0, true},
};

const char* const kHelp =
    "usage: quill-assets --manifest FILE --font FILE --out DIR\n"
    "\n"
    "Draws every frame the manifest lists and writes, for each atlas family and each\n"
    "density (mdpi, hd, xhdpi, ipadhd), FAMILY-DENSITY.png and FAMILY-DENSITY.plist into DIR.\n"
    "A family split into N files on the largest screens is written there as FAMILY1-ipadhd\n"
    "to FAMILYN-ipadhd.\n"
    "\n"
    "  --manifest FILE  the frame manifest (see assets/atlases.manifest; - for standard input)\n"
    "  --font FILE      the TrueType font for legends\n"
    "  --out DIR        an existing directory for the atlases\n"
    "  --help           this text\n"
    "  --version        the build's version and fingerprints of its shared settings\n"
    "\n"
    "Exit codes: 0 written; 1 a manifest, font or drawing fault; 2 bad arguments.\n";

// No manifest is anywhere near this.
constexpr std::size_t kMaxManifest = 16u * 1024u * 1024u;

// Deals frames to `parts` groups, largest first onto the group with the least area, keeping
// the manifest's order inside each group.
std::vector<std::vector<std::size_t>> split(const std::vector<AtlasEntry>& entries, int parts)
{
    // Holds indices into entries, so pictures are not copied while they are sorted and dealt.
    std::vector<std::size_t> bySize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bySize[i] = i;
    }
    auto area = [&](std::size_t i) { return long(entries[i].picture.width) * entries[i].picture.height; };
    // The stable sort keeps equal areas in manifest order, so the same manifest gives the same
    // groups.
    std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
    auto groups = std::vector<std::vector<std::size_t>>(std::size_t(parts));
    auto load = std::vector<long>(std::size_t(parts), 0);
    for (std::size_t i : bySize) {
        // Ties go to the lowest group. Areas 100, 60, 50 and 10 in two parts put 100 in the first
        // group, 60 and 50 in the second, and 10 back in the first, for 110 each. This needs parts
        // to be at least one.
        const std::size_t g = std::size_t(std::min_element(load.begin(), load.end()) - load.begin());
        groups[g].push_back(i);
        load[g] += area(i);
    }
    for (auto& g : groups) {
        // Indices follow the manifest, so sorting them undoes the order by size.
        std::sort(g.begin(), g.end());
    }
    return groups;
}

// Paints the whole family before writing, so a drawing fault leaves no file of this family at this
// density. Pictures are painted anew for each density instead of being resized, which keeps lines
// and legends sharp.
bool writeFamily(const AtlasFamily& family, const Density& density, FramePainter& painter,
                 const std::string& outDir, std::string& error)
{
    std::vector<AtlasEntry> entries;
    for (const FrameSpec& frame : family.frames) {
        AtlasEntry entry;
        entry.frameName = family.name + "/" + frame.name;
        if (!painter.paint(frame, density.scale, entry.picture, error)) {
            return false;
        }
        entries.push_back(std::move(entry));
    }
    const int parts = density.largest ? family.largestScreenParts : 1;
    // A family in one part keeps its plain name, without a number.
    if (parts == 1) {
        return AtlasWriter::write(outDir, family.name + "-" + density.suffix, entries, error);
    }
    const auto groups = split(entries, parts);
    // With more parts than frames some groups stay empty, yet they are still written, so the
    // number of files always matches the manifest.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<AtlasEntry> part;
        for (std::size_t i : groups[g]) {
            part.push_back(entries[i]);
        }
        // Numbers start at one: a family named icons in two parts gives icons1-ipadhd and
        // icons2-ipadhd.
        const std::string base = family.name + std::to_string(g + 1) + "-" + density.suffix;
        if (!AtlasWriter::write(outDir, base, part, error)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Checks the arguments first, then loads the manifest and the font, and only then starts writing
// atlases. Argument faults return 2 and later faults return 1, with the message on standard error.
int main(int argc, char** argv)
{
    std::string manifestPath, fontPath, outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help and version answer as soon as they are met, so options after them are not examined.
        if (arg == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::fputs(ToolVersion::text("quill-assets").c_str(), stdout);
            return 0;
        }
        // The remaining options take a value, so this check guards the argv[++i] reads below.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "quill-assets: %s needs a value\n%s", arg.c_str(), kHelp);
            return 2;
        }
        if (arg == "--manifest") {
            manifestPath = argv[++i];
        } else if (arg == "--font") {
            fontPath = argv[++i];
        } else if (arg == "--out") {
            outDir = argv[++i];
        } else {
            std::fprintf(stderr, "quill-assets: unknown option %s\n%s", arg.c_str(), kHelp);
            return 2;
        }
    }
    // An empty value counts as a missing option.
    if (manifestPath.empty() || fontPath.empty() || outDir.empty()) {
        std::fputs(kHelp, stderr);
        return 2;
    }

    std::string text, error;
    // The size limit is passed to the reader, so it applies before any parsing.
    if (!ToolFile::readText(manifestPath, kMaxManifest, text, error)) {
        std::fprintf(stderr, "quill-assets: %s\n", error.c_str());
        return 1;
    }
    AssetManifest manifest;
    if (!manifest.parse(text, error)) {
        std::fprintf(stderr, "quill-assets: %s: %s\n", manifestPath.c_str(), error.c_str());
        return 1;
    }
    // One painter serves all families and densities, so the font is opened once.
    FramePainter painter;
    if (!painter.loadFont(fontPath, error)) {
        std::fprintf(stderr, "quill-assets: %s\n", error.c_str());
        return 1;
    }
    // The first fault ends the run. Atlases finished before it stay in the directory, so the exit
    // code is what tells a full set from a partial one.
    for (const AtlasFamily& family : manifest.families) {
        for (const Density& density : kDensities) {
            if (!writeFamily(family, density, painter, outDir, error)) {
                std::fprintf(stderr, "quill-assets: %s\n", error.c_str());
                return 1;
            }
        }
    }
    return 0;
}

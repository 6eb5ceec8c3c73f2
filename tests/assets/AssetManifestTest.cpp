/*
 * Checks the two steps that lead to an atlas: AssetManifest turns text into families of frames,
 * and AtlasPacker places their pictures in a texture. The shipped manifest is tested for the
 * frames the shell needs, and small inline texts test the syntax and the error messages. The
 * packer has no fixed expected layout; random sizes are packed and each result is checked against
 * the rules a layout must keep.
 */
#include "AssetManifest.h"
#include "AtlasPacker.h"
#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

std::string shippedManifest()
{
    return readTextFile(std::string(QUILL_SOURCE_DIR) + "/assets/atlases.manifest");
}

TEST(AssetManifestTest, ShippedManifestHasEveryFrameTheShellReads)
{
    AssetManifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.parse(shippedManifest(), error)) << error;
    std::set<std::string> frames;
    for (const AtlasFamily& family : manifest.families) {
        for (const FrameSpec& frame : family.frames) {
            // The family is part of the key, so a frame that moved to another atlas counts as
            // missing.
            frames.insert(family.name + "/" + frame.name);
        }
    }
    for (const char* name : {"LoadingAtlas/GameLoadingImage.png", "BGAtlas/pattern_swatch.png",
                             "BGAtlas/BG-gradient-stretcher.png", "UIAtlas/NavBar-Bg.png", "UIAtlas/NavInfoBar-Bg.png",
                             "UIAtlas/PurchaseButtonOverlay-Green-Normal.png", "UIAtlas/ChooseWord-Bg-Top.png",
                             "UIAtlas/DrawingTool-Bg.png", "UIAtlas/ChooseWordCategory-Bg.png",
                             "UIAtlas/ChooseWord-Bg-Bottom.png", "UIAtlas/Button-Pink-Normal.png",
                             "UIAtlas/StatusBox-Bg.png", "UIAtlas/Profile-Default-4.png"}) {
        EXPECT_EQ(frames.count(name), 1u) << name;
    }
    ASSERT_EQ(manifest.families.size(), 3u);
    // Families keep the order of the file, so moving an atlas line in the manifest changes what
    // index 2 finds.
    EXPECT_EQ(manifest.families[2].name, "UIAtlas");
    EXPECT_EQ(manifest.families[2].largestScreenParts, 4);
}

TEST(AssetManifestTest, ReadsColoursShapesAndLegends)
{
    AssetManifest manifest;
    std::string error;
    // The number after the family name is its largestScreenParts, the comment line is skipped, and
    // the legend is colour and quoted text at the end of a frame line.
    ASSERT_TRUE(manifest.parse("# comment\natlas A 2\n"
                               "one.png 10 20.5 round #102030 #40506070 #ffffff \"✓ ok\"\n"
                               "two.png 1 1 glyph - - #000000 \"x\"\n",
                               error))
        << error;
    ASSERT_EQ(manifest.families.size(), 1u);
    EXPECT_EQ(manifest.families[0].largestScreenParts, 2);
    const FrameSpec& one = manifest.families[0].frames[0];
    EXPECT_EQ(one.shape, FrameShape::Round);
    EXPECT_DOUBLE_EQ(one.height, 20.5);
    // Six digits are red, green and blue with full alpha, so #102030 has g 0x20 and a 0xff. Eight
    // digits end in the alpha, so #40506070 has a 0x70.
    EXPECT_EQ(one.fill.g, 0x20);
    EXPECT_EQ(one.fill.a, 0xff);
    EXPECT_EQ(one.line.a, 0x70);
    EXPECT_EQ(one.text, "✓ ok");
    EXPECT_EQ(manifest.families[0].frames[1].fill.a, 0) << "\"-\" is no colour";
}

TEST(AssetManifestTest, RefusesBadLinesWithTheirNumber)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"a.png 1 1 fill #000000 #000000\n", "line 1: a frame before any atlas line"},
        {"atlas A\na.png 1 fill #000000 #000000\n", "line 2: a frame needs"},
        {"atlas A\na.png 0 1 fill #000000 #000000\n", "line 2: sizes are"},
        {"atlas A\na.png 1 4000 fill #000000 #000000\n", "line 2: sizes are"},
        {"atlas A\na.png 1 1 star #000000 #000000\n", "line 2: unknown shape"},
        {"atlas A\na.png 1 1 fill #00000 #000000\n", "line 2: colours are"},
        {"atlas A\na.png 1 1 fill #00000g #000000\n", "line 2: colours are"},
        {"atlas A\na.png 1 1 fill #000000 #000000 \"open\n", "line 2: the legend"},
        {"atlas A\na.png 1 1 fill #000000 #000000 #fff \"x\"\n", "line 2: bad legend colour"},
        {"atlas A\na.png 1 1 glyph - - #000000\n", "line 2: a glyph frame needs its legend"},
        {"atlas A\na.png 1 1 fill - -\na.png 1 1 fill - -\n", "line 3: frame \"a.png\" twice"},
        {"atlas A 0\n", "line 1: an atlas is split"},
        {"atlas\n", "line 1: an atlas line names one family"},
    };
    for (const auto& c : cases) {
        AssetManifest manifest;
        std::string error;
        EXPECT_FALSE(manifest.parse(c.text, error)) << c.text;
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with the given text; the rest of its wording is free to change.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
        // Holds also when valid lines came before the bad one: a failed parse must not leave the
        // families it had already read.
        EXPECT_TRUE(manifest.families.empty()) << "nothing half-read";
    }
}

TEST(AtlasPackerTest, PlacesEveryPictureInsideAPowerOfTwoTextureWithoutOverlap)
{
    // The fixed seed gives the same sizes on each run, so a failure named by its round can be
    // repeated. The numbers are taken with % and not with a library distribution, whose results
    // may differ between standard libraries.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<PackedRect> sizes;
        const int count = 1 + int(random() % 60);
        for (int i = 0; i < count; ++i) {
            // Widths run from 1 to 300 and heights from 1 to 120, and count from 1 to 60, so the
            // rounds mix single pictures with crowded sheets.
            sizes.push_back(PackedRect{0, 0, 1 + int(random() % 300), 1 + int(random() % 120)});
        }
        const AtlasLayout layout = AtlasPacker::pack(sizes);
        ASSERT_EQ(layout.rects.size(), sizes.size());
        // A power of two has a single bit set, so n & (n - 1) clears it: 256 & 255 is 0, while 300
        // & 299 is 296. Zero would pass as well, but the bounds below need room for at least one
        // picture.
        EXPECT_EQ(layout.width & (layout.width - 1), 0);
        EXPECT_EQ(layout.height & (layout.height - 1), 0);
        const int gap = AtlasPacker::kGap;
        for (std::size_t i = 0; i < layout.rects.size(); ++i) {
            const PackedRect& a = layout.rects[i];
            // Rectangles come back in the order of the input and unrotated, so callers can match
            // them to their pictures by index.
            EXPECT_EQ(a.width, sizes[i].width);
            EXPECT_EQ(a.height, sizes[i].height);
            EXPECT_GE(a.x, gap);
            EXPECT_GE(a.y, gap);
            EXPECT_LE(a.x + a.width + gap, layout.width);
            EXPECT_LE(a.y + a.height + gap, layout.height);
            for (std::size_t j = i + 1; j < layout.rects.size(); ++j) {
                const PackedRect& b = layout.rects[j];
                // Two pictures are apart if a full gap separates them on at least one axis. With a
                // gap of 2, a picture at x 2 and 10 wide needs its right neighbour to start at 14
                // or later.
                const bool apart = a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x ||
                                   a.y + a.height + gap <= b.y || b.y + b.height + gap <= a.y;
                // Stops at the first overlap, since one misplaced picture could otherwise report a
                // failure for many pairs.
                ASSERT_TRUE(apart) << "pictures " << i << " and " << j << " in round " << round;
            }
        }
    }
}

} // namespace

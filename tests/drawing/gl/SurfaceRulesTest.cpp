/*
 * Draws through the public surface interface and checks the canvas pixels read back, running each
 * parameterised test once for the fetch surface and once for the CPU one. A test makes a surface,
 * queues strokes, shapes, clears or saves, then steps updates so that the queue reaches the canvas
 * before it samples. Expected values are mostly exact bytes or exact coverage ratios, so sample
 * points are chosen well inside or well outside the ink. Several tests leave out the frames on
 * purpose, to show that a call such as restoring a snapshot or saving to a file deals with queued
 * work itself.
 */
#include "gl/SurfaceFixture.h"

#include "drawing/PXTexture.h"

#include <array>

namespace {

using Pixel = std::array<unsigned char, 4>;

Pixel pixel(const Picture& p, int x, int y)
{
    const unsigned char* c = p.at(x, y);
    return {c[0], c[1], c[2], c[3]};
}

// Steps the surface by sixtieths of a second. Drawing calls are queued, so a test that reads the
// canvas too early could miss them; the default of six updates leaves room for the small queues
// used here.
void frames(GLDrawingSurface& s, int count = 6)
{
    for (int i = 0; i < count; ++i) {
        s.update(1.0f / 60.0f);
    }
}

// A highlighter stroke through (40, 40) twice, then a flush.
void crossingHighlighter(IDrawingSurface& s)
{
    s.setToolColor(0x1060E0);
    s.setToolSize(10.0f);
    s.highlighterModeEnabled(true);
    s.moveTo(10, 40);
    s.lineTo(70, 40);
    s.lineTo(70, 10);
    s.lineTo(40, 10);
    s.lineTo(40, 70);
    s.flush();
}

enum class Kind { Fetch, Cpu };

} // namespace

class SurfaceRulesTest : public SurfaceTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Hands both kinds back as the common base so that one test body serves them. A surface that
    // could not be made comes back as a null pointer, which is why callers assert on the result
    // before they use it.
    engine::RefPtr<GLDrawingSurface> make(engine::Size size = {96, 80})
    {
        if (GetParam() == Kind::Fetch) {
            return engine::RefPtr<GLDrawingSurface>(makeFetchSurface(size).get());
        }
        return engine::RefPtr<GLDrawingSurface>(makeCpuSurface(size).get());
    }
};

INSTANTIATE_TEST_SUITE_P(BothSurfaces, SurfaceRulesTest, ::testing::Values(Kind::Fetch, Kind::Cpu),
                         [](const auto& info) { return info.param == Kind::Fetch ? "Fetch" : "Cpu"; });

TEST_P(SurfaceRulesTest, TranslucentStrokeIsNotDarkerWhereItCrossesItself)
{
    auto s = make();
    ASSERT_TRUE(s);
    crossingHighlighter(*s);
    frames(*s);
    const Picture canvas = canvasOf(*s);
    // At x = 25 only the first segment covers the row: the vertical one at x = 40 is 10 wide and
    // starts at x = 35. This pixel is therefore the single-layer colour that the others must
    // equal.
    const Pixel once = pixel(canvas, 25, 40);
    EXPECT_NE(once, (Pixel{255, 255, 255, 255})) << "the stroke is drawn";
    EXPECT_EQ(pixel(canvas, 40, 40), once) << "crossing";
    EXPECT_EQ(pixel(canvas, 70, 25), once) << "corner";
    // A quarter of the ink over white.
    EXPECT_NEAR(once[0], 255 - (255 - 0x10) * 0.25, 2);
    // Red 0x10 gives 255 - 239 * 0.25 = 195.25 and blue 0xE0 gives 255 - 31 * 0.25 = 247.25; the
    // tolerance of 2 absorbs rounding to bytes.
    EXPECT_NEAR(once[2], 255 - (255 - 0xE0) * 0.25, 2);
}

TEST_P(SurfaceRulesTest, OpaqueStrokeInteriorIsTheInk)
{
    auto s = make();
    ASSERT_TRUE(s);
    s->setToolColor(0x336699);
    s->setToolSize(8.0f);
    s->drawCircle(20, 20);
    s->moveTo(20, 20);
    s->lineTo(80, 60);
    s->lineTo(20, 60);
    s->flush();
    frames(*s);
    const Picture canvas = canvasOf(*s);
    // The samples are the dot's centre, the midpoints of the two segments and a point just inside
    // their shared corner at (80, 60). All lie deeper than any softened edge of an 8-point stroke,
    // so exact equality is fair.
    for (const auto& at : {std::array<int, 2>{20, 20}, {50, 40}, {50, 60}, {79, 59}}) {
        EXPECT_EQ(pixel(canvas, at[0], at[1]), (Pixel{0x33, 0x66, 0x99, 255})) << at[0] << "," << at[1];
    }
    EXPECT_EQ(pixel(canvas, 5, 75), (Pixel{255, 255, 255, 255}));
}

TEST_P(SurfaceRulesTest, ClearDiscardsStrokesQueuedBeforeItInTheSameFrame)
{
    auto s = make();
    ASSERT_TRUE(s);
    s->setToolColor(0x000000);
    s->setToolSize(6.0f);
    s->moveTo(10, 10);
    s->lineTo(80, 70);
    s->clear(0x00FF00);
    s->flush();
    frames(*s);
    // Coverage takes the colour as RGBA with alpha in the low byte, while clear takes plain RGB,
    // hence the extra FF. A ratio of exactly 1 means that not one pixel of the black line survived
    // the clear.
    EXPECT_FLOAT_EQ(s->getColorCoverage(static_cast<int>(0x00FF00FFu)), 1.0f);
    EXPECT_EQ(s->getClearColor(), 0x00FF00u);
}

TEST_P(SurfaceRulesTest, CoverageCountsExactColours)
{
    auto s = make({40, 20});
    ASSERT_TRUE(s);
    frames(*s, 1);
    // As 32 bits, -1 is 0xFFFFFFFF, opaque white, so a new surface starts out entirely white.
    EXPECT_FLOAT_EQ(s->getColorCoverage(-1), 1.0f);
    s->setToolColor(0xFF0000);
    // The rectangle covers 20 * 20 = 400 of the 40 * 20 = 800 pixels, so red and white each come
    // to exactly one half.
    s->drawRect(0, 0, 20, 20);
    s->flush();
    frames(*s);
    EXPECT_FLOAT_EQ(s->getColorCoverage(-1), 0.5f);
    EXPECT_FLOAT_EQ(s->getColorCoverage(static_cast<int>(0xFF0000FFu)), 0.5f);
    s->clear(0x123456);
    frames(*s);
    EXPECT_FLOAT_EQ(s->getColorCoverage(-1), 0.0f);
}

TEST_P(SurfaceRulesTest, SnapshotsRestoreTheCanvasOfEachSave)
{
    auto s = make({48, 40});
    ASSERT_TRUE(s);
    std::vector<Picture> afterSave;
    s->setToolSize(4.0f);
    for (int i = 0; i < 9; ++i) {
        // Each round uses another grey and a column 4 points further right, so no two saved
        // pictures are alike and a wrong slot shows up in the comparison.
        s->setToolColor(0x101010u * static_cast<unsigned>(i + 1));
        s->moveTo(4.0f + 4.0f * i, 4.0f);
        s->lineTo(4.0f + 4.0f * i, 36.0f);
        s->flush();
        s->saveScreen();
        EXPECT_EQ(s->getScreenTextureIndex(), i + 1) << "the index is visible at once";
        // The save is still queued at this point. These frames carry it out, so the picture kept
        // next is the one the snapshot holds.
        frames(*s, 3);
        afterSave.push_back(canvasOf(*s));
    }
    // Nine saves go into seven slots, so only the pictures of saves 3 to 9 can still be told apart
    // by their own index. Indices count from 1 and the vector from 0, hence index - 1.
    for (int index = 3; index <= 9; ++index) {
        s->applyScreenAtIndex(index);
        expectSamePicture(canvasOf(*s), afterSave[static_cast<std::size_t>(index - 1)],
                          testName() + "-" + std::to_string(index));
        EXPECT_EQ(s->getScreenTextureIndex(), index);
    }
    // Slots 1 and 2 were reused by the 8th and 9th saves.
    s->applyScreenAtIndex(2);
    expectSamePicture(canvasOf(*s), afterSave[8], testName() + "-2");
    s->applyScreenAtIndex(1);
    expectSamePicture(canvasOf(*s), afterSave[7], testName() + "-1");
    const Picture before = canvasOf(*s);
    // Indices start at 1, so -1 and 0 name no snapshot and must leave the canvas untouched.
    s->applyScreenAtIndex(-1);
    s->applyScreenAtIndex(0);
    expectSamePicture(canvasOf(*s), before, testName() + "-none");
}

TEST_P(SurfaceRulesTest, UndoRightAfterASaveSeesTheDrainedCanvas)
{
    auto s = make({48, 40});
    ASSERT_TRUE(s);
    // Two strokes with their saves queued in one go, as the recovery replay does, then undo.
    s->setToolColor(0x0000FF);
    s->setToolSize(6.0f);
    s->moveTo(10, 5);
    s->lineTo(10, 35);
    s->flush();
    s->saveScreen();
    s->moveTo(30, 5);
    s->lineTo(30, 35);
    s->flush();
    s->saveScreen();
    EXPECT_EQ(s->getScreenTextureIndex(), 2);
    // No frame has run yet, so both strokes and both saves are still queued. They have to be
    // carried out before snapshot 1 is put back; otherwise the second stroke would land on the
    // restored canvas during the frames that follow.
    s->applyScreenAtIndex(1);
    frames(*s);
    const Picture canvas = canvasOf(*s);
    EXPECT_EQ(pixel(canvas, 10, 20), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixel(canvas, 30, 20), (Pixel{255, 255, 255, 255})) << "the undone stroke stays undone";
    // Going back to 1 does not discard the later snapshot, so index 2 brings the second stroke
    // back.
    s->applyScreenAtIndex(2);
    EXPECT_EQ(pixel(canvasOf(*s), 30, 20), (Pixel{0, 0, 255, 255}));
}

TEST_P(SurfaceRulesTest, SizeChangeDropsSnapshotsAndSameSizeOnlyResetsTheIndex)
{
    auto s = make({48, 40});
    ASSERT_TRUE(s);
    s->saveScreen();
    frames(*s);
    s->setCanvasScale(2.0f, 3.0f);
    s->setSurfaceSize({48, 40});
    EXPECT_EQ(s->getScreenTextureIndex(), 0);
    // Snapshot slots are read from 0 here while saves are numbered from 1, so slot 0 holds the
    // first save. The index returns to 0 although the pixels are still there.
    EXPECT_FALSE(s->readSnapshotPixels(0).empty()) << "same size keeps the snapshots";
    s->setSurfaceSize({64, 40});
    EXPECT_EQ(s->getWidth(), 64.0f);
    EXPECT_TRUE(s->readSnapshotPixels(0).empty());
    EXPECT_EQ(canvasOf(*s).rgba.size(), 64u * 40u * 4u);
    EXPECT_FLOAT_EQ(s->getColorCoverage(-1), 1.0f);
    // A size the layers cannot have keeps the surface drawing at its size.
    s->setSurfaceSize({0, 0});
    EXPECT_EQ(s->getWidth(), 64.0f);
    s->setToolColor(0x000000);
    s->drawRect(0, 0, 64, 40);
    s->flush();
    frames(*s);
    // 0xFF is opaque black in RGBA form. Full coverage shows that the refused size left the 64 by
    // 40 layers usable.
    EXPECT_FLOAT_EQ(s->getColorCoverage(0xFF), 1.0f);
}

TEST_P(SurfaceRulesTest, SurfaceThatCannotBeMadeIsNull)
{
    // A zero side, negative sides and a side far too large each have to fail at creation, without
    // a half-built surface being returned.
    EXPECT_FALSE(make({0, 40}));
    EXPECT_FALSE(make({-5, -5}));
    EXPECT_FALSE(make({1e9f, 10}));
}

TEST_P(SurfaceRulesTest, PictureIsSavedAsPngOrJpeg)
{
    auto s = make({32, 24});
    ASSERT_TRUE(s);
    s->setToolColor(0xFF8800);
    s->drawRect(4, 4, 10, 10);
    s->flush();
    const std::string base = std::string(QUILL_BINARY_DIR) + "/" + testName();
    // No frames run before the saves, so the rectangle is still queued and the empty queue checked
    // at the end is the work of the save itself.
    s->saveSurfaceToFile(base + ".png");
    s->saveSurfaceToFile(base + ".jpg");
    for (const auto& [suffix, magic] : {std::pair<std::string, std::string>{".png", "\x89PNG"}, {".jpg", "\xFF\xD8\xFF"}}) {
        std::FILE* f = std::fopen((base + suffix).c_str(), "rb");
        ASSERT_NE(f, nullptr) << suffix;
        char head[4] = {};
        EXPECT_EQ(std::fread(head, 1, magic.size(), f), magic.size());
        std::fclose(f);
        EXPECT_EQ(std::string(head, magic.size()), magic) << suffix;
        // Removing the files keeps a later run from passing on pictures left over from this one.
        std::remove((base + suffix).c_str());
    }
    EXPECT_EQ(s->getQueuedCommandCount(), 0u) << "saving draws what was queued first";
}

TEST_P(SurfaceRulesTest, TranslucentPatternDarkensWhereItOverlapsOnlyWithoutFetch)
{
    auto s = make({64, 48});
    ASSERT_TRUE(s);
    PXTexture pattern;
    pattern.init("no-such-pattern.png");
    pattern.enableTextureRepeat();
    // One tile over the whole surface: the checker's squares are 8 points wide.
    pattern.scaleU = 1.0f;
    pattern.scaleV = 1.0f;
    s->setToolSize(24.0f);
    s->highlighterModeEnabled(true);
    // With size 24 the discs have a radius of 12 and span x = 12 to 36 and x = 24 to 48,
    // overlapping from 24 to 36.
    s->drawCircleTextureFill(24, 24, &pattern);
    s->drawCircleTextureFill(36, 24, &pattern);
    s->flush();
    frames(*s);
    const Picture canvas = canvasOf(*s);
    // x = 16 lies under the first disc only, x = 32 under both; both fall in even squares of
    // the checker, so they show the same colour on a row of its dark squares.
    int row = 18;
    // Rows where the checker leaves x = 16 white say nothing about overlap, so they are skipped.
    // Stopping before row 30 keeps both sample points inside the discs.
    while (row < 30 && pixel(canvas, 16, row) == (Pixel{255, 255, 255, 255})) {
        ++row;
    }
    ASSERT_LT(row, 30) << "a dark square crosses the discs";
    const Pixel once = pixel(canvas, 16, row);
    const Pixel twice = pixel(canvas, 32, row);
    if (GetParam() == Kind::Fetch) {
        EXPECT_EQ(twice, once);
    } else {
        EXPECT_LT(twice[0], once[0]);
    }
}

TEST_P(SurfaceRulesTest, WipeFillsTheTriangleFromTheTopLeftCornerWithTheClearColour)
{
    auto s = make({64, 40});
    ASSERT_TRUE(s);
    s->clear(0x00FF00);
    s->setToolColor(0x000000);
    s->drawRect(0, 0, 64, 40);
    s->flush();
    frames(*s);
    // The wiped triangle has its corners at (0, 0), (64, 0) and (0, 40). On row 4 its edge is at x
    // = 57.6, so x = 56 is just inside; on row 36 it is at x = 6.4, so x = 10 is outside. No frame
    // follows, so the wipe must take effect at once.
    s->wipeLeftOfLine(engine::Vec2(64, 0), engine::Vec2(0, 40));
    const Picture canvas = canvasOf(*s);
    EXPECT_EQ(pixel(canvas, 4, 4), (Pixel{0, 255, 0, 255})) << "top left: wiped";
    EXPECT_EQ(pixel(canvas, 56, 4), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixel(canvas, 60, 36), (Pixel{0, 0, 0, 255})) << "bottom right: kept";
    EXPECT_EQ(pixel(canvas, 10, 36), (Pixel{0, 0, 0, 255}));
}

// A device with two pixels per point: the layers and the canvas are twice the surface's whole
// points in each direction, and solid and rectangular ink land where the points say, whether or
// not the surface's size is a whole number of points.
TEST_P(SurfaceRulesTest, TwoPixelsPerPointDrawWhereThePointsSay)
{
    for (const engine::Size size : {engine::Size(48, 40), engine::Size(48.5f, 40.75f)}) {
        DrawingSurfaceCapabilities c = capabilities(GetParam() == Kind::Fetch ? PXFetchDialect::EXT : PXFetchDialect::None);
        c.contentScale = 2.0f;
        engine::RefPtr<GLDrawingSurface> s;
        if (GetParam() == Kind::Fetch) {
            s = engine::RefPtr<GLDrawingSurface>(keep(GLNVSurface::create(size, c)).get());
        } else {
            s = engine::RefPtr<GLDrawingSurface>(keep(GLAndroidSurface::create(size, c)).get());
        }
        ASSERT_TRUE(s) << size.width;
        s->setToolColor(0x204080);
        s->setToolSize(6.0f);
        s->moveTo(6, 10);
        s->lineTo(40, 10);
        s->drawCircle(10, 30);
        s->flush();
        s->drawRect(30, 26, 8, 8);
        s->flush();
        frames(*s);
        Picture canvas;
        canvas.width = 96;
        canvas.height = 80;
        canvas.rgba = s->readCanvasPixels();
        // 48.5 by 40.75 points has to give the same 96 by 80 pixels as 48 by 40: the fraction is
        // dropped before doubling.
        ASSERT_EQ(canvas.rgba.size(), 96u * 80u * 4u) << size.width;
        const Pixel ink{0x20, 0x40, 0x80, 255};
        const Pixel white{255, 255, 255, 255};
        // Samples are in pixels, twice the points: (46, 20) is point (23, 10) on the line. The
        // line ends at x = 40 with a half width of 3, so x = 90, point 45, is past it.
        EXPECT_EQ(pixel(canvas, 46, 20), ink) << "line, " << size.width;
        EXPECT_EQ(pixel(canvas, 20, 60), ink) << "dot, " << size.width;
        EXPECT_EQ(pixel(canvas, 68, 60), ink) << "rectangle, " << size.width;
        EXPECT_EQ(pixel(canvas, 46, 40), white) << "between, " << size.width;
        EXPECT_EQ(pixel(canvas, 90, 20), white) << "past the line's end, " << size.width;
    }
}

// Highlighter mode dims lines, dots and plain rectangles to a quarter; a stamp keeps its own
// texture's opacity (the light squares of the fallback checker are opaque).
TEST_P(SurfaceRulesTest, HighlighterDimsPlainInkButNotStamps)
{
    auto s = make({64, 32});
    ASSERT_TRUE(s);
    PXTexture stamp;
    stamp.init("no-such-stamp.png");
    s->setToolColor(0x0000FF);
    s->highlighterModeEnabled(true);
    s->drawTexture(&stamp, 0, 0, 32, 32, true, 0.0f);
    s->flush();
    s->drawRect(40, 8, 16, 16);
    s->flush();
    frames(*s);
    const Picture canvas = canvasOf(*s);
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Only exact, opaque blue counts, so a stamp dimmed by the highlighter would score
            // nothing.
            opaque += pixel(canvas, x, y) == Pixel{0, 0, 255, 255} ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 32 * 32 / 4) << "the stamp's opaque squares show the full ink";
    const Pixel quarter = pixel(canvas, 48, 16);
    EXPECT_NEAR(quarter[0], 255 * 0.75, 2);
    EXPECT_EQ(quarter[2], 255);
}

// At two pixels per point the snapshots are whole copies of the canvas and the wipe covers its
// triangle in pixels as in points.
TEST_P(SurfaceRulesTest, TwoPixelsPerPointSnapshotsAndWipeCoverTheWholeCanvas)
{
    DrawingSurfaceCapabilities c = capabilities(GetParam() == Kind::Fetch ? PXFetchDialect::EXT : PXFetchDialect::None);
    c.contentScale = 2.0f;
    engine::RefPtr<GLDrawingSurface> s;
    if (GetParam() == Kind::Fetch) {
        s = engine::RefPtr<GLDrawingSurface>(keep(GLNVSurface::create({40, 30}, c)).get());
    } else {
        s = engine::RefPtr<GLDrawingSurface>(keep(GLAndroidSurface::create({40, 30}, c)).get());
    }
    ASSERT_TRUE(s);
    s->setToolColor(0xFF0000);
    s->drawRect(20, 0, 20, 30);
    s->flush();
    s->saveScreen();
    frames(*s);
    const std::vector<unsigned char> saved = s->readCanvasPixels();
    ASSERT_EQ(saved.size(), 80u * 60u * 4u);
    s->clear(0xFFFFFF);
    frames(*s);
    EXPECT_FLOAT_EQ(s->getColorCoverage(-1), 1.0f);
    s->applyScreenAtIndex(1);
    EXPECT_EQ(s->readCanvasPixels(), saved);
    EXPECT_FLOAT_EQ(s->getColorCoverage(static_cast<int>(0xFF0000FFu)), 0.5f);
    // Half of the 1200 square points is white already, and 450 more make 1050 / 1200 = 0.875.
    s->wipeLeftOfLine(engine::Vec2(40, 0), engine::Vec2(40, 30));
    // The triangle (0, 0), (40, 0), (40, 30) whitens 450 of the 600 red square points.
    EXPECT_FLOAT_EQ(s->getColorCoverage(-1), 0.875f);
    // This triangle's legs are twice the surface's sides, so its long edge just passes through the
    // far corner (40, 30) and the whole canvas is covered.
    s->wipeLeftOfLine(engine::Vec2(80, 0), engine::Vec2(0, 60));
    EXPECT_FLOAT_EQ(s->getColorCoverage(-1), 1.0f);
}

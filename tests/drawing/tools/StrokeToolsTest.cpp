/*
 * Drives the stroke tools with touches against a surface that records its drawing calls, and
 * compares the log with calls worked out by hand or by a reference walk. The tests run from the
 * pencil's dot and the eraser to the grid tools, which turn a smoothed move into a walk over
 * square cells. Tool size and colour are state of the surface that the tools read and change, so
 * tests set them first and often clear the log before the call under test. Positions reach the
 * tools smoothed, which is why the expected cells differ from the raw touch coordinates.
 */
#include "drawing/DrawingToolSize.h"
#include "drawing/HighlighterTool.h"
#include "drawing/LiteBriteTool.h"
#include "drawing/PatternFillTool.h"
#include "drawing/PencilTool.h"
#include "drawing/PixelTool.h"
#include "drawing/ScatterTool.h"
#include "drawing/TextureBrushTool.h"
#include "drawing/ToolGrid.h"
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drops the begin and end brackets, so that expectations state the drawing calls and not how they
// were grouped.
std::vector<std::string> drawCalls(const RecordingDrawingSurface& surface)
{
    std::vector<std::string> calls;
    for (const std::string& line : surface.getLines()) {
        if (line != "begin" && line != "end") {
            calls.push_back(line);
        }
    }
    return calls;
}

} // namespace

TEST(BasicToolTest, TouchDownAndUpLeavesOneDotOfTheBrush)
{
    RecordingDrawingSurface surface;
    auto pencil = PencilTool::create("");
    pencil->onTouchDown(12.0f, 34.0f, &surface);
    pencil->onTouchUp();
    // The touch up adds no call: the circle is the dot, and the moveTo sets the start for a later
    // line.
    EXPECT_EQ(drawCalls(surface), (std::vector<std::string>{"drawCircle 12 34", "moveTo 12 34"}));
}

TEST(BasicToolTest, ColourChosenWhileErasingEndsTheEraser)
{
    RecordingDrawingSurface surface;
    // Differs from both inks below, so the eraser can be told by the surface's tool colour.
    surface.clearColor = 0xFFFFF0;
    auto pencil = PencilTool::create("");
    pencil->setColor(0x112233, &surface);
    pencil->setEraserEnabled(true, &surface);
    EXPECT_EQ(surface.getToolColor(), 0xFFFFF0u);
    pencil->setColor(0x445566, &surface);
    EXPECT_FALSE(pencil->getEraserEnabled());
    EXPECT_EQ(surface.getToolColor(), 0x445566u);
    // A second round through the eraser shows that the colour chosen while erasing is the one
    // remembered, not 0x112233.
    pencil->setEraserEnabled(true, &surface);
    pencil->setEraserEnabled(false, &surface);
    EXPECT_EQ(surface.getToolColor(), 0x445566u);
}

TEST(HighlighterToolTest, HighlighterModeWhileCurrentAndNotErasing)
{
    RecordingDrawingSurface surface;
    auto highlighter = HighlighterTool::create("");
    highlighter->start(&surface);
    highlighter->setEraserEnabled(true, &surface);
    highlighter->setEraserEnabled(false, &surface);
    highlighter->end(&surface);
    // The log alternates: start turns the mode on, the eraser turns it off, leaving the eraser
    // turns it on again, and end turns it off.
    EXPECT_EQ(surface.linesOf("highlighterModeEnabled"),
              (std::vector<std::string>{"highlighterModeEnabled on", "highlighterModeEnabled off",
                                        "highlighterModeEnabled on", "highlighterModeEnabled off"}));
}

TEST(TexturedToolsTest, EraseWithPlainLines)
{
    // Functions rather than finished tools, so that each pass builds its own tool beside its own
    // surface.
    const std::vector<std::function<std::unique_ptr<BasicTool>()>> makers = {
        [] { return TextureBrushTool::create(""); },
        [] { return ScatterTool::create(""); },
        [] { return PatternFillTool::create(""); },
        [] { return PixelTool::create("", false); },
    };
    for (const auto& make : makers) {
        RecordingDrawingSurface surface;
        auto tool = make();
        tool->setColor(0x336699, &surface);
        tool->setEraserEnabled(true, &surface);
        tool->onTouchDown(10.0f, 10.0f, &surface);
        for (int i = 1; i <= 4; ++i) {
            tool->onTouchMove(10.0f + 15.0f * i, 10.0f, &surface);
        }
        EXPECT_EQ(surface.getToolColor(), surface.clearColor);
        EXPECT_EQ(surface.countOf("drawCircle"), 1u);
        EXPECT_GT(surface.countOf("lineTo"), 0u);
        // Counts are unsigned and cannot cancel out, so a sum of zero means that none of the four
        // calls was made.
        EXPECT_EQ(surface.countOf("drawTexture") + surface.countOf("drawRect") + surface.countOf("lineToTextureFill") +
                      surface.countOf("drawCircleTextureFill"),
                  0u);
    }
}

TEST(PixelToolTest, SizesOfferedOnLargeAndOtherScreens)
{
    std::string look;
    const struct {
        bool large;
        int smallest;
        int firstIndex;
    } cases[] = {{true, 32, 1}, {false, 16, 0}};
    for (const auto& c : cases) {
        auto tool = PixelTool::create("", c.large);
        EXPECT_EQ(tool->getBrushSizesCount(look), 4);
        // On a large screen position 0 already stands for index 1, although the number of sizes
        // offered stays 4.
        EXPECT_EQ(tool->getBrushSizeIndex(0, look), c.firstIndex);
        RecordingDrawingSurface surface;
        surface.setToolSize(6.0f);
        tool->setAffineValues(0.0f, 0.0f, 2.0f, 2.0f);
        tool->setNormalizedSize(c.smallest);
        // The smallest size keeps the surface's 6 pixels in spite of the mapping's scale of 2; the
        // default size below is divided by it, 6 / 2 = 3.
        EXPECT_FLOAT_EQ(tool->getPixelWidth(&surface), 6.0f);
        tool->setNormalizedSize(DrawingToolSize::DEFAULT_SIZE);
        EXPECT_FLOAT_EQ(tool->getPixelWidth(&surface), 3.0f);
    }
}

TEST(PixelToolTest, LineFillsTheBresenhamCellsBetweenSmoothedPoints)
{
    RecordingDrawingSurface surface;
    surface.setToolSize(10.0f);
    auto tool = PixelTool::create("", false);
    tool->onTouchDown(5.0f, 5.0f, &surface);
    surface.clearLog();
    // Smoothed to (35.015, 14.999): cell (3, 1).
    tool->onTouchMove(92.0f, 34.0f, &surface);
    // The walk from (0, 0) to (3, 1) starts with error 3 - 1 = 2. The first step moves x alone to
    // (1, 0), the second moves both to (2, 1), the third moves x to (3, 1). The start cell is
    // drawn again as part of the move.
    EXPECT_EQ(surface.linesOf("drawRect"), (std::vector<std::string>{"drawRect 0 0 10 10", "drawRect 10 0 10 10",
                                                                     "drawRect 20 10 10 10", "drawRect 30 10 10 10"}));
}

// Moves out to a far point, across the surface to far off the other side, and back: each move
// draws exactly the cells of its whole Bresenham walk that lie on the surface, however far off
// the walk starts, at any slope.
TEST(PixelToolTest, AFarMoveIsWalkedOnlyWhereItCrossesTheSurface)
{
    const engine::Vec2 farPoints[] = {{-1e6f, -1e6f}, {1e6f, 3e5f}, {-2e5f, 9e5f}, {7e5f, -1e6f}, {1e6f, 55.0f}};
    for (const engine::Vec2& far : farPoints) {
        RecordingDrawingSurface surface(100.0f, 100.0f);
        surface.setToolSize(10.0f);
        auto tool = PixelTool::create("", false);
        ASSERT_FLOAT_EQ(tool->getPixelWidth(&surface), 10.0f);
        tool->onTouchDown(50.0f, 50.0f, &surface);
        engine::Vec2 pen{50.0f, 50.0f};
        std::size_t drawn = 0;
        for (int move = 0; move < 60; ++move) {
            // The far point mirrored through the surface's centre, so the second move passes right
            // across the surface. With 1e6 the smoothed pen goes to about 345,000 and then to
            // about -119,000. The later moves aim at the centre and leave 0.655 of the remaining
            // distance each time, so 58 of them bring the pen back.
            const engine::Vec2 across{100.0f - far.x, 100.0f - far.y};
            const engine::Vec2 target = move == 0 ? far : move == 1 ? across : engine::Vec2{50.0f, 50.0f};
            const engine::Vec2 next = BasicTool::expMovingAvg(pen, target, BasicTool::kSmoothingFactor);
            // Uses the tools' own cell conversion, so that the reference walk starts and ends in
            // the same cells for far coordinates too.
            int x = ToolGrid::cellIndex(pen.x / 10.0f);
            int y = ToolGrid::cellIndex(pen.y / 10.0f);
            const int x1 = ToolGrid::cellIndex(next.x / 10.0f);
            const int y1 = ToolGrid::cellIndex(next.y / 10.0f);
            const int dx = std::abs(x1 - x);
            // Kept negative, so that one error term serves both axes.
            const int dy = -std::abs(y1 - y);
            std::vector<std::vector<float>> expected;
            for (int err = dx + dy;;) {
                // The surface holds cells 0 to 9; one more on each side is accepted because its
                // edge touches the surface.
                if (x >= -1 && x <= 10 && y >= -1 && y <= 10) {
                    expected.push_back({x * 10.0f, y * 10.0f, 10.0f, 10.0f});
                }
                // Tested after the cell is recorded, so the end cell is included and a move within
                // one cell still gives that cell.
                if (x == x1 && y == y1) {
                    break;
                }
                // Taken once before either step, so both tests see the same error and a diagonal
                // step can move x and y together.
                const int e2 = 2 * err;
                if (e2 > dy) {
                    err += dy;
                    x += x < x1 ? 1 : -1;
                }
                if (e2 < dx) {
                    err += dx;
                    y += y < y1 ? 1 : -1;
                }
            }
            surface.clearLog();
            tool->onTouchMove(target.x, target.y, &surface);
            std::vector<std::vector<float>> cells;
            for (const std::string& rect : surface.linesOf("drawRect")) {
                cells.push_back(valuesOf(rect));
            }
            EXPECT_EQ(cells, expected) << far.x << "," << far.y << " move " << move;
            // The second move runs through the centre of a board ten cells wide and high, so it
            // must cover at least ten cells at whatever slope.
            if (move == 1) {
                EXPECT_GE(cells.size(), 10u) << far.x << "," << far.y;
            }
            drawn += cells.size();
            // The next average starts from the smoothed point, not from the touch.
            pen = next;
        }
        EXPECT_GE(drawn, 20u) << far.x << "," << far.y;
    }
}

TEST(PixelToolTest, CellsFollowTheCanvasUnderAnAffineMapping)
{
    RecordingDrawingSurface surface(640.0f, 640.0f);
    surface.setToolSize(20.0f);
    auto tool = PixelTool::create("", false);
    tool->setAffineValues(7.0f, 3.0f, 2.0f, 2.0f);
    // Canvas point (15, 25) with cells of 10 canvas pixels: cell (1, 2).
    tool->onTouchDown(37.0f, 53.0f, &surface);
    // The cell goes back through the mapping: 1 * 10 * 2 + 7 = 27 and 2 * 10 * 2 + 3 = 43, with a
    // side of 10 * 2 = 20.
    EXPECT_EQ(surface.linesOf("drawRect"), (std::vector<std::string>{"drawRect 27 43 20 20"}));
}

TEST(GridToolsTest, HostileSizesAndJumpsFinishAndDrawOnlyOnTheSurface)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.3 is the smallest size on a narrow drawing: pegs closer than one whole pixel.
    const float sizes[] = {0.0f, -4.0f, nan, 1e30f, 0.3f};
    for (float size : sizes) {
        for (int which = 0; which < 2; ++which) {
            RecordingDrawingSurface surface(100.0f, 100.0f);
            surface.setToolSize(size);
            std::unique_ptr<BasicTool> tool;
            if (which == 0) {
                tool = PixelTool::create("", false);
            } else {
                tool = LiteBriteTool::create("");
            }
            tool->onTouchDown(5.0f, 5.0f, &surface);
            tool->onTouchMove(1e9f, 3e8f, &surface);
            tool->onTouchMove(-1e9f, nan, &surface);
            for (const std::string& rect : surface.linesOf("drawRect")) {
                const std::vector<float> v = valuesOf(rect);
                ASSERT_EQ(v.size(), 4u);
                // Rectangles that merely touch an edge are accepted. A NaN coordinate fails too,
                // because comparisons with it are false.
                EXPECT_TRUE(v[0] <= 100.0f && v[1] <= 100.0f && v[0] + v[2] >= 0.0f && v[1] + v[3] >= 0.0f) << rect;
            }
            // About a hundred cells of the walk cross the surface; the rest are only walked.
            EXPECT_LT(surface.getLines().size(), 2000u) << size;
        }
    }
}

// A move back from far off the surface enters the walk where it meets the surface, in the state
// the whole walk has there: along a diagonal every peg still sits on its row's cell of the
// diagonal, one cell after the other, and only the cells near the surface are drawn.
TEST(LiteBriteToolTest, AFarMoveIsWalkedOnlyWhereItCrossesTheSurface)
{
    for (const float far : {-1e6f, 1e6f}) {
        RecordingDrawingSurface surface(100.0f, 100.0f);
        surface.setToolSize(5.0f);
        auto tool = LiteBriteTool::create("", true);
        tool->onTouchDown(50.0f, 50.0f, &surface);
        tool->onTouchMove(far, far, &surface);
        // The moves are smoothed: the pen comes back a part of the way each time, so the moves
        // that draw first come from off the surface.
        const float back = far < 0.0f ? 95.0f : 5.0f;
        std::size_t drawn = 0;
        for (int move = 0; move < 60; ++move) {
            surface.clearLog();
            tool->onTouchMove(back, back, &surface);
            const std::vector<std::string> pegs = surface.linesOf("drawTexture");
            // The board is ten pegs high; the limit leaves room for a few beyond the edges but not
            // for the long way outside.
            EXPECT_LE(pegs.size(), 16u) << far;
            for (std::size_t i = 0; i < pegs.size(); ++i) {
                const std::vector<float> v = valuesOf(pegs[i]);
                // Left and top of a 10-point peg: rows at whole cells, odd rows moved half a cell.
                EXPECT_FLOAT_EQ(std::fmod(v[1], 10.0f), 0.0f) << pegs[i];
                EXPECT_LE(std::fabs(v[0] - v[1]), 5.0f) << pegs[i];
                if (i > 0) {
                    // Neighbouring pegs are exactly one row apart, so a row skipped or drawn twice
                    // where the walk enters would show here.
                    EXPECT_FLOAT_EQ(std::fabs(v[1] - valuesOf(pegs[i - 1])[1]), 10.0f) << pegs[i];
                }
            }
            drawn += pegs.size();
        }
        // Counted over the whole return, because the first moves can lie wholly off the board and
        // draw nothing.
        EXPECT_GE(drawn, 8u) << far;
    }
}

TEST(LiteBriteToolTest, TouchDownClearsTheCellThenDrawsThePeg)
{
    RecordingDrawingSurface surface;
    surface.setToolColor(0xFF0000);
    surface.setToolSize(10.0f);
    auto tool = LiteBriteTool::create("assets/");
    surface.clearLog();
    tool->onTouchDown(25.0f, 5.0f, &surface);
    // A tool size of 10 gives cells of 20, so (25, 5) falls in the cell whose left edge is 20. The
    // order matters: the cell is wiped in the clear colour and flushed before the ink is restored
    // for the tinted peg.
    EXPECT_EQ(drawCalls(surface),
              (std::vector<std::string>{"setToolColor 0xFFFFFF", "drawRect 20 0 20 20", "flush",
                                        "setToolColor 0xFF0000", "drawTexture 20 0 20 20 0 assets/ink_litebrite.png tinted"}));
}

TEST(LiteBriteToolTest, PegsOnOddRowsSitHalfAPitchTowardsTheTouch)
{
    // The touches fall in the column from 20 to 40, whose centre is 30. On the odd row the peg
    // moves by half of 20 towards the touch, so its left edge becomes 10 or 30.
    const struct {
        float x, y;
        const char* rect;
    } cases[] = {
        {25.0f, 5.0f, "drawRect 20 0 20 20"},   // even row: the cell itself
        {25.0f, 25.0f, "drawRect 10 20 20 20"}, // odd row, touch left of the centre
        {35.0f, 25.0f, "drawRect 30 20 20 20"}, // odd row, touch right of the centre
    };
    for (const auto& c : cases) {
        RecordingDrawingSurface surface;
        surface.setToolSize(10.0f);
        auto tool = LiteBriteTool::create("");
        tool->onTouchDown(c.x, c.y, &surface);
        EXPECT_EQ(surface.linesOf("drawRect"), (std::vector<std::string>{c.rect})) << c.x << "," << c.y;
        auto flat = LiteBriteTool::create("", true);
        RecordingDrawingSurface flatSurface;
        flatSurface.setToolSize(10.0f);
        flat->onTouchDown(c.x, c.y, &flatSurface);
        // With the second argument true the pegs stay in straight columns, so the left edge is 20
        // for the three touches.
        EXPECT_EQ(valuesOf(flatSurface.linesOf("drawRect").at(0)).at(0), 20.0f);
    }
}

TEST(LiteBriteToolTest, ChoosingTheToolBlackensTheBoardAndLeavingItWhitensIt)
{
    RecordingDrawingSurface surface;
    auto tool = LiteBriteTool::create("");
    tool->start(&surface);
    tool->end(&surface);
    // Both clears cover the whole board, so whatever was drawn before is lost on entering and on
    // leaving the tool.
    EXPECT_EQ(surface.getLines(), (std::vector<std::string>{"clear 0x000000", "clear 0xFFFFFF"}));
}

TEST(LiteBriteToolTest, MoveErasesThenDrawsEveryCellAfterTheFirst)
{
    RecordingDrawingSurface surface;
    surface.setToolSize(5.0f);
    auto tool = LiteBriteTool::create("", true);
    tool->onTouchDown(5.0f, 5.0f, &surface);
    surface.clearLog();
    // Smoothed to (45.0, 5.0): four cells to the right of the start cell.
    tool->onTouchMove(120.8f, 5.0f, &surface);
    const std::vector<std::string> rects = surface.linesOf("drawRect");
    const std::vector<std::string> pegs = surface.linesOf("drawTexture");
    ASSERT_EQ(rects.size(), 4u);
    ASSERT_EQ(pegs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The first cell expected is at 10, not 0: the start cell was handled at touch down and
        // the move leaves it alone, unlike the pixel tool's move.
        EXPECT_FLOAT_EQ(valuesOf(rects[i])[0], 10.0f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(valuesOf(pegs[i])[0], 10.0f * static_cast<float>(i + 1));
    }
    // Erasing happens in the clear colour, and the ink comes back for the pegs.
    EXPECT_EQ(surface.linesOf("setToolColor").front(), "setToolColor 0xFFFFFF");
    // No ink was set in this test, so the colour to come back is the surface's initial 0.
    EXPECT_EQ(surface.getToolColor(), 0u);
}

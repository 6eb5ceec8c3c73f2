/*
 * Tests the tools that draw with textures: the brush that stamps along a line, the scatter tool
 * that puts clusters of stamps there, and the pattern fill. A test builds a look, hands it to a
 * tool, selects it by its visual id, and reads the recorded calls back as numbers. Random turns,
 * offsets and counts come from one shared generator, so tests reseed it and repeat the draws in
 * the same order to predict the stamps. Other tests cover spacing along a move and the fallback to
 * the default look.
 */
#include "drawing/PatternFillTool.h"
#include "drawing/ScatterTool.h"
#include "drawing/TextureBrushTool.h"
#include "framework/PM_PRNG.h"
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// One texture and no random choice between textures, so the texture drawn is known to be
// `<id>.png`.
std::unique_ptr<TextureBrushModule> look(const std::string& id)
{
    auto module = std::make_unique<TextureBrushModule>();
    module->identifier = id;
    module->addTexture((id + ".png").c_str());
    module->randomizeTexture = false;
    return module;
}

template <class Tool>
std::unique_ptr<Tool> toolWith(std::unique_ptr<TextureBrushModule> module)
{
    auto tool = Tool::create("");
    // Copied before the module is moved into the tool, since the pointer is null afterwards and
    // the id is still needed to select the look.
    std::string id = module->identifier;
    tool->addBrushModule(std::move(module));
    tool->setVisualId(id);
    return tool;
}

// One row of numbers per stamp: left, top, width, height and turn, in that order.
std::vector<std::vector<float>> stamps(const RecordingDrawingSurface& surface)
{
    std::vector<std::vector<float>> found;
    for (const std::string& line : surface.linesOf("drawTexture")) {
        found.push_back(valuesOf(line));
    }
    return found;
}

} // namespace

TEST(TextureBrushToolTest, StampsAtEvenStepsCarryingTheRemainder)
{
    auto module = look("even");
    module->setStepSizeScale(1.0f); // step = size = 20
    auto tool = toolWith<TextureBrushTool>(std::move(module));
    RecordingDrawingSurface surface;
    surface.setToolSize(20.0f);
    tool->onTouchDown(0.0f, 0.0f, &surface);
    surface.clearLog();
    engine::Vec2 a(0.0f, 0.0f), b(50.0f, 0.0f), c(100.0f, 0.0f);
    EXPECT_TRUE(tool->drawLineSegment(a, b, 20.0f, &surface));
    // The first segment stamps at 20 and 40 and leaves 10 over, so the second needs only 10 more
    // and stamps at 60, 80 and 100. Without the carried remainder it would start at 70.
    EXPECT_TRUE(tool->drawLineSegment(b, c, 20.0f, &surface));
    const auto drawn = stamps(surface);
    ASSERT_EQ(drawn.size(), 5u);
    const float centres[] = {20.0f, 40.0f, 60.0f, 80.0f, 100.0f};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_FLOAT_EQ(drawn[i][0] + 10.0f, centres[i]) << i;
        EXPECT_FLOAT_EQ(drawn[i][2], 20.0f);
    }
}

TEST(TextureBrushToolTest, MoveShorterThanAStepKeepsMeasuringFromItsStart)
{
    auto module = look("even");
    module->setStepSizeScale(1.0f);
    auto tool = toolWith<TextureBrushTool>(std::move(module));
    RecordingDrawingSurface surface;
    surface.setToolSize(20.0f);
    tool->onTouchDown(0.0f, 0.0f, &surface);
    surface.clearLog();
    tool->onTouchMove(10.0f, 0.0f, &surface); // smoothed to 3.45: no stamp
    EXPECT_EQ(surface.countOf("drawTexture"), 0u);
    // The last point stays at the start until something is stamped; otherwise many short moves
    // would never add up to a step.
    EXPECT_EQ(tool->getLastPoint(), engine::Vec2(0.0f, 0.0f));
    tool->onTouchMove(100.0f, 0.0f, &surface); // smoothed to about 36.8, measured from 0
    const auto drawn = stamps(surface);
    // 36.8 passes the step at 20 but not the one at 40.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0][0] + 10.0f, 20.0f);
}

TEST(TextureBrushToolTest, StrokeSeedIsTheCanvasPointAsTheTrackStoresIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float offsetX, offsetY, scaleX, scaleY;
        float x, y;
        std::uint32_t seed;
    } cases[] = {
        {0, 0, 1, 1, 10.4f, 20.3f, 30},                                  // live touch, truncated
        {0, 0, 1, 1, 10.0f, 20.0f, 30},                                  // its replay at the same size
        {-16, -30, 1.37f, 1.37f, 10 * 1.37f - 16, 20 * 1.37f - 30, 30},  // replay elsewhere
        {5, 7, 0.3f, 0.7f, 10 * 0.3f + 5, 20 * 0.7f + 7, 30},
        {0, 0, 1, 1, -5.5f, 2.0f, 0xFFFFFFFDu},                          // negative sum wraps
        {0, 0, 1, 1, nan, 3.0f, 3},
        {0, 0, 1, 1, 1e30f, 0.0f, 0},                                    // 2^40 modulo 2^32
        {0, 0, 0, 0, 1.0f, 2.0f, 0},                                     // no mapping at all
    };
    // The touch is mapped back to the canvas, cut to whole numbers and summed: 10 + 20 = 30.
    // Mapping back in floats can land just below 10, and the seed must still be 30. NaN counts as
    // 0, and a scale of 0 gives seed 0 instead of a division.
    for (const auto& c : cases) {
        auto tool = TextureBrushTool::create("");
        tool->setAffineValues(c.offsetX, c.offsetY, c.scaleX, c.scaleY);
        EXPECT_EQ(tool->getStrokeSeed(c.x, c.y), c.seed) << c.x << "," << c.y;
    }
}

TEST(TextureBrushToolTest, LiveStrokeAndReplaysElsewhereStampTheSameRandomTurns)
{
    const struct {
        float offsetX, offsetY, scale;
        float x, y;
    } views[] = {{0, 0, 1, 10.4f, 20.3f}, {0, 0, 1, 10, 20}, {-16, -30, 1.37f, 10 * 1.37f - 16, 20 * 1.37f - 30}};
    std::vector<float> turns;
    for (const auto& view : views) {
        auto module = look("turning");
        module->randomizeRotation = true;
        auto tool = toolWith<TextureBrushTool>(std::move(module));
        RecordingDrawingSurface surface;
        tool->setAffineValues(view.offsetX, view.offsetY, view.scale, view.scale);
        tool->onTouchDown(view.x, view.y, &surface);
        // Item 4 of the touch-down stamp is its turn.
        turns.push_back(stamps(surface).at(0).at(4));
    }
    // The three views show canvas point (10, 20), whose seed is 30, and the turn is the first
    // number drawn after seeding. Another draw before it would change the expected value.
    PM_PRNG::rand31pmc_seedi(30);
    const float expected = 360.0f * PM_PRNG::rand31pmc_ranf();
    EXPECT_EQ(turns, std::vector<float>(3, expected));
}

TEST(TexturedToolsTest, BrokenSpacingAndSizesCannotStallAStroke)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float stepScale;
        float brushScale;
        float toolSize;
    } cases[] = {{1e-12f, 1.0f, 20.0f}, {-3.0f, 1.0f, 20.0f}, {1.2f, 0.0f, 20.0f}, {1.2f, 1.0f, 0.0f},
                 {1.2f, 1.0f, -8.0f},   {1.2f, 1.0f, nan},    {1.2f, 1.0f, 1e30f}};
    for (const auto& c : cases) {
        for (int scatter = 0; scatter < 2; ++scatter) {
            auto module = look("broken");
            module->setStepSizeScale(c.stepScale);
            module->setBrushScale(c.brushScale);
            std::unique_ptr<TextureBrushTool> tool;
            if (scatter != 0) {
                tool = toolWith<ScatterTool>(std::move(module));
            } else {
                tool = toolWith<TextureBrushTool>(std::move(module));
            }
            RecordingDrawingSurface surface;
            surface.setToolSize(c.toolSize);
            tool->onTouchDown(0.0f, 0.0f, &surface);
            tool->onTouchMove(5000.0f, 0.0f, &surface);
            tool->onTouchMove(9000.0f, 9000.0f, &surface);
            // One stamp is allowed for the touch down and two full segments for the moves. A
            // segment is capped by its number of steps times the largest cluster, whatever the
            // step length works out to.
            const std::size_t perSegmentLimit = TextureBrushTool::kMaxStampsPerSegment * TextureBrushModule::kMaxDensity;
            EXPECT_LE(surface.countOf("drawTexture"), 1 + 2 * perSegmentLimit)
                << c.stepScale << " " << c.brushScale << " " << c.toolSize;
        }
    }
}

TEST(TextureBrushToolTest, VisualIdWithoutAUsableLookUsesTheDefault)
{
    auto tool = TextureBrushTool::create("");
    // Kept to compare by identity: the same default object must come back after each failed
    // choice, and must outlive the clearing below.
    TextureBrushModule* defaultLook = tool->getBrushModule();
    auto sheet = std::make_unique<TextureBrushModule>();
    sheet->identifier = "sheet";
    sheet->addTextureSheetDeferred("", "missing_sheet.json");
    tool->addBrushModule(std::move(sheet));
    tool->addBrushModule(look("plain"));
    std::string id = "sheet";
    tool->setVisualId(id);
    EXPECT_EQ(tool->getBrushModule(), defaultLook);
    id = "unknown";
    tool->setVisualId(id);
    EXPECT_EQ(tool->getBrushModule(), defaultLook);
    id = "plain";
    tool->setVisualId(id);
    EXPECT_NE(tool->getBrushModule(), defaultLook);
    tool->clearTextureModules();
    EXPECT_EQ(tool->getBrushModule(), defaultLook);
    // The look that worked a moment ago is gone after the clearing, so its id now counts as
    // unknown.
    tool->setVisualId(id);
    EXPECT_EQ(tool->getBrushModule(), defaultLook);
}

TEST(TextureBrushToolTest, SizeChoicesFollowTheLook)
{
    auto module = look("ranged");
    module->setBrushSizeRange(2, 4);
    auto tool = toolWith<TextureBrushTool>(std::move(module));
    std::string ranged = "ranged";
    std::string other = "other";
    // Sizes 2 to 4 make three choices, and positions 0 and 5 land on the two ends. An id without a
    // look gets six choices, with position 5 left as it is.
    EXPECT_EQ(tool->getBrushSizesCount(ranged), 3);
    EXPECT_EQ(tool->getBrushSizeIndex(0, ranged), 2);
    EXPECT_EQ(tool->getBrushSizeIndex(5, ranged), 4);
    EXPECT_EQ(tool->getBrushSizesCount(other), 6);
    EXPECT_EQ(tool->getBrushSizeIndex(5, other), 5);
}

TEST(ScatterToolTest, SpeedingUpGrowsTheClustersAcrossTheMove)
{
    auto module = look("growing");
    module->setStepSizeScale(0.25f);
    module->variableBrushSize = true;
    module->variableBrushSizeMaxScale = 2.0f;
    module->variableBrushSizeSlope = 0.0125f;
    // One stamp per cluster, so successive stamps show the growth from step to step.
    module->setDensity(1, 1);
    // The tool owns the look from the next line on; this pointer stays usable while the tool keeps
    // it.
    TextureBrushModule* growing = module.get();
    auto tool = toolWith<ScatterTool>(std::move(module));
    RecordingDrawingSurface surface(2000.0f, 2000.0f);
    surface.setToolSize(8.0f);
    tool->onTouchDown(0.0f, 0.0f, &surface);
    surface.clearLog();
    tool->onTouchMove(400.0f, 0.0f, &surface);
    // Read after the move, because the look's size scale follows the speed of the latest move.
    const float endSize = growing->getBrushSizeScaled(8.0f);
    const auto drawn = stamps(surface);
    ASSERT_GT(drawn.size(), 3u);
    EXPECT_GT(endSize, 8.0f);
    float previous = 8.0f;
    for (const auto& stamp : drawn) {
        EXPECT_GT(stamp[2], previous);
        // The small factor allows for rounding when the size is interpolated to the end of the
        // move.
        EXPECT_LE(stamp[2], endSize * (1.0f + 1e-6f));
        previous = stamp[2];
    }
    // The last cluster lies within one step of the move's end.
    EXPECT_GT(drawn.back()[2], 8.0f + 0.9f * (endSize - 8.0f));
}

TEST(ScatterToolTest, ClustersDrawCountThenOffsetTurnAndTexturePerStamp)
{
    auto module = look("cluster");
    module->setStepSizeScale(1.0f);
    module->setDensity(2, 5);
    module->setOffsetScale(0.5f, 0.5f);
    module->randomizeRotation = true;
    module->tintColor = true;
    TextureBrushModule* cluster = module.get();
    auto tool = toolWith<ScatterTool>(std::move(module));
    RecordingDrawingSurface surface;
    surface.setToolSize(20.0f);
    PM_PRNG::rand31pmc_seedi(4242);
    surface.clearLog();
    tool->scatterAtPoint(100.0f, 50.0f, 20.0f, 20.0f, &surface);

    // The same seed again, so these calls repeat the tool's draws: the count once, then offset and
    // turn for each stamp. A different order in the tool would shift the later numbers. The look
    // has a fixed texture, so no draw is repeated for it.
    PM_PRNG::rand31pmc_seedi(4242);
    const int count = cluster->getScatterCount();
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
        float ox = 0, oy = 0;
        cluster->getOffset(20.0f, 128.0f, ox, oy);
        const float turn = cluster->getRotation();
        char line[160];
        // Nine significant digits identify a float exactly, so comparing the text compares the
        // values. The offset is added straight to the point, with no half size taken off.
        std::snprintf(line, sizeof line, "drawTexture %.9g %.9g 20 20 %.9g cluster.png tinted", 100.0f + ox, 50.0f + oy,
                      turn);
        expected.push_back(line);
    }
    EXPECT_GE(count, 2);
    EXPECT_EQ(surface.linesOf("drawTexture"), expected);
}

TEST(PatternFillToolTest, FillsWithThePatternOfTheVisualId)
{
    auto tool = PatternFillTool::create("");
    PXTexture* stripes = tool->addPatternTexture("stripes.png", "stripes");
    ASSERT_NE(stripes, nullptr);
    EXPECT_TRUE(stripes->repeat);
    // A pattern without a visual id could not be selected later, so it is refused with null.
    EXPECT_EQ(tool->addPatternTexture("nameless.png", ""), nullptr);
    RecordingDrawingSurface surface;
    std::string id = "stripes";
    tool->setVisualId(id);
    tool->onTouchDown(10.0f, 10.0f, &surface);
    tool->onTouchMove(100.0f, 10.0f, &surface);
    // A second move is needed for a line, since the curve lags one sample behind the touches.
    tool->onTouchMove(100.0f, 100.0f, &surface);
    id = "unknown";
    tool->setVisualId(id);
    tool->onTouchDown(5.0f, 5.0f, &surface);
    const auto fills = surface.linesOf("lineToTextureFill");
    ASSERT_FALSE(fills.empty());
    for (const std::string& fill : fills) {
        EXPECT_NE(fill.find(" stripes.png"), std::string::npos) << fill;
    }
    // The second stroke is a touch down alone, so its unknown id shows in the circle, which falls
    // back to the default texture.
    EXPECT_EQ(surface.linesOf("drawCircleTextureFill"),
              (std::vector<std::string>{"drawCircleTextureFill 10 10 stripes.png",
                                        "drawCircleTextureFill 5 5 default_texture.png"}));
}

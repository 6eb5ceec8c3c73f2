/*
 * Checks how layout scales, atlas file names and measured sizes follow from the window and the
 * sprite frames in the cache. Each test sets a window first, lets ViewMetrics work from it, and
 * then reads the results through the class name, with no object in between. The order matters:
 * initScales is called after the window is set, and initMetrics after both the scales and the
 * frames are in place.
 */
#include "model/ViewMetrics.h"

#include "app/unit/AppTest.h"

#include "platform/engine/SpriteFrame.h"

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

class ViewMetricsTest : public AppTest {};

// One window width with what is expected of it. ui answers a request for four files, bg a request
// for one.
struct WidthCase {
    float width;
    float scaleFactor;
    float fontScaleFactor;
    Files ui;
    Files bg;
};

TEST_F(ViewMetricsTest, ScalesAndAtlasFilesFollowTheWindowWidthAtEveryBorder)
{
    // From 1081 up a request for four files yields four numbered names. In the narrower rows the
    // same request yields one unnumbered name.
    const Files ipadUI{"UIAtlas1-ipadhd.plist", "UIAtlas2-ipadhd.plist", "UIAtlas3-ipadhd.plist",
                       "UIAtlas4-ipadhd.plist"};
    // Rows sit on both sides of each border, so a comparison that is off by one shows up: 479
    // gives scale 1 and 480 gives 1.5. The font scale differs where the scale is 2.25, 3.375 or
    // 4.24, and is then 2, 3 or 4. At 1081 the files change while both scales stay as they were at
    // 1080.
    const WidthCase cases[] = {
        {320, 1, 1, {"UIAtlas-mdpi.plist"}, {"BGAtlas-mdpi.plist"}},
        {479, 1, 1, {"UIAtlas-mdpi.plist"}, {"BGAtlas-mdpi.plist"}},
        {480, 1.5f, 1.5f, {"UIAtlas-mdpi.plist"}, {"BGAtlas-mdpi.plist"}},
        {639, 1.5f, 1.5f, {"UIAtlas-mdpi.plist"}, {"BGAtlas-mdpi.plist"}},
        {640, 2, 2, {"UIAtlas-hd.plist"}, {"BGAtlas-hd.plist"}},
        {719, 2, 2, {"UIAtlas-hd.plist"}, {"BGAtlas-hd.plist"}},
        {720, 2.25f, 2, {"UIAtlas-hd.plist"}, {"BGAtlas-hd.plist"}},
        {800, 2.25f, 2, {"UIAtlas-hd.plist"}, {"BGAtlas-hd.plist"}},
        {1079, 2.25f, 2, {"UIAtlas-hd.plist"}, {"BGAtlas-hd.plist"}},
        {1080, 3.375f, 3, {"UIAtlas-xhdpi.plist"}, {"BGAtlas-xhdpi.plist"}},
        {1081, 3.375f, 3, ipadUI, {"BGAtlas-ipadhd.plist"}},
        {1200, 3.375f, 3, ipadUI, {"BGAtlas-ipadhd.plist"}},
        {1279, 3.375f, 3, ipadUI, {"BGAtlas-ipadhd.plist"}},
        {1280, 4, 4, ipadUI, {"BGAtlas-ipadhd.plist"}},
        {1535, 4, 4, ipadUI, {"BGAtlas-ipadhd.plist"}},
        {1536, 4.24f, 4, ipadUI, {"BGAtlas-ipadhd.plist"}},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        // The height stays at 900, so the expected vertical centre is 450 in every row.
        window(c.width, 900);
        ViewMetrics::initScales();
        EXPECT_FLOAT_EQ(ViewMetrics::scaleFactor, c.scaleFactor);
        EXPECT_FLOAT_EQ(ViewMetrics::fontScaleFactor, c.fontScaleFactor);
        EXPECT_FLOAT_EQ(ViewMetrics::_size.width, c.width);
        EXPECT_FLOAT_EQ(ViewMetrics::_center.x, c.width / 2);
        EXPECT_FLOAT_EQ(ViewMetrics::_center.y, 450);
        EXPECT_EQ(ViewMetrics::buildAssetPath("UIAtlas", "plist", 4), c.ui);
        EXPECT_EQ(ViewMetrics::buildAssetPath("BGAtlas", "plist", 1), c.bg);
    }
    // Below two files the largest screens get the single name.
    window(1200, 900);
    EXPECT_EQ(ViewMetrics::buildAssetPath("LoadingAtlas", "plist", 0), Files{"LoadingAtlas-ipadhd.plist"});
}

TEST_F(ViewMetricsTest, AssetScaleIsTwoOnlyForA1024WindowAtAContentScaleAboveOne)
{
    // Sizes are in pixels, and dividing by the content scale gives points: 2050 / 2 = 1025 misses
    // 1024 and yields 1. Either side may be the one that measures 1024.
    const struct {
        float width, height, contentScale, expected;
    } cases[] = {
        {2048, 1536, 2, 2}, // 1024 x 768 points
        {1536, 2048, 2, 2}, // 768 x 1024
        {1024, 768, 1, 1},
        {2050, 1536, 2, 1}, // 1025 x 768
        {2048, 2048, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " @" + std::to_string(c.contentScale));
        director().setContentScaleFactor(c.contentScale);
        window(c.width, c.height);
        EXPECT_FLOAT_EQ(ViewMetrics::assetScale(), c.expected);
    }
}

TEST_F(ViewMetricsTest, MetricsComeFromTheFrameSizesAndTheScale)
{
    window(640, 960);
    ViewMetrics::initScales();
    auto frame = [](const char* name, float w, float h) {
        // The frame has no texture; only the size of its rectangle matters here.
        engine::SpriteFrameCache::shared().addSpriteFrame(
            engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, w, h)), name);
    };
    frame("UIAtlas/NavBar-Bg.png", 640, 88);
    frame("UIAtlas/NavInfoBar-Bg.png", 640, 44);
    frame("UIAtlas/PurchaseButtonOverlay-Green-Normal.png", 160, 86);
    frame("UIAtlas/ChooseWord-Bg-Top.png", 600, 96);
    frame("UIAtlas/DrawingTool-Bg.png", 640, 108);
    frame("UIAtlas/ChooseWordCategory-Bg.png", 600, 60);
    frame("UIAtlas/ChooseWord-Bg-Bottom.png", 600, 32);
    ViewMetrics::initMetrics();
    EXPECT_FLOAT_EQ(ViewMetrics::topBarHeight, 88);
    // The sum of both bar frames, 88 + 44.
    EXPECT_FLOAT_EQ(ViewMetrics::topBarPlusInfoBarHeight, 132);
    EXPECT_FLOAT_EQ(ViewMetrics::categoryRowHeight, 86);
    EXPECT_FLOAT_EQ(ViewMetrics::wordSelectHeaderWidth, 600);
    EXPECT_FLOAT_EQ(ViewMetrics::tableRowHeightMedium, 96);
    EXPECT_FLOAT_EQ(ViewMetrics::footerHeight, 108);
    EXPECT_FLOAT_EQ(ViewMetrics::tableHeaderHeight, 60);
    EXPECT_FLOAT_EQ(ViewMetrics::bottomRowHeight, 32);
    // No frame above is 100, 80 or 144 high, so these values are not plain frame heights.
    EXPECT_FLOAT_EQ(ViewMetrics::rowHeightMedium, 100);
    EXPECT_FLOAT_EQ(ViewMetrics::drawingControlColorHeight, 80);
    EXPECT_FLOAT_EQ(ViewMetrics::inventoryShopButonHeight, 96);
    EXPECT_FLOAT_EQ(ViewMetrics::inventoryPromoButonHeight, 144);

    // A missing frame reads as 0 rather than keeping a stale value.
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("UIAtlas/NavBar-Bg.png");
    ViewMetrics::initMetrics();
    EXPECT_FLOAT_EQ(ViewMetrics::topBarHeight, 0);
    // The sum is formed again with the missing bar as 0, so 0 + 44.
    EXPECT_FLOAT_EQ(ViewMetrics::topBarPlusInfoBarHeight, 44);
}

} // namespace

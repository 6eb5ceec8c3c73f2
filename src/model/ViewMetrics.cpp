/*
 * Holds the layout values as shared static state and picks asset file names by window width.
 * initScales has to run before initMetrics, which multiplies some heights by scaleFactor, and the
 * atlases have to be loaded before initMetrics looks up their frames. buildAssetPath and
 * assetScale ask the director for the window each time, so they do not depend on either call.
 */
#include "model/ViewMetrics.h"

#include "framework/CSMLogger.h"

#include "platform/engine/Director.h"
#include "platform/engine/SpriteFrameCache.h"

engine::Vec2 ViewMetrics::_center;
engine::Size ViewMetrics::_size;
float ViewMetrics::scaleFactor = 1;
float ViewMetrics::fontScaleFactor = 1;
float ViewMetrics::topBarHeight = 0;
float ViewMetrics::topBarPlusInfoBarHeight = 0;
float ViewMetrics::categoryRowHeight = 0;
float ViewMetrics::wordSelectHeaderWidth = 0;
float ViewMetrics::footerHeight = 0;
float ViewMetrics::tableHeaderHeight = 0;
float ViewMetrics::tableRowHeightMedium = 0;
float ViewMetrics::bottomRowHeight = 0;
float ViewMetrics::rowHeightMedium = 0;
float ViewMetrics::drawingControlColorHeight = 0;
float ViewMetrics::inventoryShopButonHeight = 0;
float ViewMetrics::inventoryPromoButonHeight = 0;

namespace {

engine::Size frameSize(const char* name)
{
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) {
        // A missing frame is logged and measured as zero, so the remaining metrics are still set.
        CSMLOG(CSMLOG_INFO, "ViewMetrics: no frame %s", name);
        return engine::Size();
    }
    return frame->getOriginalSize();
}

} // namespace

void ViewMetrics::initScales()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    _size = window;
    _center = engine::Vec2(window.width / 2, window.height / 2);

    // Widest first, because the loop stops at the first row that fits. A width of 1100 takes the
    // 1080 row, with scale 3.375 and font scale 3.
    static const struct {
        float minWidth;
        float scale;
        float fontScale;
    } steps[] = {{1536, 4.24f, 4}, {1280, 4, 4}, {1080, 3.375f, 3}, {720, 2.25f, 2},
                 {640, 2, 2},      {480, 1.5f, 1.5f}};
    // Windows narrower than 480 match no row and keep these values.
    scaleFactor = 1;
    fontScaleFactor = 1;
    for (const auto& step : steps) {
        if (window.width >= step.minWidth) {
            scaleFactor = step.scale;
            fontScaleFactor = step.fontScale;
            break;
        }
    }
}

void ViewMetrics::initMetrics()
{
    topBarHeight = frameSize("UIAtlas/NavBar-Bg.png").height;
    topBarPlusInfoBarHeight = topBarHeight + frameSize("UIAtlas/NavInfoBar-Bg.png").height;
    categoryRowHeight = frameSize("UIAtlas/PurchaseButtonOverlay-Green-Normal.png").height;
    // One frame supplies two metrics: its width the header's, its height the medium table row's.
    const engine::Size wordSelectTop = frameSize("UIAtlas/ChooseWord-Bg-Top.png");
    wordSelectHeaderWidth = wordSelectTop.width;
    tableRowHeightMedium = wordSelectTop.height;
    footerHeight = frameSize("UIAtlas/DrawingTool-Bg.png").height;
    tableHeaderHeight = frameSize("UIAtlas/ChooseWordCategory-Bg.png").height;
    bottomRowHeight = frameSize("UIAtlas/ChooseWord-Bg-Bottom.png").height;
    // These four have no frame behind them and scale a base height: at scale 2.25 the row is
    // 112.5.
    rowHeightMedium = 50 * scaleFactor;
    drawingControlColorHeight = 40 * scaleFactor;
    inventoryShopButonHeight = 48 * scaleFactor;
    inventoryPromoButonHeight = 72 * scaleFactor;
}

// Window width w: above 1080 the largest files ("-ipadhd", the interface split into four),
// exactly 1080 "-xhdpi", from 640 "-hd", below that "-mdpi".
std::vector<std::string> ViewMetrics::buildAssetPath(const std::string& base, const std::string& extension, int count)
{
    const float w = engine::Director::sharedDirector()->getWinSize().width;
    if (w > 1080) {
        // count is only a threshold: 2 or more gives four names, "base1-ipadhd" to "base4-ipadhd"
        // for the base "base". Narrower windows ignore it and get one file.
        if (count < 2) {
            return {base + "-ipadhd." + extension};
        }
        std::vector<std::string> files;
        for (int part = 1; part <= 4; ++part) {
            files.push_back(base + std::to_string(part) + "-ipadhd." + extension);
        }
        return files;
    }
    if (w == 1080) {
        return {base + "-xhdpi." + extension};
    }
    if (w >= 640) {
        return {base + "-hd." + extension};
    }
    return {base + "-mdpi." + extension};
}

float ViewMetrics::assetScale()
{
    const engine::Director* director = engine::Director::sharedDirector();
    const engine::Size window = director->getWinSize();
    // Either side may match, so the result is the same in portrait and landscape.
    const bool size1024 = window.width == 1024 || window.height == 1024;
    return size1024 && director->getContentScaleFactor() > 1 ? 2.0f : 1.0f;
}

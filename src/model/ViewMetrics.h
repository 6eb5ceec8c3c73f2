// model/ViewMetrics.h
#pragma once

// The device-dependent layout values every view sizes itself by, and by which the drawing
// records recognise a large screen (it has its own ink limits and brush tables). `initScales`
// fills the window geometry and the layout and font scales from the window width before any
// view exists (the application hands the scales on to the widgets of ui/); `initMetrics` reads
// the heights and widths of the interface's frames once the atlases are in. A frame that is
// missing reads as 0. The asset files and their scale follow the window size as well. Plain
// values below every view, so screens and records read them without reaching the application.

#include "platform/engine/Geometry.h"

#include <string>
#include <vector>

class ViewMetrics {
public:
    static void initScales();
    static void initMetrics();

    // The side, in points, by which a large screen is recognised.
    static constexpr float kLargeScreenSide = 1024.0f;
    // A large screen: the window is exactly 1024 points wide or exactly 1024 points high.
    static bool isLargeScreen() { return _size.width == kLargeScreenSide || _size.height == kLargeScreenSide; }

    // The files of an asset family for the current window width (see the .cpp for the table).
    static std::vector<std::string> buildAssetPath(const std::string& base, const std::string& extension, int count);
    // 2 for a window of width or height 1024 at a content scale above 1; 1 otherwise.
    static float assetScale();

    static engine::Vec2 _center;
    // The engine's window size in points.
    static engine::Size _size;
    static float scaleFactor;
    static float fontScaleFactor;

    static float topBarHeight;
    static float topBarPlusInfoBarHeight;
    static float categoryRowHeight;
    static float wordSelectHeaderWidth;
    static float footerHeight;
    static float tableHeaderHeight;
    static float tableRowHeightMedium;
    static float bottomRowHeight;
    static float rowHeightMedium;
    static float drawingControlColorHeight;
    static float inventoryShopButonHeight;
    static float inventoryPromoButonHeight;
};

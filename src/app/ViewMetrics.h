// app/ViewMetrics.h
#pragma once

// Layout metrics of the window, set once at start-up and read by every view and by the
// drawing records (large screens get their own ink limits and brush tables).
class ViewMetrics {
public:
    struct WindowSize {
        float width;
        float height;
    };

    // The engine's window size in points.
    inline static WindowSize _size{0.0f, 0.0f};

    // The side, in points, by which a large screen is recognised.
    static constexpr float kLargeScreenSide = 1024.0f;

    // A large screen: the window is exactly 1024 points wide or exactly 1024 points high.
    static bool isLargeScreen() { return _size.width == kLargeScreenSide || _size.height == kLargeScreenSide; }
};

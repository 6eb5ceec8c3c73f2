// app/ViewMetrics.h
#pragma once

// Layout metrics of the window, set once at start-up and read by every view and by the
// drawing records (large screens get their own ink limits and brush tables).
class ViewMetrics {
public:
    struct WindowSize {
        float width = 0.0f;
        float height = 0.0f;
    };

    // The engine's window size in points.
    inline static WindowSize _size{};

    // The side, in points, by which a large screen is recognised.
    static constexpr float kLargeScreenSide = 1024.0f;

    // A large screen: the window is exactly 1024 points wide or exactly 1024 points high.
    static bool isLargeScreen() { return _size.width == kLargeScreenSide || _size.height == kLargeScreenSide; }
};

// drawing/BasicTool.h
#pragma once

// The shared base of the stroke tools: it keeps the tool settings, turns touch points into a
// smoothed stroke and draws it as a dot at touch-down followed by line segments. Smoothing is an
// exponential moving average of the touches, joined by cubic Bezier curves that AGG subdivides;
// the curve lags one smoothed sample behind the finger, so the stroke's last stretch is not
// drawn when the finger lifts. Every step is plain float arithmetic in a fixed order, so a
// replay of the same touches makes the same calls on the surface.

#include "drawing/IDrawingTool.h"

#include <vector>

class BasicTool : public IDrawingTool {
public:
    // Weight of a new touch in the moving average.
    static constexpr float kSmoothingFactor = 0.345f;

    BasicTool();
    ~BasicTool() override;

    void reset() override;
    void start(IDrawingSurface*) override {}
    void end(IDrawingSurface*) override {}
    void onTouchDown(float x, float y, IDrawingSurface* surface) override;
    void onTouchMove(float x, float y, IDrawingSurface* surface) override;
    void onTouchUp() override;
    void setColor(unsigned color, IDrawingSurface* surface) override;
    void setVisualId(std::string& visualId) override { this->visualId = visualId; }
    void setNormalizedSize(int size) override { normalizedSize = size; }
    void setOffset(float x, float y) override;
    void setAffineValues(float offsetX, float offsetY, float scaleX, float scaleY) override;
    void setEraserEnabled(bool enabled, IDrawingSurface* surface) override;
    bool getEraserEnabled() override { return eraserEnabled; }
    int getBrushSizesCount(std::string& visualId) override;
    int getBrushSizeIndex(int index, std::string&) override { return index; }
    std::string getVisualId() override { return visualId; }
    void setFilePath(const std::string& path) override { filePath = path; }
    bool init(const std::string& path) override;
    engine::Vec2 getLastPoint() override { return currentPoint; }

    // smoothedPoint moves 0.345 of the way to `point`; returns it.
    engine::Vec2 expMovingAvg(const engine::Vec2& point);
    static engine::Vec2 expMovingAvg(const engine::Vec2& a, const engine::Vec2& b, float t);
    // The points of the curve that the new touch completes (empty for the first move after
    // touch-down), without the curve's first point and ending with its last.
    std::vector<engine::Vec2> getSmoothedPointsCubic(const engine::Vec2& point);

    // AGG's curve subdivision gives a distance tolerance of (0.5 / scale)^2: this scale makes it
    // the tool's distanceToleranceSquare of 1.
    static constexpr double kApproximationScale = 0.5;

protected:
    // The start of every stroke: the pen is at (x, y) and the curve has its first sample.
    void beginStroke(float x, float y);
    // The canvas point of a surface point, by the inverse of the affine values.
    engine::Vec2 toCanvas(float x, float y) const;

    bool touching = false;
    std::string filePath;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float aspect = 1.0f;
    engine::Vec2 previousPoint;
    engine::Vec2 currentPoint;
    engine::Vec2 smoothedPoint;
    std::vector<engine::Vec2> samples;
    std::vector<engine::Vec2> controlPoints;
    int normalizedSize;
    std::string visualId;
    unsigned color = 0;
    bool eraserEnabled = false;
    bool smoothing = true;
    double approximationScale = kApproximationScale;
    double distanceToleranceSquare = 1.0;
    double angleTolerance = 0.0;
    double cuspLimit = 0.0;
};

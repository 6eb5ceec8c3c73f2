// drawing/ScatterTool.h
#pragma once

// The scatter tool (tool 12): at every step along the stroke it throws a cluster of jittered,
// turned stamps; a look with a variable size grows or shrinks them with the finger's speed,
// blending from the move's start size to its end size along the move. The generator is drawn
// from in a fixed order (per cluster the count, then per stamp offset, rotation and texture), so
// a replay from the same seed throws the same clusters.

#include "drawing/TextureBrushTool.h"

#include <memory>
#include <string>
#include <vector>

class ScatterTool : public TextureBrushTool {
public:
    static std::unique_ptr<ScatterTool> create(const std::string& filePath);
    // With the configuration's looks of the scatter tool (tool 12).
    static std::unique_ptr<ScatterTool> create(const DrawingToolConfiguration& configuration,
                                               const std::string& filePath);

    void onTouchDown(float x, float y, IDrawingSurface* surface) override;
    void onTouchMove(float x, float y, IDrawingSurface* surface) override;
    bool drawLineSegment(engine::Vec2& from, engine::Vec2& to, float size, IDrawingSurface* surface) override;
    void scatterAtPoint(float x, float y, float width, float height, IDrawingSurface* surface);
    static float calculateSmoothedLineLength(const std::vector<engine::Vec2>& points);

private:
    float progress = 0.0f;
    float pathLength = 0.0f;
    float startSize = 0.0f;
    float endSize = 0.0f;
    engine::Vec2 lastMovePoint;
};

// drawing/PixelTool.h
#pragma once

// The pixel tool (tool 10): square cells on a grid fixed to the canvas, so cells line up at any
// zoom. A move fills the cells on the Bresenham line between the cells of the last and the new
// smoothed point. Only the part of the line whose cells can touch the surface is walked, so a far
// jump in a peer's track costs the cells near the surface and draws only those on it.

#include "drawing/BasicTool.h"

#include <memory>
#include <string>

class PixelTool : public BasicTool {
public:
    // `largeScreen`: the window is exactly 1024 points wide or high (its sizes start one later).
    static std::unique_ptr<PixelTool> create(const std::string& filePath, bool largeScreen);
    // Reads the window size from the director.
    static std::unique_ptr<PixelTool> create(const std::string& filePath);

    explicit PixelTool(bool largeScreen);

    void onTouchDown(float x, float y, IDrawingSurface* surface) override;
    void onTouchMove(float x, float y, IDrawingSurface* surface) override;
    int getBrushSizesCount(std::string& visualId) override;
    int getBrushSizeIndex(int index, std::string& visualId) override;

    // Cell size in canvas pixels.
    float getPixelWidth(IDrawingSurface* surface) const;
    float getPixelHeight(IDrawingSurface* surface) const;
    engine::Vec2 getGridPoint(const engine::Vec2& p, IDrawingSurface* surface) const;

private:
    void drawGridLine(const engine::Vec2& from, const engine::Vec2& to, IDrawingSurface* surface);
    void drawCell(int x, int y, float w, float h, IDrawingSurface* surface);

    bool largeScreen;
};

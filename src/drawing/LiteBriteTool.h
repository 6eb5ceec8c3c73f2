// drawing/LiteBriteTool.h
#pragma once

// The peg-light tool (tool 11): glowing pegs on a staggered grid over a black board. Every peg
// first clears its cell, so a peg of another colour is replaced rather than blended. Choosing
// the tool turns the board black; leaving it turns the board white again. A move walks the cells
// between its two points; cells off the surface are walked but not drawn.

#include "drawing/BasicTool.h"
#include "drawing/PXTexture.h"

#include <memory>
#include <string>

class LiteBriteTool : public BasicTool {
public:
    static std::unique_ptr<LiteBriteTool> create(const std::string& filePath, bool noRowOffset = false);

    explicit LiteBriteTool(bool noRowOffset);

    bool init(const std::string& filePath) override;
    void start(IDrawingSurface* surface) override;
    void end(IDrawingSurface* surface) override;
    void onTouchDown(float x, float y, IDrawingSurface* surface) override;
    void onTouchMove(float x, float y, IDrawingSurface* surface) override;

    // Peg radius: the surface's tool size (at least half a pixel, so the pitch can be divided by).
    float getPixelRadius(IDrawingSurface* surface) const;
    // The centre of the cell under p.
    engine::Vec2 getGridPoint(const engine::Vec2& p, IDrawingSurface* surface) const;
    // How far the peg of `cell` moves sideways on an odd row, towards the touch.
    float getRowXOffset(const engine::Vec2& cell, const engine::Vec2& touch, IDrawingSurface* surface) const;

private:
    void drawGridLine(const engine::Vec2& from, const engine::Vec2& to, bool erase, IDrawingSurface* surface);
    void drawPeg(engine::Vec2 centre, bool towardsRight, bool erase, IDrawingSurface* surface);

    bool noRowOffset;
    PXTexture pegTexture;
};

// A drawing surface that draws nothing, for benchmarks of what lies before the GPU: the parser,
// the drawing area and the tools. It is a scene-graph node with both surface interfaces, so a
// drawing area can be made on it; it counts the drawing calls and the stamps it is given.
#pragma once

#include "drawing/EngineSurfaceAdaptor.h"
#include "drawing/IDrawingSurface.h"

#include "platform/engine/Node.h"

#include <cstddef>
#include <string>

// Takes a drawing area's commands at almost no cost of its own, so that a benchmark times the code
// sending them. Line, circle and rectangle calls go into one tally and drawTexture into another,
// while moves, clears and screen effects leave both alone. State that callers may read back is
// kept: the tool's colour and size, the saved-screen count, and the node's content size, which
// doubles as the surface size. Neither clear() nor reset() touches the tallies, so a caller
// measuring several runs has to take differences or zero them itself.
class NullDrawingSurface : public engine::Node, public IDrawingSurface, public EngineSurfaceAdaptor {
public:
    static NullDrawingSurface* create(const engine::Size& size)
    {
        auto* surface = new NullDrawingSurface();
        surface->init();
        surface->setContentSize(size);
        // The pool now holds the creating reference, so a caller that needs the surface past the
        // pool's next drain must retain it.
        surface->autorelease();
        return surface;
    }

    void moveTo(float, float) override {}
    void lineTo(float, float) override { ++calls; }
    void lineToTextureFill(float, float, PXTexture*) override { ++calls; }
    void drawCircle(float, float) override { ++calls; }
    void drawCircle(float, float, float) override { ++calls; }
    void drawCircleTextureFill(float, float, PXTexture*) override { ++calls; }
    void drawCircleTextureFill(float, float, float, PXTexture*) override { ++calls; }
    void drawRect(float, float, float, float) override { ++calls; }
    void clear(unsigned) override {}
    void flush() override {}
    void drawTexture(PXTexture*, float, float, float, float, bool, float) override { ++stamps; }
    void begin() override {}
    void end() override {}
    void setToolColor(unsigned color) override { toolColor = color; }
    unsigned getToolColor() override { return toolColor; }
    void setToolSize(float size) override { toolSize = size; }
    float getToolSize() override { return toolSize; }
    void highlighterModeEnabled(bool) override {}
    // Stays white whatever colour clear() was given, as that call keeps nothing.
    unsigned getClearColor() override { return 0xFFFFFF; }
    float getWidth() override { return getContentSize().width; }
    float getHeight() override { return getContentSize().height; }
    float getPenLocationX() override { return 0.0f; }
    float getPenLocationY() override { return 0.0f; }
    void fadingInkModeEnabled(bool) override {}

    void setSurfaceSize(const engine::Size& size) override { setContentSize(size); }
    void setViewport(const engine::Rect&) override {}
    void setCanvasScale(float, float) override {}
    void saveScreen() override { ++screens; }
    // Equals the saves so far: 0 before the first saveScreen(), 2 after two; applying a screen or
    // reset() does not lower it.
    int getScreenTextureIndex() override { return screens; }
    void applyScreenAtIndex(int) override {}
    void saveSurfaceToFile(std::string) override {}
    void wipeLeftOfLine(const engine::Vec2&, const engine::Vec2&) override {}
    void fadeScreen(float) override {}
    float getColorCoverage(int) override { return 0.0f; }
    void reset() override {}

    std::size_t stamps = 0;
    std::size_t calls = 0;

private:
    unsigned toolColor = 0;
    float toolSize = 1.0f;
    int screens = 0;
};

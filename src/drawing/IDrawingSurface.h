// drawing/IDrawingSurface.h
#pragma once

// What a stroke tool draws on. Tools never touch OpenGL: they move the pen, draw segments,
// circles, rectangles and stamps, clear and flush through these operations. Coordinates are in
// points with the origin at the surface's top-left corner and y growing downwards; colours are
// 0xRRGGBB and opacity runs from 0 to 1. A surface may defer the drawing to its next frame.

class PXTexture;

class IDrawingSurface {
public:
    virtual ~IDrawingSurface() = default;

    virtual void moveTo(float x, float y) = 0;
    virtual void lineTo(float x, float y) = 0;
    virtual void lineToTextureFill(float x, float y, PXTexture* fill) = 0;
    virtual void drawCircle(float x, float y) = 0;
    virtual void drawCircle(float x, float y, float radius) = 0;
    virtual void drawCircleTextureFill(float x, float y, PXTexture* fill) = 0;
    virtual void drawCircleTextureFill(float x, float y, float radius, PXTexture* fill) = 0;
    virtual void drawRect(float x, float y, float width, float height) = 0;
    virtual void clear(unsigned color) = 0;
    virtual void flush() = 0;
    // The rectangle's corner is at (x, y); `rotation` in degrees about its centre.
    virtual void drawTexture(PXTexture* texture, float x, float y, float width, float height, bool tinted,
                             float rotation) = 0;
    virtual void begin() = 0;
    virtual void end() = 0;
    virtual void setToolColor(unsigned color) = 0;
    virtual unsigned getToolColor() = 0;
    // A diameter in points.
    virtual void setToolSize(float size) = 0;
    virtual float getToolSize() = 0;
    virtual void highlighterModeEnabled(bool enabled) = 0;
    virtual unsigned getClearColor() = 0;
    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual float getPenLocationX() = 0;
    virtual float getPenLocationY() = 0;
    virtual void fadingInkModeEnabled(bool enabled) = 0;
};

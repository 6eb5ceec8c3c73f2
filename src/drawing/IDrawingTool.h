// drawing/IDrawingTool.h
#pragma once

// A stroke tool: turns the touch points of one stroke, in surface coordinates, into operations on
// a drawing surface. Tools are deterministic: the same points in the same order make the same
// marks, on every device, so a replayed track looks as it was drawn.

#include "platform/engine/Geometry.h"

#include <string>

class IDrawingSurface;

class IDrawingTool {
public:
    virtual ~IDrawingTool() = default;

    virtual void reset() = 0;
    // The tool becomes current / stops being current.
    virtual void start(IDrawingSurface* surface) = 0;
    virtual void end(IDrawingSurface* surface) = 0;
    virtual void onTouchDown(float x, float y, IDrawingSurface* surface) = 0;
    virtual void onTouchMove(float x, float y, IDrawingSurface* surface) = 0;
    virtual void onTouchUp() = 0;
    virtual void setColor(unsigned color, IDrawingSurface* surface) = 0;
    virtual void setVisualId(std::string& visualId) = 0;
    virtual void setNormalizedSize(int size) = 0;
    virtual void setOffset(float x, float y) = 0;
    virtual void setAffineValues(float offsetX, float offsetY, float scaleX, float scaleY) = 0;
    virtual void setEraserEnabled(bool enabled, IDrawingSurface* surface) = 0;
    virtual bool getEraserEnabled() = 0;
    virtual int getBrushSizesCount(std::string& visualId) = 0;
    virtual int getBrushSizeIndex(int index, std::string& visualId) = 0;
    virtual std::string getVisualId() = 0;
    virtual void setFilePath(const std::string& path) = 0;
    virtual bool init(const std::string& filePath) = 0;
    virtual engine::Vec2 getLastPoint() = 0;
};

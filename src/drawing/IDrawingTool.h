// drawing/IDrawingTool.h
#pragma once

// A drawing tool as the drawing area sees it: it is given the touches of a stroke in surface
// coordinates and the settings a track records (size, colour, eraser, look), and draws on the
// surface it is handed. The receiving device replays the same calls, so a tool must turn the
// same calls, in the same order, into the same drawing operations.

#include "platform/engine/Geometry.h"

#include <string>

class IDrawingSurface;

class IDrawingTool {
public:
    virtual ~IDrawingTool() = default;

    // Forgets the stroke in progress.
    virtual void reset() = 0;
    // The tool becomes / stops being the current one.
    virtual void start(IDrawingSurface* surface) = 0;
    virtual void end(IDrawingSurface* surface) = 0;

    virtual void onTouchDown(float x, float y, IDrawingSurface* surface) = 0;
    virtual void onTouchMove(float x, float y, IDrawingSurface* surface) = 0;
    virtual void onTouchUp() = 0;

    // 0x00RRGGBB.
    virtual void setColor(unsigned color, IDrawingSurface* surface) = 0;
    virtual void setVisualId(std::string& visualId) = 0;
    virtual void setNormalizedSize(int size) = 0;
    virtual void setOffset(float x, float y) = 0;
    // The mapping from canvas to surface: surface point = canvas point x scale + offset.
    virtual void setAffineValues(float offsetX, float offsetY, float scaleX, float scaleY) = 0;
    virtual void setEraserEnabled(bool enabled, IDrawingSurface* surface) = 0;
    virtual bool getEraserEnabled() = 0;
    virtual int getBrushSizesCount(std::string& visualId) = 0;
    virtual int getBrushSizeIndex(int index, std::string& visualId) = 0;
    virtual std::string getVisualId() = 0;
    virtual void setFilePath(const std::string& filePath) = 0;
    virtual bool init(const std::string& filePath) = 0;
    virtual engine::Vec2 getLastPoint() = 0;
};

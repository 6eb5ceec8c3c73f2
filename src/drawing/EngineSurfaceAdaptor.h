// drawing/EngineSurfaceAdaptor.h
#pragma once

// What only the drawing screen needs of a surface: its size, the viewport of the recorded
// drawing, the undo snapshots ("screens"), the coverage of one colour and saving the picture.
// Snapshot index k names the canvas as it was after the k-th save since the last size change.

#include "platform/engine/Geometry.h"

#include <string>

class EngineSurfaceAdaptor {
public:
    virtual void setSurfaceSize(const engine::Size& size) = 0;
    virtual void setViewport(const engine::Rect& viewport) = 0;
    virtual void setCanvasScale(float scaleX, float scaleY) = 0;
    virtual void saveScreen() = 0;
    virtual int getScreenTextureIndex() = 0;
    virtual void applyScreenAtIndex(int index) = 0;
    virtual void saveSurfaceToFile(std::string path) = 0;
    virtual void wipeLeftOfLine(const engine::Vec2& a, const engine::Vec2& b) = 0;
    virtual void fadeScreen(float amount) = 0;
    // The fraction of canvas pixels whose bytes, read as 0xRRGGBBAA, equal `colour`.
    virtual float getColorCoverage(int colour) = 0;
    virtual void reset() = 0;
    // True while the surface has more drawing queued than its next frame draws: a replay then
    // holds its track (the track's clock waits) until the surface has caught up. A surface that
    // draws at once is never behind.
    virtual bool isBehind() { return false; }

protected:
    ~EngineSurfaceAdaptor() = default;
};

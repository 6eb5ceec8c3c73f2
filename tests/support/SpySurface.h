// support/SpySurface.h
#pragma once

// A drawing surface without GL for the drawing area: a scene-graph node that logs every drawing
// call as RecordingDrawingSurface does, and keeps what the area asks of it through the adaptor
// (viewport, canvas scale, snapshots, wipes, saves) for the test to read. The colour coverage
// it reports is the colour asked about, so a test sees that the question got through.

#include "drawing/EngineSurfaceAdaptor.h"
#include "support/RecordingDrawingSurface.h"

#include "platform/engine/Node.h"

#include <string>
#include <utility>
#include <vector>

class SpySurface : public engine::Node, public RecordingDrawingSurface, public EngineSurfaceAdaptor {
public:
    static SpySurface* create(const engine::Size& size);

    void setSurfaceSize(const engine::Size& size) override;
    void setViewport(const engine::Rect& rect) override { viewport = rect; }
    void setCanvasScale(float x, float y) override { canvasScale = engine::Vec2(x, y); }
    void saveScreen() override { ++screenIndex; }
    int getScreenTextureIndex() override { return screenIndex; }
    void applyScreenAtIndex(int index) override { applied.push_back(index); }
    void saveSurfaceToFile(std::string path) override { saved.push_back(path); }
    void wipeLeftOfLine(const engine::Vec2& a, const engine::Vec2& b) override { wipes.emplace_back(a, b); }
    void fadeScreen(float) override {}
    float getColorCoverage(int colour) override { return static_cast<float>(colour); }
    void reset() override { ++resets; }

    engine::Rect viewport;
    engine::Vec2 canvasScale = engine::Vec2(1.0f, 1.0f);
    int screenIndex = 0;
    std::vector<int> applied;
    std::vector<std::string> saved;
    std::vector<std::pair<engine::Vec2, engine::Vec2>> wipes;
    int resets = 0;

private:
    explicit SpySurface(const engine::Size& size) : RecordingDrawingSurface(size.width, size.height) {}
};

// screens/support/AreaFixture.h
#pragma once

// What the drawing area's tests share: a surface without GL that logs what the area and its
// tools do to it (SpySurface), a drawing target that keeps every recorded command (CommandLog),
// the one-line text of a command, and touches sent the way the host sends them, through the
// director into the touch dispatcher (scene points, y up).

#include "drawing/EngineSurfaceAdaptor.h"
#include "records/DrawingCommand.h"
#include "support/RecordingDrawingSurface.h"

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/TouchDispatcher.h"

#include <string>
#include <utility>
#include <vector>

// "Pen Down 10,20", "Set Size 320x346", "Pen Up #1", "Pen Color 0x123456", ...
std::string commandText(const DrawingCommand& command);
std::vector<std::string> commandTexts(const std::vector<DrawingCommand>& commands);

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

class CommandLog {
public:
    void onCommand(DrawingCommand* command) { commands.push_back(*command); }
    std::vector<std::string> texts() const { return commandTexts(commands); }
    std::vector<DrawingCommand> commands;
};

inline void sendTouch(engine::TouchPhase phase, float x, float y, int id = 1)
{
    engine::Director* director = engine::Director::sharedDirector();
    director->handleTouch(phase, id, director->convertToUI(engine::Vec2(x, y)));
}

// A stroke through scene points: began at the first, moved through the rest, ended at the last.
void drag(const std::vector<engine::Vec2>& path, int id = 1);

// screens/support/AreaFixture.h
#pragma once

// What the drawing area's tests share: a drawing target that keeps every recorded command
// (CommandLog), the one-line text of a command, and touches sent the way the host sends them,
// through the director into the touch dispatcher (scene points, y up).

#include "records/DrawingCommand.h"
#include "support/SpySurface.h"

#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"

#include <string>
#include <utility>
#include <vector>

// "Pen Down 10,20", "Set Size 320x346", "Pen Up #1", "Pen Color 0x123456", ...
std::string commandText(const DrawingCommand& command);
std::vector<std::string> commandTexts(const std::vector<DrawingCommand>& commands);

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

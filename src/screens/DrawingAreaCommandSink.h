// screens/DrawingAreaCommandSink.h
#pragma once

// A replayed track played straight into the drawing area: the parser hands each command to this
// sink, which makes it the area's own call (DrawingArea::replayCommand, never recorded again),
// with no allocation or reference count per command. The commands that belong to the screen
// (End Of Drawing, Drawing Error) go to the screen's handler when one is set; others nobody acts
// on are dropped. `instant` puts the drawing on the canvas without its animations.

#include "records/DrawingCommandSink.h"

#include <functional>

class DrawingArea;
class DrawingCommand;

class DrawingAreaCommandSink : public DrawingCommandSink {
public:
    using ScreenHandler = std::function<void(const DrawingCommand&)>;

    explicit DrawingAreaCommandSink(DrawingArea& area, bool instant = false) : area(area), instant(instant) {}

    void setInstant(bool value) { instant = value; }
    bool getInstant() const { return instant; }
    void setScreenHandler(ScreenHandler handler) { screenHandler = std::move(handler); }

    void onDrawingCommand(const DrawingCommand& command) override;

private:
    DrawingArea& area;
    bool instant;
    ScreenHandler screenHandler;
};

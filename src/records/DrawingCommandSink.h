// records/DrawingCommandSink.h
#pragma once

// What takes a track's commands one at a time as the parser reads them (the drawing area's
// replay, a listing). The command is the parser's own and lives only for the call: nothing is
// allocated, copied or reference-counted to deliver it. A sink must not call back into the
// parser that delivers to it.

class DrawingCommand;

class DrawingCommandSink {
public:
    virtual void onDrawingCommand(const DrawingCommand& command) = 0;

protected:
    ~DrawingCommandSink() = default;
};

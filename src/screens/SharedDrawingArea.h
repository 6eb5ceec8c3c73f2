// screens/SharedDrawingArea.h
#pragma once

// Where the screens find the game's one drawing area. The game view makes the area when the game
// starts and hands it here (`set`); each gameboard screen borrows it while it is shown. The
// holder keeps a reference to the area until another one (or null) is set. Null when the game
// view has not started or the area could not be made. Engine thread only.

class DrawingArea;

class SharedDrawingArea {
public:
    static DrawingArea* get();
    static void set(DrawingArea* area);
};

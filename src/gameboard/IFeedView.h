// gameboard/IFeedView.h
#pragma once

// What the feed controller asks of the feed screen beyond every gameboard screen's part
// (IGameboardView): a fresh canvas when the drawing is replayed from its start. The screen
// implements both and stores itself in its controller when it appears.

class IFeedView {
public:
    virtual ~IFeedView() = default;

    // Clears the canvas (and what was shown over it at the end) for the drawing to play again.
    virtual void resetDrawingArea() = 0;
};

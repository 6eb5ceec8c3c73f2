// gameboard/IGameboardDrawingView.h
#pragma once

// What a drawing turn's controller asks of its screen beyond the gameboard view (IGameboardView,
// which draws replayed commands): the canvas to show for an undo step, the picture to hand to
// the host, and whether the drawing area takes touches. The drawing screens implement both
// interfaces and store themselves as their controller's view when they appear; a controller
// whose view lacks this one skips the calls (and then has no picture to hand over).

#include <string>

class IGameboardDrawingView {
public:
    virtual ~IGameboardDrawingView() = default;

    // Shows saved screen `index` (above 0), or a cleared canvas, which the drawing area records
    // unless the recorder (restored before the call) holds an empty track.
    virtual void updateScreenBuffer(int index) = 0;
    // The index of the screen the drawing area saved last (0 when none).
    virtual int getScreenBufferIndex() = 0;
    // Writes the canvas as a picture and returns its path; empty when it could not be written.
    virtual std::string saveDrawingBitmapToDisk() = 0;
    virtual void setDrawingInteractive(bool interactive) = 0;
    virtual void setToolCategory(int category) = 0;
    // The daily drawing's closing animation; posts "GameboardNotification_TurnTransitionComplete"
    // when it ends.
    virtual void showDrawingDoneAnimation() = 0;
};

// records/DrawingHistoryStep.h
#pragma once

// One point a drawing can return to with undo or redo: the canvas image the drawing area saved
// for it (an index into the surfaces' ring of saved screens; 0 or less is a cleared canvas) and
// the recorder's snapshot, owned by the step. Steps are shared between the history's lists.

#include "records/DrawingRecorderState.h"

#include <memory>

class DrawingHistoryStep {
public:
    DrawingHistoryStep() = default;
    DrawingHistoryStep(int bufferIndex, std::unique_ptr<DrawingRecorderState> state)
        : bufferIndex(bufferIndex), state(std::move(state))
    {
    }

    int bufferIndex = 0;
    std::unique_ptr<DrawingRecorderState> state;
};

// records/DrawingHistoryModel.h
#pragma once

// The undo and redo history of the drawing in progress (model registry slot 11). The current
// step is what the canvas and the recorder show now; up to getMaxSteps() older steps can be
// returned to, and the steps undone since the last new one can be redone. A new step empties the
// redo list and drops the oldest undo step beyond the limit.
//
// Every operation that changes the lists (add, an undo or redo that finds a step, clear) posts
// "GameboardNotification_DrawingHistoryChange" without payload, once; an undo or redo with
// nothing to return to changes nothing, posts nothing and returns an empty pointer.

#include "model/AbstractModel.h"
#include "records/DrawingHistoryStep.h"

#include <cstddef>
#include <deque>
#include <memory>

class DrawingHistoryModel : public AbstractModel {
public:
    using Step = std::shared_ptr<DrawingHistoryStep>;

    static constexpr int kMaxSteps = 5;

    static std::unique_ptr<DrawingHistoryModel> create();
    void init();

    void addStep(Step step);
    // The step to return to, which becomes current; empty when nothing can be undone.
    Step getUndoStep();
    // The step to return to, which becomes current; empty when nothing can be redone.
    Step getRedoStep();
    int getUndoCount() const { return static_cast<int>(undoSteps.size()); }
    int getRedoCount() const { return static_cast<int>(redoSteps.size()); }
    static int getMaxSteps() { return kMaxSteps; }
    const Step& getCurrentStep() const { return currentStep; }
    void clearHistory();

private:
    // Makes the last step of `from` current, keeping the current one at the back of `to`.
    Step stepBack(std::deque<Step>& from, std::deque<Step>& to);
    void postChange();

    std::deque<Step> undoSteps;
    std::deque<Step> redoSteps;
    Step currentStep;
};

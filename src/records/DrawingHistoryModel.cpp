/*
 * Keeps the steps as one line of time around the current step: the back of the undo list is the
 * next older step, the back of the redo list the next newer. Undo and redo are therefore one
 * operation, `stepBack`, with the lists swapped.
 */
#include "records/DrawingHistoryModel.h"

#include "platform/engine/NotificationCenter.h"

namespace {

constexpr const char kDrawingHistoryChange[] = "GameboardNotification_DrawingHistoryChange";

} // namespace

std::unique_ptr<DrawingHistoryModel> DrawingHistoryModel::create()
{
    auto model = std::make_unique<DrawingHistoryModel>();
    model->init();
    return model;
}

// Empties the same state as `clearHistory` but posts no notification.
void DrawingHistoryModel::init()
{
    undoSteps.clear();
    redoSteps.clear();
    currentStep.reset();
}

void DrawingHistoryModel::addStep(Step step)
{
    redoSteps.clear();
    if (currentStep) {
        undoSteps.push_back(std::move(currentStep));
    }
    currentStep = std::move(step);
    // The current step is not counted: after seven adds it is the seventh, and steps two to six
    // remain undoable.
    while (undoSteps.size() > static_cast<std::size_t>(kMaxSteps)) {
        undoSteps.pop_front();
    }
    postChange();
}

DrawingHistoryModel::Step DrawingHistoryModel::getUndoStep()
{
    return stepBack(undoSteps, redoSteps);
}

DrawingHistoryModel::Step DrawingHistoryModel::getRedoStep()
{
    return stepBack(redoSteps, undoSteps);
}

DrawingHistoryModel::Step DrawingHistoryModel::stepBack(std::deque<Step>& from, std::deque<Step>& to)
{
    if (from.empty()) {
        return Step();
    }
    Step step = std::move(from.back());
    from.pop_back();
    if (currentStep) {
        to.push_back(std::move(currentStep));
    }
    // Copied, since the step is also returned. With undo A, B and current C, an undo makes B
    // current and leaves C for redo.
    currentStep = step;
    postChange();
    return step;
}

void DrawingHistoryModel::clearHistory()
{
    undoSteps.clear();
    redoSteps.clear();
    currentStep.reset();
    postChange();
}

void DrawingHistoryModel::postChange()
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(kDrawingHistoryChange);
}

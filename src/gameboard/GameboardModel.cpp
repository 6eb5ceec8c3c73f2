#include "gameboard/GameboardModel.h"

#include "drawing/DrawingToolManager.h"
#include "drawing/DrawingToolSize.h"
#include "framework/CSMLogger.h"
#include "gameboard/AbstractGameboardController.h"
#include "gameboard/GameboardGuessingController.h"
#include "gameboard/GameboardDailyDrawController.h"
#include "gameboard/GameboardDailyGuessController.h"
#include "gameboard/GameboardGuessChallengeController.h"
#include "gameboard/GameboardQueuedGuessController.h"
#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardFeedController.h"
#include "gameboard/GameboardFreeDrawController.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/GameboardPlaybackController.h"
#include "model/UserData.h"
#include "platform/engine/NotificationCenter.h"
#include "records/DrawingRecorder.h"
#include "records/GuessingRecorder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// e squared minus one: a drawing that uses every tool scores ln(e^2) / 2 = 1 on that term.
constexpr double kToolVarietyScale = 6.3890560989306495;

bool isModeState(int state)
{
    return state > GameboardModel::STATE_NONE && state < GameboardModel::kStateCount;
}

void post(const char* name, void* payload = nullptr)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

} // namespace

std::unique_ptr<GameboardModel> GameboardModel::create()
{
    auto model = std::make_unique<GameboardModel>();
    model->init();
    return model;
}

GameboardModel::GameboardModel() : currentUser(UserData::create()), opponent(UserData::create()) {}

GameboardModel::~GameboardModel()
{
    // A controller outlives the model only while the engine still holds it (a schedule it did not
    // drop); it must then find no model rather than this dead one.
    if (currentController) {
        currentController->interrupt();
    }
    for (const auto& controller : controllers) {
        if (controller) {
            controller->setGameboardModel(nullptr);
        }
    }
}

void GameboardModel::init()
{
    guessingRecorder = std::make_unique<GuessingRecorder>();
    drawingRecorder = std::make_unique<DrawingRecorder>();
    // Each mode's controller is made here once its class exists, in the order guessing,
    // playback, drawing, free draw, feed, daily guess, daily draw, queued guess, guess challenge.
    setController(STATE_MATCH_GUESS, engine::makeRef<GameboardGuessingController>());
    setController(STATE_MATCH_PLAYBACK, engine::makeRef<GameboardPlaybackController>());
    setController(STATE_MATCH_WORD_SELECT, engine::makeRef<GameboardDrawingController>());
    setController(STATE_FREE_DRAW, engine::makeRef<GameboardFreeDrawController>());
    setController(STATE_FEED_PLAYBACK, engine::makeRef<GameboardFeedController>());
    setController(STATE_DAILY_GUESS, engine::makeRef<GameboardDailyGuessController>());
    setController(STATE_DAILY_DRAW, engine::makeRef<GameboardDailyDrawController>());
    setController(STATE_QUEUED_GUESS, engine::makeRef<GameboardQueuedGuessController>());
    setController(STATE_GUESS_CHALLENGE, engine::makeRef<GameboardGuessChallengeController>());
    currentController = nullptr;
    clearBrushesMap();
}

AbstractGameboardController* GameboardModel::getController(State forState) const
{
    return isModeState(forState) ? controllers[forState].get() : nullptr;
}

void GameboardModel::setController(State forState, engine::RefPtr<AbstractGameboardController> controller)
{
    if (!isModeState(forState)) {
        return;
    }
    engine::RefPtr<AbstractGameboardController>& slot = controllers[forState];
    if (slot && slot.get() == currentController) {
        currentController->end();
        currentController = nullptr;
    }
    if (slot) {
        slot->setGameboardModel(nullptr);
    }
    slot = std::move(controller);
}

void GameboardModel::setState(State newState, bool transition)
{
    if (!isModeState(newState)) {
        CSMLOG(CSMLOG_ERROR, "gameboard state %d does not exist; ignored", static_cast<int>(newState));
        return;
    }
    if (switching) {
        // The latest request wins; it runs when the switch in progress is done.
        switchPending = true;
        pendingState = newState;
        pendingTransition = transition;
        return;
    }
    switching = true;
    switchState(newState, transition);
    while (switchPending) {
        switchPending = false;
        switchState(pendingState, pendingTransition);
    }
    switching = false;
}

void GameboardModel::switchState(State newState, bool transition)
{
    if (currentController) {
        currentController->end();
    }
    if (newState != state) {
        word.clear();
        currentWord.loaded = false;
        category.clear();
    }
    currentController = controllers[newState].get();
    if (newState == STATE_MATCH_WORD_SELECT || newState == STATE_FREE_DRAW) {
        currentTool = 1;
        currentToolSize = -1;
        clearBrushesMap();
    }
    state = newState;
    result = RESULT_NONE;
    if (currentController) {
        // Held for the call: a controller that replaces itself while starting stays alive.
        engine::RefPtr<AbstractGameboardController> starting(currentController);
        starting->setGameboardModel(this);
        starting->start(transition);
    } else {
        CSMLOG(CSMLOG_ERROR, "gameboard state %d has no controller yet", static_cast<int>(newState));
    }
    if (drawingRecorder) {
        drawingRecorder->setGameState(newState);
    }
    int stateNumber = newState;
    post(GameboardNotificationName::kModelStateChange, &stateNumber);
}

void GameboardModel::setDrawingMode(DrawingModeID::ID mode)
{
    drawingMode = mode;
    post(GameboardNotificationName::kDrawingModeChange);
}

void GameboardModel::setFreeDraw(bool value)
{
    freeDraw = value;
    post(GameboardNotificationName::kFreeDrawChange);
}

float GameboardModel::getDrawingRecorderUsagePercentage() const
{
    if (!drawingRecorder) {
        return 0.0f;
    }
    return std::min(drawingRecorder->getUsagePercentage(), 1.0f);
}

void GameboardModel::increaseDrawingRecorderCapacity()
{
    if (drawingRecorder) {
        drawingRecorder->increaseRecorderCapacity();
    }
}

// --- Brushes map

void GameboardModel::clearBrushesMap()
{
    brushesMap.clear();
    const int sizes = DrawingToolSize::getNumberOfToolSizes();
    for (const auto& tool : DrawingToolManager::sharedToolManager()->getTools()) {
        for (int i = 0; i < sizes; ++i) {
            brushesMap[tool.first][DrawingToolSize::getNormalizedSize(i)] = false;
        }
    }
}

void GameboardModel::updateBrushesMap()
{
    if (currentTool > 0 && currentToolSize > 0) {
        brushesMap[currentTool][currentToolSize] = true;
    }
}

void GameboardModel::setCurrentTool(int32_t tool)
{
    currentTool = tool;
    updateBrushesMap();
}

void GameboardModel::setCurrentToolSize(int32_t size)
{
    currentToolSize = size;
    updateBrushesMap();
}

void GameboardModel::printBrushesMap() const
{
    for (const auto& tool : brushesMap) {
        for (const auto& size : tool.second) {
            CSMLOG(CSMLOG_DEBUG, "tool: %i   size: %i    value: %i", tool.first, size.first, size.second ? 1 : 0);
        }
    }
}

double GameboardModel::calculateDrawingRating() const
{
    const int32_t tools = static_cast<int32_t>(brushesMap.size());
    int32_t usedEntries = 0;
    int32_t usedTools = 0;
    int32_t entriesOfUsedTools = 0;
    for (const auto& tool : brushesMap) {
        const auto used = std::count_if(tool.second.begin(), tool.second.end(),
                                        [](const auto& size) { return size.second; });
        usedEntries += static_cast<int32_t>(used);
        if (used > 0) {
            ++usedTools;
            entriesOfUsedTools += static_cast<int32_t>(tool.second.size());
        }
    }
    CSMLOG(CSMLOG_DEBUG, "totalBrushes:%i/%i     totalSizes:%i/%i", usedTools, tools, usedEntries, entriesOfUsedTools);

    // The two integer quotients are taken as written where they are defined. A catalogue of one
    // tool (no divisor) counts no tool variety, and a map of two tools with nothing used (a
    // quotient of -1, whose logarithm is not a number) counts none either; a single used entry
    // (no divisor for the size term) gives that term's limit, 0.
    int32_t toolQuotient = 0;
    if (tools > 1) {
        toolQuotient = std::max(0, (usedEntries - 1) / (tools - 1));
    }
    const double a = 0.5 * std::log(1.0 + kToolVarietyScale * toolQuotient);

    float commands = (drawingRecorder ? drawingRecorder->getCommandCount() : 0) / 10000.0f;
    if (commands > 0.1f) {
        commands = 0.1f;
    }
    const double d = std::cos((commands + 1.0) * kPi);

    double e = 0;
    if (entriesOfUsedTools != 1) {
        e = ((usedTools - 1) / (entriesOfUsedTools - 1)) / 10.0;
    }
    return a / 5 + (1.0 - whiteCoverage) / 5 + (d + 1) * 0.5 * 0.5 + e + e;
}

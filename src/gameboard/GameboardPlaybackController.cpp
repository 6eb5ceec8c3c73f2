#include "gameboard/GameboardPlaybackController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardView.h"
#include "gameboard/IPlaybackView.h"
#include "gameboard/TrackWord.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "model/UserData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingCommand.h"
#include "records/DrawingParser.h"
#include "records/GuessingCommand.h"
#include "records/GuessingParser.h"

#include <algorithm>

namespace {

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

engine::Scheduler& scheduler()
{
    return engine::Director::sharedDirector()->getScheduler();
}

} // namespace

GameboardPlaybackController::GameboardPlaybackController()
    : drawingParser(std::make_unique<DrawingParser>()), guessingParser(std::make_unique<GuessingParser>())
{
    namespace name = GameboardNotificationName;
    engine::NotificationCenter& center = *engine::NotificationCenter::sharedNotificationCenter();
    center.addObserver(this, name::kTapToStart, [this](void*) { onIntroComplete(); });
    center.addObserver(this, name::kTurnTransitionComplete, [this](void*) { onTurnTransitionComplete(); });
    center.addObserver(this, name::kTestCorrectGuess, [this](void*) { onTestCorrectGuess(); });
    center.addObserver(this, name::kSkip, [this](void*) { onSkip(); });
    center.addObserver(this, name::kSubmitGuess, [this](void* payload) {
        if (payload) {
            onSubmitGuess(*static_cast<const std::string*>(payload));
        }
    });
    center.addObserver(this, name::kPass, [this](void*) { onGiveUp(); });
    center.addObserver(this, name::kShowWin, [this](void*) { onWin(); });
}

GameboardPlaybackController::~GameboardPlaybackController()
{
    scheduler().unscheduleAllForTarget(this);
}

MatchData* GameboardPlaybackController::getMatch()
{
    return Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
}

IPlaybackView* GameboardPlaybackController::getPlaybackView() const
{
    return dynamic_cast<IPlaybackView*>(view);
}

// --- Life cycle

void GameboardPlaybackController::start(bool transition)
{
    AbstractGameboardController::start(transition);
    totalTime = 0;
    paused = true;
    active = true;
    fastForward = false;
    guessResolved = false;
    guessWasCorrect = false;
    playbackFailed = false;

    const MatchData* match = getMatch();
    drawingParser->setData(match ? match->myDrawingTrack : std::vector<unsigned char>());
    guessingParser->setData(match ? match->theirGuessTrack : std::vector<unsigned char>());
    playbackSpeed = calculatePlaybackSpeed();

    const std::string word = drawingParser->getMetaString("word");
    if (word.empty() || word != guessingParser->getMetaString("word")) {
        CSMLOG(CSMLOG_WARNING, "the drawing and the guess of match %s do not belong together; not replayed",
               match ? match->matchId.c_str() : "");
        host().trackAction("errorTrackSync", 1);
        if (gameboardModel) {
            gameboardModel->setState(GameboardModel::STATE_MATCH_GUESS, true);
        }
        return;
    }
    if (!drawingParser->getIsValid()) {
        failPlayback();
        return;
    }
    readTrackMeta();
    showScreen(kScreenId, transition);
    scheduler().unscheduleUpdate(this);
    scheduler().scheduleUpdate(this, 0, false);
}

void GameboardPlaybackController::readTrackMeta()
{
    if (!gameboardModel) {
        return;
    }
    GameboardModel& board = *gameboardModel;
    board.category = drawingParser->getMetaString("category");
    board.categoryId = saturatingInt32(drawingParser->getMetaNumber("categoryId"));
    board.word = drawingParser->getMetaString("word");
    const MatchData* match = getMatch();
    const std::string locale = TrackWord::chooseLocale(
        {drawingParser->getMetaString("locale"), match ? match->locale : std::string(), board.getCurrentUser().gameLocale});
    board.currentWord =
        TrackWord::lookUp(locale, saturatingInt32(drawingParser->getMetaNumber("wordId")), board.categoryId);
    board.playbackTiles = guessingParser->getMetaString("tiles");
}

void GameboardPlaybackController::end()
{
    AbstractGameboardController::end();
    scheduler().unscheduleUpdate(this);
}

void GameboardPlaybackController::failPlayback()
{
    if (playbackFailed) {
        return;
    }
    playbackFailed = true;
    notifyDrawingProcessorError();
    scheduler().unscheduleAllForTarget(this);
    returnToNativeMenu();
    end();
}

// --- Replay

float GameboardPlaybackController::calculatePlaybackSpeed()
{
    const double speed = drawingParser->getDrawingTimeInMS() / kPlaybackSpeedDivisorMs;
    return static_cast<float>(std::min<double>(std::max<double>(speed, kMinPlaybackSpeed), kMaxPlaybackSpeed));
}

bool GameboardPlaybackController::drawingPlaying() const
{
    return !playbackFailed && drawingParser->getIsValid() && drawingParser->getIsPlaying();
}

void GameboardPlaybackController::update(float dt)
{
    if (!active || paused || pausedForTrash) {
        return;
    }
    dt = advancePlayTime(dt);
    if (fastForward) {
        runBurst();
    } else {
        processPlayback(dt);
    }
    if (!active) {
        return;
    }
    stepGuess(dt);
}

void GameboardPlaybackController::runBurst()
{
    playbackSpeed = 1.0f;
    const std::int64_t burstStart = engine::Clock::nowMicroseconds();
    while (active) {
        if (!drawingPlaying()) {
            if (gameboardModel && gameboardModel->result == GameboardModel::RESULT_NONE && guessWasCorrect) {
                onShowWin();
            }
            return;
        }
        processPlayback(kBurstStepSeconds);
        const double usedMs = (engine::Clock::nowMicroseconds() - burstStart) / 1000.0;
        if (!(usedMs >= 0.0 && usedMs < kBurstBudgetMs)) {
            return;
        }
    }
}

void GameboardPlaybackController::processPlayback(float seconds)
{
    if (playbackFailed) {
        return;
    }
    drawingCommands.clear();
    drawingParser->step(seconds * playbackSpeed, drawingCommands, false);
    if (!drawingParser->getIsValid()) {
        failPlayback();
        return;
    }
    if (!drawingCommands.empty() && view) {
        view->processRemoteDrawingCommands(drawingCommands, fastForward);
    }
}

void GameboardPlaybackController::stepGuess(float dt)
{
    guessingCommands.clear();
    guessingParser->step(dt * playbackSpeed, guessingCommands, fastForward);
    if (!guessingCommands.empty()) {
        if (IPlaybackView* playbackView = getPlaybackView()) {
            playbackView->processRemoteGuessingCommands(guessingCommands);
        }
    }
    const bool guessOver = !guessingParser->getIsPlaying() || !guessingParser->getIsValid();
    if (active && !guessResolved && guessOver && !drawingPlaying()) {
        CSMLOG(CSMLOG_INFO, "the guess replay ended without a pass or a right answer; counted as not guessed");
        guessResolved = true;
        onShowLose();
    }
}

// --- What the replayed guess does

void GameboardPlaybackController::onIntroComplete()
{
    if (!active) {
        return;
    }
    paused = false;
    trackAction("start", false);
}

void GameboardPlaybackController::onSkip()
{
    if (!active) {
        return;
    }
    CSMLOG(CSMLOG_DEBUG, "aparam: SKIP IS CALLED");
    skip();
}

void GameboardPlaybackController::skip()
{
    fastForward = true;
    trackAction("skip", false);
}

void GameboardPlaybackController::onSubmitGuess(const std::string& text)
{
    if (!active || !gameboardModel) {
        return;
    }
    const std::string& word = gameboardModel->word;
    const bool correct = !word.empty() && text.compare(0, word.size(), word) == 0;
    IPlaybackView* playbackView = getPlaybackView();
    if (!correct) {
        if (playbackView) {
            playbackView->showIncorrectGuess();
        }
        return;
    }
    if (playbackView) {
        playbackView->showCorrectGuess();
    }
    guessCorrect();
}

void GameboardPlaybackController::guessCorrect()
{
    if (guessResolved) {
        return;
    }
    guessResolved = true;
    fastForward = true;
    guessWasCorrect = true;
}

void GameboardPlaybackController::onWin()
{
    if (!active || guessResolved) {
        return;
    }
    fastForward = true;
    guessCorrect();
}

void GameboardPlaybackController::onTestCorrectGuess()
{
    if (active) {
        guessCorrect();
    }
}

void GameboardPlaybackController::onGiveUp()
{
    if (!active || guessResolved) {
        return;
    }
    paused = true;
    fastForward = true;
    guessResolved = true;
    if (view) {
        view->blockInteraction(true);
    }
    onShowLose();
}

// --- After the results

void GameboardPlaybackController::onTurnTransitionComplete()
{
    if (!active || !gameboardModel || gameboardModel->result == GameboardModel::RESULT_NONE) {
        return;
    }
    if (gameboardModel->result == GameboardModel::RESULT_WIN) {
        const WordListItem& current = gameboardModel->currentWord;
        awardSoftCurrency(current.loaded ? current.reward : kDefaultReward, "playback/" + std::to_string(current.id));
        host().incrementIntPropertyForCurrentUser("correctDrawings", 1);
        trackAction("success", false);
    } else {
        trackAction("fail", false);
    }
    if (MatchData* match = getMatch()) {
        match->playbackSeen = 1;
        host().updateGameData(match->matchId, match->getGameDataJSON());
    }
    gameboardModel->setState(GameboardModel::STATE_MATCH_GUESS, true);
}

// --- Tracking

void GameboardPlaybackController::trackAction(const std::string& action, bool withTime)
{
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue() + "/" + getTrackingTurnValue(),
                                             withTime);
}

void GameboardPlaybackController::trackAction(const std::string& action, const std::string& suffix)
{
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue() + "/" + getTrackingTurnValue(),
                                             suffix);
}

std::string GameboardPlaybackController::getTrackingTurnValue()
{
    const MatchData* match = getMatch();
    return std::to_string(match ? match->currentStreak : 0);
}

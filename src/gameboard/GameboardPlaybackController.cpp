/*
 * Replays the opponent's guess beside the player's drawing, frame by frame, until the turn has a
 * result. After start has loaded both tracks and scheduled update, nothing moves until
 * onIntroComplete clears paused; each frame then advances the drawing first and the guess second.
 * Replayed commands go to the view, while guesses, passes and skips arrive as notifications that
 * set shared flags. Of these, fastForward switches the drawing to bursts, guessResolved lets the
 * first outcome stand, and guessWasCorrect tells runBurst to declare the win. Dismissing the
 * results leads to onTurnTransitionComplete, which settles the turn and asks the model for the
 * next mode.
 */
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
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingParser.h"
#include "records/GuessingCommand.h"
#include "records/GuessingParser.h"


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
    : guessingParser(std::make_unique<GuessingParser>())
{
    namespace name = GameboardNotificationName;
    // The model creates this controller in init and keeps it while other modes run, so these
    // shared notifications can arrive then too. That is why the handlers test active before they
    // act.
    engine::NotificationCenter& center = *engine::NotificationCenter::sharedNotificationCenter();
    center.addObserver(this, name::kTapToStart, [this](void*) { onIntroComplete(); });
    center.addObserver(this, name::kTurnTransitionComplete, [this](void*) { onTurnTransitionComplete(); });
    center.addObserver(this, name::kTestCorrectGuess, [this](void*) { onTestCorrectGuess(); });
    center.addObserver(this, name::kSkip, [this](void*) { onSkip(); });
    // The payload is the address of the poster's std::string, so it is used during the post and no
    // pointer to it is kept.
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

// Gives null when there is no view or the view does not implement IPlaybackView, so callers test
// the result.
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

    const MatchData* match = getMatch();
    replay.load(match ? match->myDrawingTrack : std::vector<unsigned char>());
    guessingParser->setData(match ? match->theirGuessTrack : std::vector<unsigned char>());
    playbackSpeed = replay.calculatePlaybackSpeed();

    const DrawingParser& drawing = replay.getParser();
    const std::string word = drawing.getMetaString("word");
    // Two tracks that both lack a word would compare equal, so an empty word is rejected
    // separately.
    if (word.empty() || word != guessingParser->getMetaString("word")) {
        CSMLOG(CSMLOG_WARNING, "the drawing and the guess of match %s do not belong together; not replayed",
               match ? match->matchId.c_str() : "");
        host().trackAction("errorTrackSync", 1);
        if (gameboardModel) {
            // The model is still inside the switch that called this start, so it queues the
            // request and ends this controller once start has returned. Returning before
            // scheduleUpdate keeps the rejected tracks from being played meanwhile.
            gameboardModel->setState(GameboardModel::STATE_MATCH_GUESS, true);
        }
        return;
    }
    if (!drawing.getIsValid()) {
        endForDrawingError();
        return;
    }
    readTrackMeta();
    showScreen(kScreenId, transition);
    scheduler().unscheduleUpdate(this);
    scheduler().scheduleUpdate(this, 0, false);
}

// A switch from another mode clears word, currentWord and category before start, so they are
// filled again here. onSubmitGuess compares against word, and the reward is read from currentWord.
void GameboardPlaybackController::readTrackMeta()
{
    if (!gameboardModel) {
        return;
    }
    GameboardModel& board = *gameboardModel;
    const DrawingParser& drawing = replay.getParser();
    board.category = drawing.getMetaString("category");
    board.categoryId = saturatingInt32(drawing.getMetaNumber("categoryId"));
    board.word = drawing.getMetaString("word");
    const MatchData* match = getMatch();
    const std::string locale = TrackWord::chooseLocale(
        {drawing.getMetaString("locale"), match ? match->locale : std::string(), board.getCurrentUser().gameLocale});
    board.currentWord =
        TrackWord::lookUp(locale, saturatingInt32(drawing.getMetaNumber("wordId")), board.categoryId);
    board.playbackTiles = guessingParser->getMetaString("tiles");
}

void GameboardPlaybackController::end()
{
    AbstractGameboardController::end();
    scheduler().unscheduleUpdate(this);
}

// --- Replay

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
    // Moving the drawing can end the turn, for instance on a drawing error, and the guess must not
    // be stepped after that.
    if (!active) {
        return;
    }
    stepGuess(dt);
}

void GameboardPlaybackController::runBurst()
{
    // stepGuess multiplies by this as well, so during bursts the guess track advances by plain
    // frame time. The value stays at 1 until the next start.
    playbackSpeed = 1.0f;
    if (!replay.burst(kBurstBudgetMs, view, fastForward)) {
        endForDrawingError();
        return;
    }
    // fastForward stays set, so later frames come here again; the result test prevents a second
    // win once one is recorded. After a skip with no right answer, guessWasCorrect is false and
    // the outcome is left to stepGuess.
    if (!replay.isPlaying() && gameboardModel && gameboardModel->result == GameboardModel::RESULT_NONE
        && guessWasCorrect) {
        onShowWin();
    }
}

void GameboardPlaybackController::processPlayback(float seconds)
{
    // Converts frame time to drawing time: 0.02 s at speed 4 plays 0.08 s of the track. stepGuess
    // uses the same factor, which keeps the two tracks aligned.
    if (!replay.step(seconds * playbackSpeed, view, fastForward)) {
        endForDrawingError();
    }
}

float GameboardPlaybackController::calculatePlaybackSpeed()
{
    return replay.calculatePlaybackSpeed();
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
    // The loss waits for both tracks: a guess that ends at 10 s of a 30 s drawing is counted only
    // when the drawing is done. Setting guessResolved first keeps the next frame from showing the
    // loss again.
    if (active && !guessResolved && guessOver && !replay.isPlaying()) {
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

// Speeds up the drawing without deciding the outcome; guessResolved is untouched, so the guessing
// track still settles it.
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
    // Compares only the first word.size() bytes, case included: for "cat", "cats" matches but "ca"
    // does not. The empty check matters because a comparison of zero bytes would accept every
    // guess.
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

// Records the right answer but shows no win itself. With fastForward set, the next unpaused update
// goes through runBurst, which declares the win even if the drawing had already ended.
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
    // Pausing makes update return early, so the drawing stays where it is and the loss appears
    // without waiting for its end.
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
    // The switch at the end of this method resets result to RESULT_NONE, so a repeated
    // notification stops here and cannot pay twice.
    if (!active || !gameboardModel || gameboardModel->result == GameboardModel::RESULT_NONE) {
        return;
    }
    if (gameboardModel->result == GameboardModel::RESULT_WIN) {
        const WordListItem& current = gameboardModel->currentWord;
        // Must run before setState, which clears currentWord.loaded; after that the default reward
        // would replace the word's own.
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

// Of these two overloads, a string literal as second argument would pick the bool one, because
// pointer to bool is a built-in conversion. Pass the suffix as a std::string.
void GameboardPlaybackController::trackAction(const std::string& action, const std::string& suffix)
{
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue() + "/" + getTrackingTurnValue(),
                                             suffix);
}

std::string GameboardPlaybackController::getTrackingTurnValue()
{
    // The streak becomes the last part of the tracked action, so a skip at streak 3 ends in "/3",
    // and in "/0" when there is no match.
    const MatchData* match = getMatch();
    return std::to_string(match ? match->currentStreak : 0);
}

/*
 * Drives a guess turn frame by frame. start loads the drawing, takes the word from its meta and
 * schedules update, which does nothing until onIntroComplete clears the pause. From then on update
 * steps the replay, or bursts through it once the guess is settled or skipped, and hands the
 * recorder the same time step. Input comes from notifications and the host's dialog, and the
 * turn's flags decide whether it still counts. guessCorrect and giveUp both settle the turn and
 * submit the recorded track, so a command that belongs in the track has to be recorded before
 * them.
 */
#include "gameboard/GameboardGuessingController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "framework/CSMLogger.h"
#include "framework/JsonDom.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardView.h"
#include "gameboard/IGuessingView.h"
#include "gameboard/TileRackModel.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "model/UserData.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingParser.h"
#include "records/GuessingCommand.h"
#include "records/GuessingRecorder.h"
#include "words/WordListModel.h"

#include <limits>
#include <sstream>
#include <vector>

namespace {

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

engine::Scheduler& scheduler()
{
    return engine::Director::sharedDirector()->getScheduler();
}

// Signed overflow is undefined, so the largest value stays where it is: 5 gives 6, the maximum
// gives itself.
int32_t plusOne(int32_t value)
{
    return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}

std::string printJson(const jsondom::Root& root)
{
    std::ostringstream text;
    root.print(text, false);
    return text.str();
}

} // namespace

GameboardGuessingController::GameboardGuessingController()
{
    namespace name = GameboardNotificationName;
    engine::NotificationCenter& center = *engine::NotificationCenter::sharedNotificationCenter();
    // These observers are registered for the controller rather than for a turn, so each handler
    // checks `active` itself. The lambdas call virtual handlers where there are any, so a derived
    // mode's override runs without registering again.
    center.addObserver(this, name::kTapToStart, [this](void*) { onIntroComplete(nullptr); });
    center.addObserver(this, name::kTurnTransitionComplete, [this](void*) { onTurnTransitionComplete(nullptr); });
    center.addObserver(this, name::kPass, [this](void*) { onPass(nullptr); });
    center.addObserver(this, name::kTestCorrectGuess, [this](void*) { onTestSuccess(); });
    // The poster must pass the address of a std::string; the cast from void* cannot check it.
    center.addObserver(this, name::kSubmitGuess, [this](void* payload) {
        if (payload) {
            onSubmitGuess(*static_cast<const std::string*>(payload));
        }
    });
    center.addObserver(this, name::kConsumeCurrency,
                       [this](void* payload) { onConsume(static_cast<const GameboardNotification*>(payload)); });
    center.addObserver(this, name::kReplayDrawing, [this](void*) { onReplayDrawing(); });
}

// The scheduler retains what it schedules, so nothing is scheduled for a controller that goes.
GameboardGuessingController::~GameboardGuessingController() = default;

IGuessingView* GameboardGuessingController::getGuessingView() const
{
    // Null when there is no view or it is of another kind, so each use is guarded.
    return dynamic_cast<IGuessingView*>(view);
}

MatchData* GameboardGuessingController::getMatch()
{
    return Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
}

WordListModel* GameboardGuessingController::getWordList()
{
    return Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST);
}

// --- Life cycle

void GameboardGuessingController::start(bool transition)
{
    AbstractGameboardController::start(transition);
    beginTurn(gameboardModel ? gameboardModel->getGuessingRecorder() : nullptr);

    MatchData* match = getMatch();
    // The replay must be loaded before the speed is calculated and before readDrawingMeta, since
    // both read from it.
    replay.load(match ? match->theirDrawingTrack : std::vector<unsigned char>());
    playbackSpeed = calculatePlaybackSpeed();
    if (guessingRecorder) {
        guessingRecorder->reset();
    }
    readDrawingMeta();
    if (TileRackModel* rack = TileRackModel::shared()) {
        rack->fetchStarRevealCost();
    }
    if (gameboardModel) {
        const WordListItem& current = gameboardModel->currentWord;
        // A word the list lacks is reported with the drawing's own spelling.
        host().setStringPropertyForCurrentUser("lastWordGuessed", current.loaded ? current.word : gameboardModel->word);
    }
    showScreen(11, transition);
    // Frames may arrive from here on, but beginTurn left `paused` set, so the drawing waits for
    // the intro to end.
    scheduleUpdate();
}

// drawingPlayable is not part of this reset: it belongs to the loaded drawing and is set by
// checkDrawingPlayable, which must run after the load.
void GameboardGuessingController::beginTurn(GuessingRecorder* recorder)
{
    totalTime = 0;
    guessingRecorder = recorder;
    paused = true;
    active = true;
    guessOver = false;
    guessWasCorrect = false;
    fastPlay = false;
    introDone = false;
    playbackFailed = false;
    awaitingPassAnswer = false;
}

void GameboardGuessingController::scheduleUpdate()
{
    // Removing any earlier registration first keeps a repeated start from updating twice per
    // frame.
    scheduler().unscheduleUpdate(this);
    scheduler().scheduleUpdate(this, 0, false);
}

bool GameboardGuessingController::checkDrawingPlayable()
{
    // The model's word must already be set; without a model it is empty.
    const std::string word = gameboardModel ? gameboardModel->word : std::string();
    const bool trackValid = replay.getParser().getIsValid();
    drawingPlayable = trackValid && TileRackModel::isPlayableWord(word);
    if (!drawingPlayable) {
        // Only the length is logged, as the word may not be valid text.
        CSMLOG(CSMLOG_ERROR, "the drawing to guess cannot be played (track %s, word of %zu bytes)",
               trackValid ? "valid" : "invalid", word.size());
    }
    return drawingPlayable;
}

void GameboardGuessingController::readDrawingMeta()
{
    // Stays false when there is no model, so an incomplete setup cannot be won.
    drawingPlayable = false;
    if (!gameboardModel) {
        return;
    }
    GameboardModel& board = *gameboardModel;
    const DrawingParser& drawing = replay.getParser();
    board.word = drawing.getMetaString("word");
    board.category = drawing.getMetaString("category");
    board.categoryId = saturatingInt32(drawing.getMetaNumber("categoryId"));
    checkDrawingPlayable();

    const MatchData* match = getMatch();
    std::string locale = "en";
    // Candidates are tried in order and the first accepted one wins: if the drawing's is refused
    // and the match's is "de", the list is "de" whatever the player's own locale is.
    for (const std::string& candidate :
         {drawing.getMetaString("locale"), match ? match->locale : std::string(), board.getCurrentUser().gameLocale}) {
        if (isLocaleName(candidate)) {
            locale = candidate;
            break;
        }
    }
    const int32_t wordId = saturatingInt32(drawing.getMetaNumber("wordId"));
    // Cleared first so that the previous turn's entry does not survive when there is no word list.
    board.currentWord = WordListItem();
    if (WordListModel* words = getWordList()) {
        // The list is loaded only on a change of locale, and before the lookup, because the id is
        // looked up in the list currently loaded.
        if (words->getWordListLocale() != locale) {
            words->loadLocaleWordList(locale);
        }
        board.currentWord = words->getWordById(wordId, board.categoryId);
    }
    // A word this device's list lacks still travels under the drawing's id.
    if (!board.currentWord.loaded) {
        board.currentWord.id = wordId;
    }
}

void GameboardGuessingController::end()
{
    AbstractGameboardController::end();
    active = false;
    // An answer to a dialog still open when the turn ends is then ignored by onPassConfirm.
    awaitingPassAnswer = false;
    scheduler().unscheduleUpdate(this);
    if (guessingRecorder) {
        guessingRecorder->stopRecording();
    }
}

void GameboardGuessingController::onIntroComplete(engine::Ref*)
{
    if (!active) {
        return;
    }
    paused = false;
    introDone = true;
    if (guessingRecorder && gameboardModel) {
        // The recorder is given the speed worked out in start, which the drawing will play at.
        guessingRecorder->startRecording(playbackSpeed);
        guessingRecorder->recordMetaData("word", gameboardModel->word);
        // For a word missing from the list this is the drawing's id, put there by readDrawingMeta.
        guessingRecorder->recordMetaData("wordId", static_cast<double>(gameboardModel->currentWord.id));
        const TileRackModel* rack = TileRackModel::shared();
        guessingRecorder->recordMetaData("tiles", rack ? rack->getTiles() : std::string());
    }
    trackAction("start", false);
}

// --- Playback

float GameboardGuessingController::calculatePlaybackSpeed()
{
    return replay.calculatePlaybackSpeed();
}

double GameboardGuessingController::getDrawingTimeInMS()
{
    return replay.getDrawingTimeInMS();
}

void GameboardGuessingController::setFastPlay(bool on)
{
    fastPlay = on;
    if (!on) {
        // The fast branch of update overwrote the speed with 1, so normal play needs it calculated
        // again.
        playbackSpeed = calculatePlaybackSpeed();
    }
}

void GameboardGuessingController::update(float dt)
{
    // Returning before both the replay and the recorder keeps the two in step across a pause.
    if (paused || pausedForTrash) {
        return;
    }
    dt = advancePlayTime(dt);
    if (guessOver || fastPlay) {
        // Only a right answer ends the drawing at once; a skip still plays it to its end, fast.
        if (endsOnCorrect && guessWasCorrect) {
            // Once a result is set, later frames no longer show the win.
            if (gameboardModel && gameboardModel->result == GameboardModel::RESULT_NONE) {
                replay.restart();
                onShowWin();
            }
            return;
        }
        playbackSpeed = 1.0f;
        finishFast();
    } else {
        processPlayback(dt);
    }
    if (guessingRecorder) {
        // The recorder gets plain time while the replay gets it multiplied by the speed: at speed
        // 3 a frame of 0.016 s moves the drawing 0.048 s and the recorder 0.016 s.
        guessingRecorder->update(dt);
    }
}

void GameboardGuessingController::processPlayback(float seconds)
{
    // After a failure nothing is stepped, so the error is not reported a second time.
    if (playbackFailed) {
        return;
    }
    // The playable check comes first, so step is not called on a drawing already found unusable.
    if (!drawingPlayable || !replay.step(seconds * playbackSpeed, view, guessOver)) {
        failPlayback();
    }
}

void GameboardGuessingController::finishFast()
{
    if (playbackFailed) {
        return;
    }
    // Each frame spends a limited budget here and the next one carries on, so a long drawing does
    // not freeze the screen.
    if (!drawingPlayable || !replay.burst(kBurstBudgetMs, view, guessOver)) {
        failPlayback();
        return;
    }
    // The win waits until the replay has stopped. A skip without a right answer also gets here,
    // but guessWasCorrect keeps it from winning.
    if (!replay.isPlaying() && gameboardModel && gameboardModel->result == GameboardModel::RESULT_NONE
        && guessWasCorrect) {
        onShowWin();
    }
}

void GameboardGuessingController::failPlayback()
{
    // Both flags are set before the notification, so an override of notifyDrawingProcessorError
    // already finds the drawing unplayable and onSubmitGuess can no longer accept a word.
    playbackFailed = true;
    drawingPlayable = false;
    notifyDrawingProcessorError();
    scheduler().unscheduleAllForTarget(this);
}

void GameboardGuessingController::onReplayDrawing()
{
    if (!active) {
        return;
    }
    // Only the drawing starts over; the recorder is left alone, so the guessing track runs on
    // through the replay.
    totalTime = 0;
    if (IGuessingView* guessingView = getGuessingView()) {
        guessingView->resetDrawingArea();
    }
    replay.restart();
}

void GameboardGuessingController::onDrawingPlaybackDone(engine::Ref* sender)
{
    if (!active || !guessingRecorder) {
        return;
    }
    AbstractGameboardController::onDrawingPlaybackDone(sender);
    const GuessingCommand finished(GuessingCommandType::DRAWING_FINISHED);
    guessingRecorder->recordCommand(&finished);
}

// --- Guessing

void GameboardGuessingController::processGuessingCommand(GuessingCommand* command)
{
    if (guessingRecorder && command) {
        guessingRecorder->recordCommand(command);
    }
}

void GameboardGuessingController::onSubmitGuess(const std::string& text)
{
    if (!active || guessOver || !gameboardModel) {
        return;
    }
    // The comparison is exact, letter case included. The check for an empty word keeps an empty
    // guess from matching a drawing that has no word.
    const bool correct = drawingPlayable && !gameboardModel->word.empty() && text == gameboardModel->word;
    IGuessingView* guessingView = getGuessingView();
    // Kept in a local so that the id reported at the end is the one guessed, whatever guessCorrect
    // does to the model.
    const int32_t wordId = gameboardModel->currentWord.id;
    if (!correct) {
        if (guessingView) {
            guessingView->showIncorrectGuess();
        }
        trackAction("incorrect", true);
        // A wrong guess is reported but leaves the turn open, so the player can try again.
        PXBridgeGameToApp::getBridge()->setWordGuessed(wordId, false);
        return;
    }
    if (guessingView) {
        guessingView->showCorrectGuess();
    }
    guessCorrect();
    // Tracked after guessCorrect, so in a match the event carries the raised streak: a player at 4
    // is tracked with 5.
    trackAction("correct", true);
    PXBridgeGameToApp::getBridge()->setWordGuessed(wordId, true);
}

void GameboardGuessingController::guessCorrect()
{
    // A turn settles once; a repeated answer would otherwise raise the streak and submit again.
    if (guessOver || !drawingPlayable) {
        return;
    }
    MatchData* match = getMatch();
    // The streak moves only in the match state, so another mode reaching this code leaves it
    // alone.
    if (match && gameboardModel && gameboardModel->getState() == GameboardModel::STATE_MATCH_GUESS) {
        match->lastStreak = match->currentStreak;
        match->currentStreak = plusOne(match->currentStreak);
    }
    guessOver = true;
    // The win is not shown from here: update sees this flag on a later frame and decides when.
    guessWasCorrect = true;
    submitGuessTrack();
    if (match && match->isTutorial) {
        trackTutorialAction("6_guess_letters/clicked");
    }
}

void GameboardGuessingController::giveUp()
{
    if (guessOver) {
        return;
    }
    MatchData* match = getMatch();
    if (match && gameboardModel && gameboardModel->getState() == GameboardModel::STATE_MATCH_GUESS) {
        match->lastStreak = match->currentStreak;
        // A pass puts the streak back to 1, not 0: from 7, lastStreak becomes 7 and currentStreak
        // 1.
        match->currentStreak = 1;
    }
    // With update unscheduled the rest of the drawing is not burst through, so the loss is shown
    // directly below.
    scheduler().unscheduleAllForTarget(this);
    guessOver = true;
    submitGuessTrack();
    onShowLose();
}

void GameboardGuessingController::onTestSuccess()
{
    if (active) {
        guessCorrect();
    }
}

// --- Passing

void GameboardGuessingController::onPass(engine::Ref*)
{
    // The last condition keeps a second tap from opening another dialog over the first.
    if (!active || guessOver || awaitingPassAnswer) {
        return;
    }
    host().playSound("tap_button.caf", "");
    if (view) {
        view->blockInteraction(true);
    }
    trackOnPass();
    // Set before the dialog is requested, so an answer delivered during that call is already
    // accepted by onPassConfirm.
    awaitingPassAnswer = true;
    host().showConfirmation(CSMHostCallback(this, &GameboardGuessingController::onPassConfirm), true,
                            host().getLocalizedString("Game", "GUESSINGMODE_PASS_ALERT"),
                            host().getLocalizedString("Game", "GUESSINGMODE_PASS_BUTTON"),
                            host().getLocalizedString("Game", "COMMON_CANCEL"));
    if (IGuessingView* guessingView = getGuessingView()) {
        guessingView->onPause();
    }
}

void GameboardGuessingController::onPassConfirm(const std::string& json)
{
    if (!active || guessOver || !awaitingPassAnswer) {
        return;
    }
    // Cleared before the answer is read, so a repeated callback from the same dialog is dropped.
    awaitingPassAnswer = false;
    if (CSMJson::parseJsonStringWithRootObject(json)->getBool("confirmed")) {
        trackOnPassConfirmed();
        GuessingCommand giveUpCommand(GuessingCommandType::GIVE_UP);
        // giveUp submits the track, so the command has to be recorded before it.
        processGuessingCommand(&giveUpCommand);
        giveUp();
        // giveUp has already reset the streak in a match, so this event carries 1 rather than the
        // streak lost.
        trackAction("pass", false);
        return;
    }
    trackOnPassCanceled();
    if (view) {
        // Only a refusal lifts the block and the view's pause that onPass set; after a confirmed
        // pass the loss takes over.
        view->unblockInteraction();
    }
    if (IGuessingView* guessingView = getGuessingView()) {
        guessingView->onUnPause();
    }
}

// The three pass hooks do nothing here; a derived mode overrides them to track the dialog's
// opening and its answer.
void GameboardGuessingController::trackOnPass() {}

void GameboardGuessingController::trackOnPassConfirmed() {}

void GameboardGuessingController::trackOnPassCanceled() {}

// --- Submitting

void GameboardGuessingController::submitGuessTrack()
{
    MatchData* match = getMatch();
    // Only the submission is dropped; the caller still settles the turn.
    if (!guessingRecorder || !match || !gameboardModel) {
        CSMLOG(CSMLOG_ERROR, "no recorder or match to submit the guess to");
        return;
    }
    const std::vector<unsigned char>& track = guessingRecorder->getGuessForSubmit();
    // Checked before the fields below change, so a track that could not be finished leaves the
    // match's move count and completion flag as they were.
    if (track.empty()) {
        CSMLOG(CSMLOG_ERROR, "the guessing track could not be finished; nothing submitted");
        return;
    }
    jsondom::Root move;
    jsondom::Object* moveData = move.createRootObject();
    moveData->setString("type", "guess");
    moveData->setNumber("wordId", gameboardModel->currentWord.id);

    // These are set before getGameDataJSON is called on the match, so the data sent with the move
    // can reflect them.
    match->playbackSeen = 1;
    match->guessComplete = true;
    match->moveCount = plusOne(match->moveCount);

    host().submitMove(match->matchId, track, printJson(move), match->getGameDataJSON(), "", getContextDataJSON(),
                      false);
    host().incrementIntPropertyForCurrentUser("totalGuesses", 1);
    host().incrementIntPropertyForCurrentUser("totalTurns", 1);
    // The callers have already moved the streak: a right answer in a match at 7 offers 8, a pass
    // offers 1.
    host().maximizeIntPropertyForCurrentUser("maxTurnStreak", match->currentStreak);
    if (match->isTutorial) {
        trackTutorialAction("7_congrats_screen/clicked");
    }
}

std::string GameboardGuessingController::getContextDataJSON() const
{
    jsondom::Root root;
    jsondom::Object* context = root.createRootObject();
    std::string word;
    std::string opponentId;
    if (gameboardModel) {
        const WordListItem& current = gameboardModel->currentWord;
        // The list's display form is preferred; a word not in the list, or without such a form,
        // goes out as the drawing spelled it.
        word = (current.loaded && !current.displayWord.empty()) ? current.displayWord : gameboardModel->word;
        opponentId = gameboardModel->getOpponent().userId;
    }
    context->setString("word", word);
    context->setString("opponentId", opponentId);
    context->setBoolean("skipFreeDrawOnFailure", true);
    return printJson(root);
}

// --- After the results

void GameboardGuessingController::onTurnTransitionComplete(engine::Ref*)
{
    // Only the results of this turn move it on; a late post from another turn's layer does not.
    if (!active || !gameboardModel || gameboardModel->result == GameboardModel::RESULT_NONE) {
        return;
    }
    if (gameboardModel->result == GameboardModel::RESULT_WIN) {
        const WordListItem& current = gameboardModel->currentWord;
        const int amount = current.loaded ? current.reward : kDefaultReward;
        // Categories 1 and 2 give a plain reason and others a suffix: word 42 is awarded as
        // "guess/42" in category 2 and "guess/42/special" in category 3.
        const bool general = gameboardModel->categoryId == 1 || gameboardModel->categoryId == 2;
        const std::string reason = "guess/" + std::to_string(current.id) + (general ? "" : "/special");
        awardSoftCurrency(amount, reason);
    }
    // Won and lost turns both go on to the word selection; only the reward differs.
    gameboardModel->setState(GameboardModel::STATE_MATCH_WORD_SELECT, true);
}

// --- Letter reveal

void GameboardGuessingController::onConsume(const GameboardNotification* notification)
{
    if (!active || guessOver || !notification) {
        return;
    }
    const std::string& key = notification->key;
    if (!host().canCurrentUserAcquireProduct(key)) {
        host().showCantAcquireMessage(key);
        return;
    }
    const TileRackModel* rack = TileRackModel::shared();
    // Without a rack the price is 0, and the check of the charge below does not apply.
    const int32_t price = rack ? rack->getStarRevealPriceForKey(key) : 0;
    const int balanceBefore = host().getCurrentUserCurrencyQuantity("hard");
    trackAction("star_reveal", false);
    host().acquireProduct(key);
    const int balanceAfter = host().getCurrentUserCurrencyQuantity("hard");
    // The drop in balance proves the charge. At a price of 2, going from 10 to 8 passes, while
    // staying at 10 reveals nothing. Only a charge visible as soon as acquireProduct returns
    // counts, and the wider type keeps the subtraction from overflowing.
    if (price > 0 && static_cast<int64_t>(balanceBefore) - balanceAfter < price) {
        CSMLOG(CSMLOG_WARNING, "reveal %.32s was not charged; no letter revealed", key.c_str());
        host().showCantAcquireMessage(key);
        return;
    }
    if (IGuessingView* guessingView = getGuessingView()) {
        guessingView->revealPurchasedLetter();
    }
}

// --- Pausing

void GameboardGuessingController::onPause()
{
    if (!active) {
        return;
    }
    IGuessingView* guessingView = getGuessingView();
    // Once the intro is over the view handles the pause; before that the controller pauses itself.
    if (introDone && guessingView) {
        guessingView->onPause();
    } else if (!introDone) {
        setPause(true);
    }
}

void GameboardGuessingController::onUnpause(const std::string&)
{
    if (!active) {
        return;
    }
    IGuessingView* guessingView = getGuessingView();
    if (introDone && guessingView) {
        guessingView->onUnPause();
    } else {
        setPause(false);
    }
}

void GameboardGuessingController::onShowChat()
{
    if (!active) {
        return;
    }
    // The turn is paused before the chat opens, so the drawing does not start out running behind
    // it.
    onPause();
    AbstractGameboardController::onShowChat();
}

// --- Texts and tracking

bool GameboardGuessingController::setConfirmationStrings()
{
    confirmMessage = host().getLocalizedString("Game", "DAILYGUESS_QUIT_ALERT");
    confirmOkLabel = host().getLocalizedString("Game", "COMMON_BACK");
    confirmCancelLabel = host().getLocalizedString("Game", "COMMON_CANCEL");
    return true;
}

void GameboardGuessingController::trackAction(const std::string& action, bool withTime)
{
    // Adds the word and the turn to each action, so "correct" at a streak of 5 ends in "/5".
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue() + "/" + getTrackingTurnValue(),
                                             withTime);
}

void GameboardGuessingController::trackAction(const std::string& action, const std::string& suffix)
{
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue() + "/" + getTrackingTurnValue(),
                                             suffix);
}

std::string GameboardGuessingController::getTrackingTurnValue()
{
    const MatchData* match = getMatch();
    // The streak serves as the turn value, and 0 stands for having no match.
    return std::to_string(match ? match->currentStreak : 0);
}

/*
 * Runs a turn in which the player picks a word, draws it and sends the track to the host. Screen
 * notifications reach the handlers registered in the constructor: a word choice sets wordChosen,
 * the end of the intro starts the recorder, and update() then moves either the recorder or the
 * replay of a saved drawing. Finished strokes become history steps that pair a screen buffer with
 * a recorder state, which undo and redo restore together. `submitted` closes the turn to further
 * words, saves and sends. Answers from the host come by callback and count if they belong to the
 * current turnNumber.
 */
#include "gameboard/GameboardDrawingController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "framework/CSMLogger.h"
#include "framework/JsonDom.h"
#include "framework/JsonPrinter.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardDrawingView.h"
#include "gameboard/IGameboardShell.h"
#include "gameboard/IGameboardView.h"
#include "model/CSMShopModel.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingAutoRecovery.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "records/DrawingRecorderState.h"
#include "words/WordListModel.h"

#include <sstream>

namespace {

constexpr int kRecycledDrawingKind = 102;

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

engine::NotificationCenter& notifications()
{
    return *engine::NotificationCenter::sharedNotificationCenter();
}

engine::Scheduler& scheduler()
{
    return engine::Director::sharedDirector()->getScheduler();
}

std::string printed(jsondom::Root& root)
{
    std::ostringstream text;
    root.print(text, false);
    return text.str();
}

// moveJson(42) gives an object with type "draw" and wordId 42.
std::string moveJson(int wordId)
{
    jsondom::Root root;
    jsondom::Object* move = root.createRootObject();
    move->setString("type", "draw");
    move->setNumber("wordId", wordId);
    return printed(root);
}

// The notification lives on this function's stack, so an observer may read it during the call but
// must not keep the pointer.
void postInteractivity(bool enabled)
{
    GameboardNotification notification;
    notification.enabled = enabled;
    notifications().postNotification(GameboardNotificationName::kDrawingInteractivityToggle, &notification);
}

} // namespace

GameboardDrawingController::GameboardDrawingController() : GameboardDrawingController(kWordSelectScreen) {}

// The observers last as long as the controller, not just for a turn, so the handlers are also
// called between turns and check `active` themselves. The lambdas call virtual handlers, so an
// override in a derived class is the one that runs.
GameboardDrawingController::GameboardDrawingController(int screenId) : screenId(screenId)
{
    namespace name = GameboardNotificationName;
    engine::NotificationCenter& center = notifications();
    center.addObserver(this, name::kTapToStart, [this](void*) { onIntroComplete(nullptr); });
    center.addObserver(this, name::kSelectWord,
                       [this](void* payload) { onWordSelected(static_cast<GameboardNotification*>(payload)); });
    center.addObserver(this, name::kSubmitDrawing, [this](void*) { onSubmitDrawing(nullptr); });
    center.addObserver(this, name::kUndoDrawing, [this](void*) { onUndoDrawing(nullptr); });
    center.addObserver(this, name::kRedoDrawing, [this](void*) { onRedoDrawing(nullptr); });
    center.addObserver(this, name::kSelectSpecialWord, [this](void* payload) {
        onSpecialWordSelected(static_cast<GameboardNotification*>(payload));
    });
    center.addObserver(this, name::kColorSelect,
                       [this](void* payload) { onToolColorSelect(static_cast<GameboardNotification*>(payload)); });
    center.addObserver(this, name::kShowShop,
                       [this](void* payload) { onShowShop(static_cast<GameboardNotification*>(payload)); });
    center.addObserver(this, name::kShowRecycle,
                       [this](void* payload) { onShowRecycle(static_cast<GameboardNotification*>(payload)); });
    center.addObserver(this, engine::kEventComeToBackground, [this](void*) { saveNow(); });
}

GameboardDrawingController::~GameboardDrawingController()
{
    // The observers hold `this`, so they must be gone before the object is.
    notifications().removeAllObservers(this);
    if (updateScheduled) {
        scheduler().unscheduleUpdate(this);
    }
}

// --- Accessors

IGameboardDrawingView* GameboardDrawingController::drawingView() const
{
    // Null both when there is no view and when the view does not offer the drawing interface, so
    // callers test the result before use.
    return dynamic_cast<IGameboardDrawingView*>(view);
}

MatchData* GameboardDrawingController::getMatch() const
{
    return Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
}

DrawingHistoryModel* GameboardDrawingController::getHistory() const
{
    return Model::sharedModel()->get<DrawingHistoryModel>(Model::SLOT_DRAWING_HISTORY);
}

bool GameboardDrawingController::isReplaying() const
{
    // A saved drawing that waits for the player's answer or for the intro is not yet replaying:
    // the recorder has to be running as well.
    return recoveryParser && recoveryParser->getIsPlaying() && drawingRecorder && drawingRecorder->isRecording();
}

// --- Life cycle

void GameboardDrawingController::start(bool transition)
{
    AbstractGameboardController::start(transition);
    // A new number makes answers to questions asked in an earlier turn fail their comparison.
    ++turnNumber;
    totalTime = 0;
    wordChosen = false;
    backAlert = false;
    submitted = false;
    // -1 stands for no question pending.
    resumeQuestionTurn = -1;
    recycleQuestionTurn = -1;
    drawingRecorder = gameboardModel ? gameboardModel->getDrawingRecorder() : nullptr;
    if (drawingRecorder) {
        // The recorder belongs to the model and may still be running from before; onIntroComplete
        // refuses to start one that is recording.
        drawingRecorder->stopRecording();
        drawingRecorder->setGameState(gameboardModel->getState());
    }
    // update() does nothing until the end of the intro clears this, so the time spent choosing a
    // word is not recorded.
    paused = true;
    active = true;
    showScreen(screenId, transition);
    // A start without an end() in between would otherwise schedule the same target twice.
    if (updateScheduled) {
        scheduler().unscheduleUpdate(this);
    }
    scheduler().scheduleUpdate(this, 0, false);
    updateScheduled = true;
    // Last, because it uses the recorder and the turn number set above.
    startAutoRecovery();
}

void GameboardDrawingController::end()
{
    AbstractGameboardController::end();
    if (drawingRecorder) {
        drawingRecorder->stopRecording();
    }
    if (updateScheduled) {
        // Cleared so that the destructor does not unschedule a second time.
        updateScheduled = false;
        scheduler().unscheduleUpdate(this);
    }
    if (DrawingHistoryModel* history = getHistory()) {
        history->clearHistory();
    }
    // With the parser and the pending questions gone, a late answer to the resume question changes
    // nothing.
    recoveryParser.reset();
    resumeQuestionTurn = -1;
    recycleQuestionTurn = -1;
    endAutoRecovery();
}

void GameboardDrawingController::interrupt()
{
    // Saves while the recorder still runs, since end() stops it and saveNow() refuses after that.
    // keepSave then stops endAutoRecovery from deleting the file, and is cleared again so that the
    // next ordinary end() does delete it.
    saveNow();
    keepSave = true;
    end();
    keepSave = false;
}

// --- Word choice and the start of the drawing

void GameboardDrawingController::onWordSelected(engine::Ref* sender)
{
    if (!active || submitted) {
        return;
    }
    GameboardNotification* notification = static_cast<GameboardNotification*>(sender);
    host().setTrackingPage("matchdraw");
    WordListItem item;
    // The word comes from one of two places: the list item carried by the notification, or the
    // saved drawing when the player resumes, where the sender is null. With neither there is
    // nothing to select. The item is copied, so it outlives the notification.
    if (notification && notification->data) {
        item = *static_cast<const WordListItem*>(notification->data);
    } else if (recoveryParser) {
        const int wordId = saturatingInt32(recoveryParser->getMetaNumber("wordId"));
        if (WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)) {
            item = words->getWordById(wordId, notification ? notification->categoryId : 0);
        }
        // A word the list no longer has is still the word that was drawn.
        if (!item.loaded) {
            item.id = wordId;
        }
        // The saved text wins over the list's, so a resumed drawing keeps the word it was drawn
        // for even if the list now has another text under that id.
        item.word = recoveryParser->getMetaString("word");
    } else {
        return;
    }
    const int categoryId = notification ? notification->categoryId : 0;
    gameboardModel->word = item.word;
    gameboardModel->currentWord = item;
    // Cleared first, because startDrawingRecorder writes a category that is not empty into the
    // track, and one from an earlier turn must not end up there.
    gameboardModel->category.clear();
    gameboardModel->categoryId = 0;
    if (categoryId > 0) {
        if (WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)) {
            gameboardModel->category = words->getCategoryById(categoryId).name;
            gameboardModel->categoryId = categoryId;
        }
    }
    // Opens the way for onIntroComplete, which ignores a tap on start until a word is chosen.
    wordChosen = true;
    showScreen(kDrawingScreen, true);
    MatchData* match = getMatch();
    if (match && match->isTutorial) {
        trackTutorialAction("8_pick_word/clicked");
    }
}

void GameboardDrawingController::onSpecialWordSelected(engine::Ref* sender)
{
    GameboardNotification* notification = static_cast<GameboardNotification*>(sender);
    if (!active || submitted || !notification || !notification->data) {
        return;
    }
    const WordListItem& item = *static_cast<const WordListItem*>(notification->data);
    gameboardModel->word = item.word;
    gameboardModel->currentWord = item;
    wordChosen = true;
    showScreen(kDrawingScreen, true);
}

void GameboardDrawingController::onIntroComplete(engine::Ref*)
{
    if (!active || !wordChosen || !drawingRecorder || drawingRecorder->isRecording()) {
        return;
    }
    paused = false;
    startDrawingRecorder();
    trackAction("start", false);
}

void GameboardDrawingController::recordWordMeta()
{
    drawingRecorder->recordMetaData("word", gameboardModel->word);
    drawingRecorder->recordMetaData("wordId", static_cast<double>(gameboardModel->currentWord.id));
    // The locale goes along with the id so that startAutoRecovery can load the same word list
    // before it looks the id up.
    if (WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)) {
        drawingRecorder->recordMetaData("locale", words->getWordListLocale());
    }
}

void GameboardDrawingController::startDrawingRecorder()
{
    drawingRecorder->startRecording();
    // With a saved drawing waiting, the first step is left to the end of its replay. Otherwise
    // undo could go back to the empty canvas from before the drawing was restored.
    if (!recoveryParser) {
        addFirstStep();
    }
    recordWordMeta();
    if (!gameboardModel->category.empty()) {
        drawingRecorder->recordMetaData("category", gameboardModel->category);
        drawingRecorder->recordMetaData("categoryId", static_cast<double>(gameboardModel->categoryId));
    }
    beginReplayOfSavedDrawing();
}

void GameboardDrawingController::beginReplayOfSavedDrawing()
{
    if (!recoveryParser) {
        return;
    }
    // Drawing is off during the replay, so that new strokes do not mix with the restored ones;
    // replaySavedDrawing turns it on again at the end.
    if (IGameboardDrawingView* screen = drawingView()) {
        screen->setDrawingInteractive(false);
    }
    postInteractivity(false);
    recoveryParser->readToLastTrash();
}

void GameboardDrawingController::addFirstStep()
{
    // The starting point of undo: buffer 0 with the state of a recorder that has just started.
    addStepToHistory(std::make_shared<DrawingHistoryStep>(0, drawingRecorder->getCurrentState()));
}

// --- Commands, undo and redo

void GameboardDrawingController::processDrawingCommand(DrawingCommand* command)
{
    // Takes the commands of a drawing under way. Those of a saved drawing do not pass here:
    // replaySavedDrawing records them itself, so they add no step per stroke.
    if (!command || !drawingRecorder || !drawingRecorder->isRecording()) {
        return;
    }
    // Recorded before the switch, so that the state stored in a history step already includes this
    // command.
    drawingRecorder->recordCommand(command);
    switch (command->type) {
    case DrawingCommandType::PEN_SIZE:
        gameboardModel->setCurrentToolSize(command->size);
        break;
    case DrawingCommandType::DRAWING_TOOL:
        gameboardModel->setCurrentTool(command->toolId);
        break;
    // The end of a stroke makes the step, so undo goes back by whole strokes and not by points.
    case DrawingCommandType::PEN_UP:
        addStepToHistory(std::make_shared<DrawingHistoryStep>(command->bufferIndex, drawingRecorder->getCurrentState()));
        break;
    case DrawingCommandType::TRASH:
        // A trash step carries -1 in place of a buffer index; returnToStep passes it on to the
        // view as it is. Being a step, a trash can be undone too.
        addStepToHistory(std::make_shared<DrawingHistoryStep>(-1, drawingRecorder->getCurrentState()));
        break;
    default:
        break;
    }
}

void GameboardDrawingController::addStepToHistory(std::shared_ptr<DrawingHistoryStep> step)
{
    if (DrawingHistoryModel* history = getHistory()) {
        history->addStep(std::move(step));
    }
}

void GameboardDrawingController::onUndoDrawing(engine::Ref*)
{
    if (!active) {
        return;
    }
    // The action is tracked below even when there was no step to go back to.
    undo();
    trackAction("undo", false);
}

void GameboardDrawingController::onRedoDrawing(engine::Ref*)
{
    if (!active) {
        return;
    }
    redo();
    trackAction("redo", false);
}

void GameboardDrawingController::undo()
{
    DrawingHistoryModel* history = getHistory();
    if (history && canStepThroughHistory()) {
        returnToStep(history->getUndoStep());
    }
}

void GameboardDrawingController::redo()
{
    DrawingHistoryModel* history = getHistory();
    if (history && canStepThroughHistory()) {
        returnToStep(history->getRedoStep());
    }
}

bool GameboardDrawingController::canStepThroughHistory() const
{
    // Refused during a replay, because restoring an older recorder state would cut into the
    // commands that are still being fed in.
    return drawingRecorder && drawingRecorder->isRecording() && !isReplaying();
}

void GameboardDrawingController::returnToStep(const DrawingHistoryModel::Step& step)
{
    // A null step means that the history has nothing to go to, and both the recorder and the
    // canvas stay as they are.
    if (!step) {
        return;
    }
    // Recorder and canvas move together; restoring just one would send a track that differs from
    // the picture on the screen.
    drawingRecorder->restoreRecorderState(step->state.get());
    if (IGameboardDrawingView* screen = drawingView()) {
        screen->updateScreenBuffer(step->bufferIndex);
    }
}

void GameboardDrawingController::eraseLastStroke()
{
    if (IGameboardDrawingView* screen = drawingView()) {
        screen->updateScreenBuffer(-1);
    }
}

// --- Frames

void GameboardDrawingController::update(float seconds)
{
    if (!active || paused || !drawingRecorder) {
        return;
    }
    seconds = advancePlayTime(seconds);
    // The autosaver is not updated during a replay, so a half restored drawing does not replace
    // the complete save.
    if (isReplaying()) {
        replaySavedDrawing(seconds);
        return;
    }
    drawingRecorder->update(seconds);
    if (autoRecovery) {
        autoRecovery->update(seconds);
    }
}

void GameboardDrawingController::replaySavedDrawing(float seconds)
{
    // Feeds the saved track to the screen and into the running recorder, so that the restored
    // strokes become part of the new track. A frame plays slices until the drawing ends, the
    // canvas falls behind or the time budget is spent. The budget is tested after a slice, so a
    // frame whose canvas keeps up plays at least one.
    drawingRecorder->update(seconds * kReplaySpeed);
    // The clock counts microseconds, so the loop condition divides by 1000.0: 4500 elapsed is
    // compared with the budget as 4.5 ms.
    const std::int64_t startedAt = engine::Clock::nowMicroseconds();
    std::vector<std::shared_ptr<DrawingCommand>> commands;
    IGameboardDrawingView* screen = drawingView();
    bool finished = false;
    do {
        if (view && view->isDrawingBehind()) {
            // The saved drawing goes on once the canvas has drawn what it was given.
            return;
        }
        commands.clear();
        recoveryParser->step(kReplayStep, commands, false);
        // A track that turns invalid ends the replay just as a finished one does, and the strokes
        // played so far are kept.
        finished = !recoveryParser->getIsPlaying() || !recoveryParser->getIsValid();
        if (finished) {
            // Closes a stroke that the save may have cut off, so that it does not run on into the
            // player's next one.
            commands.push_back(std::make_shared<DrawingCommand>(DrawingCommandType::PEN_UP));
        }
        if (view) {
            view->processRemoteDrawingCommands(commands, true);
        }
        // The recorder gets the same list as the view, the closing PEN_UP included, so track and
        // canvas stay alike.
        for (const std::shared_ptr<DrawingCommand>& command : commands) {
            drawingRecorder->recordCommand(command.get());
        }
    } while (!finished && (engine::Clock::nowMicroseconds() - startedAt) / 1000.0 < kReplayBudgetMs);
    if (!finished) {
        return;
    }
    // From here isReplaying() is false, which lets undo, saving and submitting work again.
    recoveryParser.reset();
    // One step stands for the whole restored drawing, so undo cannot take its strokes apart.
    addStepToHistory(std::make_shared<DrawingHistoryStep>(screen ? screen->getScreenBufferIndex() : 0,
                                                          drawingRecorder->getCurrentState()));
    if (screen) {
        screen->setDrawingInteractive(true);
    }
    postInteractivity(true);
}

void GameboardDrawingController::saveNow()
{
    // Also called when the app goes to the background, at whatever point the turn is. A save in
    // mid-replay would replace the full drawing with a part of it, and a submitted drawing needs
    // no save.
    if (!active || !autoRecovery || !drawingRecorder || !drawingRecorder->isRecording() || isReplaying() || submitted) {
        return;
    }
    autoRecovery->save();
}

// --- Submitting

const std::vector<unsigned char>* GameboardDrawingController::takeTrackForSubmit()
{
    const std::vector<unsigned char>& track = drawingRecorder->getDrawingForSubmit();
    // An empty result means that packing failed. `submitted` stays false, so the player still has
    // the drawing and can try again.
    if (track.empty()) {
        CSMLOG(CSMLOG_ERROR, "the drawing could not be packed; it is kept and nothing is sent");
        showErrorText("ERROR_DRAWINGDATA_INVALID");
        playSound("error_sound.caf");
        return nullptr;
    }
    submitted = true;
    // Points at what the recorder handed out by reference, not at a copy, so onSubmitDrawing makes
    // use of it before end() stops the recorder.
    return &track;
}

std::string GameboardDrawingController::saveDrawingBitmap()
{
    IGameboardDrawingView* screen = drawingView();
    return screen ? screen->saveDrawingBitmapToDisk() : std::string();
}

std::string GameboardDrawingController::shareJson(bool withWord)
{
    jsondom::Root root;
    jsondom::Object* share = root.createRootObject();
    if (withWord) {
        // Without a display form the plain word is used: an empty displayWord and the word "cat"
        // share "cat".
        const std::string& display = gameboardModel->currentWord.displayWord;
        share->setString("word", display.empty() ? gameboardModel->word : display);
    }
    // The rating goes out as a JSON string and not as a number.
    std::string rating;
    jsondom::Printer::appendNumber(rating, gameboardModel->calculateDrawingRating());
    share->setString("interestingness", rating);
    return printed(root);
}

bool GameboardDrawingController::readyToSubmit() const
{
    // False while a saved drawing is replaying, since the track would hold just the part restored
    // so far.
    return active && !submitted && drawingRecorder && !isReplaying();
}

void GameboardDrawingController::leaveWithoutDrawing()
{
    // Set before the hand-over, so that a submit or a save arriving during it is refused.
    submitted = true;
    returnToNativeMenu();
    end();
}

void GameboardDrawingController::onSubmitDrawing(engine::Ref*)
{
    if (!readyToSubmit()) {
        return;
    }
    MatchData* match = getMatch();
    const bool tutorial = match && match->isTutorial;
    // Without a match, or with an empty canvas, there is nothing to send: the drawing is counted
    // and the player goes back to the menu. The tutorial is the exception and goes on even with an
    // empty canvas.
    if (!match || (!drawingRecorder->hasDrawingContent() && !tutorial)) {
        host().incrementIntPropertyForCurrentUser("totalDrawings", 1);
        leaveWithoutDrawing();
        return;
    }
    // Packed before the match and the counters change, so that a failure leaves them untouched and
    // the turn open.
    const std::vector<unsigned char>* track = takeTrackForSubmit();
    if (!track) {
        return;
    }
    host().incrementIntPropertyForCurrentUser("totalDrawings", 1);
    const std::string image = saveDrawingBitmap();
    const WordListItem& word = gameboardModel->currentWord;
    const std::string move = moveJson(word.id);
    const std::string share = shareJson(true);
    const std::string wordText = word.displayWord.empty() ? gameboardModel->word : word.displayWord;
    // The match is updated before getGameDataJSON() is called on it for the move below.
    match->playbackSeen = 0;
    match->guessComplete = false;
    PXBridgeGameToApp::getBridge()->setWordDrawn(word.id);
    host().setStringPropertyForCurrentUser("lastWordDrawn", gameboardModel->word);
    trackAction("done", true);
    IGameboardShell* shell = gameboardModel->getShell();
    // The tutorial sends its move directly and shares the picture when something was drawn; an
    // empty one just returns to the menu. Other turns leave sending and sharing to a single call
    // of the shell.
    if (tutorial) {
        host().submitMove(match->matchId, *track, move, match->getGameDataJSON(), "", "", true);
        if (drawingRecorder->hasDrawingContent() && shell) {
            shell->returnToNativeAndShareMedia(wordText, "media", *track, image, share);
        } else {
            returnToNativeMenu();
        }
    } else if (shell) {
        shell->returnToNativeAndSubmitAndShareMove(match->matchId, *track, image, move, match->getGameDataJSON(),
                                                   share, true);
    }
    // Deletes the autosave along with ending the turn, so it has to follow the hand-over of the
    // track.
    end();
    if (tutorial) {
        trackTutorialAction("11_send_drawing/clicked");
    }
}

// --- Recycling an earlier drawing

void GameboardDrawingController::onShowRecycle(GameboardNotification*)
{
    if (!active || submitted) {
        return;
    }
    if (host().isOnline()) {
        MatchData* match = getMatch();
        // The turn and the match are noted before the question is put, because the answer arrives
        // by callback, possibly when another turn is running.
        recycleQuestionTurn = turnNumber;
        recycleQuestionMatch = match ? match->matchId : std::string();
        host().chooseRecycleDrawing(CSMHostCallback(this, &GameboardDrawingController::onRecycleDrawingPicked));
        playSound("tap_button.caf");
    } else {
        showErrorText("RECYCLE_UNAVAILABLE");
        playSound("error_sound.caf");
    }
}

void GameboardDrawingController::onRecycleDrawingPicked(const std::string& json)
{
    MatchData* match = getMatch();
    // Both the turn and the match must agree: a question asked in turn 3 and answered in turn 4 is
    // ignored, even for the same match.
    const bool asked = recycleQuestionTurn == turnNumber && match && match->matchId == recycleQuestionMatch;
    // Used up by the first answer, so a second one to the same question is ignored.
    recycleQuestionTurn = -1;
    if (!active || submitted || !asked) {
        CSMLOG(CSMLOG_WARNING, "a recycle answer for another turn; ignored");
        return;
    }
    const std::string key = CSMJson::parseJsonStringWithRootObject(json)->getString("drawingTrack");
    // An empty key means that no drawing was picked. An earlier pick is forgotten and the player
    // goes on with the turn.
    if (key.empty()) {
        match->recycledDrawingKey.clear();
        match->recycledDrawingTrack.clear();
        return;
    }
    match->recycledDrawingKey = key;
    // A fetch that throws leaves the track empty, and the check below turns it down like an
    // invalid one.
    try {
        match->recycledDrawingTrack = host().getTrack(key);
    } catch (...) {
        match->recycledDrawingTrack.clear();
    }
    const std::vector<unsigned char>& track = match->recycledDrawingTrack;
    DrawingParser parser;
    if (!track.empty()) {
        parser.setData(track);
    }
    const int wordId = saturatingInt32(parser.getMetaNumber("wordId"));
    // Reading the metadata comes before the purchase. A word id of 0 or less counts as no word,
    // and returning here leaves `submitted` false, so the player can still draw or pick again.
    if (track.empty() || !parser.getIsValid() || wordId <= 0) {
        // Paying for it would send the opponent a drawing nobody can guess.
        CSMLOG(CSMLOG_ERROR, "recycled drawing %s cannot be sent (empty, invalid or without a word)", key.c_str());
        showErrorText("RECYCLE_UNAVAILABLE");
        playSound("error_sound.caf");
        return;
    }
    // The turn is closed before the purchase, so that a second answer or a submit cannot pay or
    // send again.
    submitted = true;
    CSMShopModel* shop = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP);
    const std::vector<CSMShopProductVO> products =
        shop ? shop->getShopProducts(-1, kRecycledDrawingKind, false) : std::vector<CSMShopProductVO>();
    if (!products.empty()) {
        host().acquireProduct(products.front().productKey);
        notifications().postNotification(GameboardNotificationName::kCurrencyUpdate);
        host().trackAction("stars_used///" + std::to_string(products.front().acquirePriceHard), 1);
    }
    host().incrementIntPropertyForCurrentUser("totalDrawings", 1);
    jsondom::Root root;
    jsondom::Object* context = root.createRootObject();
    context->setBoolean("recycled", true);
    context->setBoolean("skipFreeDrawOnFailure", true);
    match->playbackSeen = 0;
    // The word id comes from the recycled track and not from the model, because the opponent has
    // to guess what that drawing shows.
    host().submitMove(match->matchId, track, moveJson(wordId), match->getGameDataJSON(), "", printed(root), true);
    host().statusShow("Icon-Check.png", host().getLocalizedString("Game", "RECYCLE_SENT"), 1, 1, 2.0f);
    if (IGameboardShell* shell = gameboardModel->getShell()) {
        shell->returnToNativeAndShowInterstitial("recycledDrawing");
    }
    end();
}

// --- Saved drawings

std::unique_ptr<DrawingParser> GameboardDrawingController::beginAutoRecovery(const char* id, int n)
{
    // Closes the previous autosave while recoveryId and recoveryNumber still name it. If they were
    // changed first, this call would delete the very save that is about to be read.
    endAutoRecovery();
    recoveryId = id;
    recoveryNumber = n;
    autoRecovery = std::make_unique<DrawingAutoRecovery>();
    autoRecovery->setDrawingRecorder(drawingRecorder);
    autoRecovery->setDrawingId(id, n);
    // Null when there is no saved track. The autosaver is set up in either case, so a fresh
    // drawing is saved as well.
    return DrawingAutoRecovery::getDrawingTrack(id, n);
}

void GameboardDrawingController::askToResume(const std::string& title)
{
    // Noted before the question is shown, so that an answer given at once is already recognised.
    resumeQuestionTurn = turnNumber;
    const std::string resume = host().getLocalizedString("Game", "COMMON_RESUME");
    const std::string startOver = host().getLocalizedString("Game", "COMMON_START_OVER");
    // The callback names a virtual method, so a derived class gets the answer in its own override.
    host().showConfirmation(CSMHostCallback(this, &GameboardDrawingController::onAutoRecoveryNoticeDismissed), true,
                            title, resume, startOver);
}

bool GameboardDrawingController::takeResumeAnswer()
{
    // An answer counts if the turn is active, is the one that asked and still has its saved
    // drawing. The question is then cleared, so a repeated answer gives false.
    const bool ours = active && resumeQuestionTurn == turnNumber && recoveryParser != nullptr;
    resumeQuestionTurn = -1;
    return ours;
}

bool GameboardDrawingController::isConfirmed(const std::string& json)
{
    return CSMJson::parseJsonStringWithRootObject(json)->getBool("confirmed");
}

void GameboardDrawingController::startAutoRecovery()
{
    MatchData* match = getMatch();
    // Without a match id there is no name to save under, so the turn runs without autosave.
    if (!match || match->matchId.empty()) {
        return;
    }
    // The move count is part of the key, so a save left from an earlier move of the match is not
    // offered for this one.
    recoveryParser = beginAutoRecovery(match->matchId.c_str(), match->moveCount);
    if (!recoveryParser) {
        return;
    }
    std::string word = recoveryParser->getMetaString("word");
    if (WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)) {
        // The locale is taken from the track, then from the match, then from the loaded list. With
        // none in the track, "de" in the match and "en" loaded, the "de" list is loaded, so that
        // the id below is looked up among the right words.
        std::string locale = recoveryParser->getMetaString("locale");
        if (locale.empty()) {
            locale = match->locale.empty() ? words->getWordListLocale() : match->locale;
        }
        if (locale != words->getWordListLocale()) {
            words->loadLocaleWordList(locale);
        }
        const WordListItem item = words->getWordById(saturatingInt32(recoveryParser->getMetaNumber("wordId")), 0);
        // An id that the list does not have leaves the title with the text stored in the track.
        if (item.loaded) {
            word = item.displayWord.empty() ? item.word : item.displayWord;
        }
    }
    askToResume(host().formatLocalizedStringWithName("Game", "AUTORECOVERY_TITLE", "drawingWord", word));
}

void GameboardDrawingController::onAutoRecoveryNoticeDismissed(const std::string& json)
{
    if (!takeResumeAnswer()) {
        return;
    }
    if (isConfirmed(json)) {
        // The null sender makes onWordSelected take the word from recoveryParser, which must
        // therefore still be there. The drawing itself replays after the intro.
        onWordSelected(nullptr);
    } else {
        // Starting over forgets the parsed drawing, so startDrawingRecorder has nothing to replay;
        // the file itself is not touched here.
        recoveryParser.reset();
    }
}

void GameboardDrawingController::endAutoRecovery()
{
    // Deletes the file unless interrupt() asked to keep it. The autosaver goes either way, so
    // nothing more is written for this turn.
    if (autoRecovery && !keepSave) {
        DrawingAutoRecovery::deleteAutosave(recoveryId.c_str(), recoveryNumber);
    }
    autoRecovery.reset();
}

void GameboardDrawingController::setPlaybackTrack(const std::vector<unsigned char>& track)
{
    // Takes the same place as a saved drawing, so a track set before the start is replayed by
    // startDrawingRecorder.
    recoveryParser = std::make_unique<DrawingParser>();
    recoveryParser->setData(track);
    recoveryParser->reset();
    // A track that comes once the player is drawing (a picture picked after the start) plays now.
    if (drawingRecorder && drawingRecorder->isRecording()) {
        beginReplayOfSavedDrawing();
    }
}

void GameboardDrawingController::increaseInkLimit()
{
    if (gameboardModel) {
        gameboardModel->increaseDrawingRecorderCapacity();
    }
}

// --- Other handlers

void GameboardDrawingController::onToolColorSelect(GameboardNotification* notification)
{
    if (!active || !notification) {
        return;
    }
    // Remembered for onShowShop, which falls back on it when its notification names no category.
    shopCategory = notification->categoryId;
}

void GameboardDrawingController::onShowShop(GameboardNotification* notification)
{
    if (!active) {
        return;
    }
    // A category of 1 or more wins: 3 opens 3, while 0 or no notification at all opens the one of
    // the last colour selection.
    const int category = notification && notification->categoryId >= 1 ? notification->categoryId : shopCategory;
    showShop(-1, category);
}

void GameboardDrawingController::onShowInfo()
{
    // On the word choice screen there is no word to give information about until one is picked.
    if (!active || (screenId == kWordSelectScreen && !wordChosen)) {
        return;
    }
    AbstractGameboardController::onShowInfo();
}

bool GameboardDrawingController::setConfirmationStrings()
{
    // The back alert is tested first, because it applies even while no word is chosen. Without it,
    // that state returns false and leaves the texts as they were, since there is no drawing to
    // lose.
    if (screenId == kWordSelectScreen && backAlert) {
        confirmMessage = host().getLocalizedString("Game", "WORDSELECT_BACK_ALERT");
    } else if (screenId == kWordSelectScreen && !wordChosen) {
        return false;
    } else {
        confirmMessage = host().getLocalizedString("Game", "COMMON_DRAW_CONFIRM_BACK");
    }
    confirmOkLabel = host().getLocalizedString("Game", "COMMON_OK");
    confirmCancelLabel = host().getLocalizedString("Game", "COMMON_CANCEL");
    return true;
}

void GameboardDrawingController::trackAction(const std::string& action, bool withTime)
{
    // The action "undo" with the word value "cat" and a streak of 5 is tracked as "undo/cat/5".
    // The turn value comes from a virtual method, so the daily drawing puts its own streak there.
    AbstractGameboardController::trackAction(action + "/" + getTrackingWordValue() + "/" + getTrackingTurnValue(),
                                             withTime);
}

std::string GameboardDrawingController::getTrackingTurnValue()
{
    MatchData* match = getMatch();
    return std::to_string(match ? match->currentStreak : 0);
}

void GameboardDrawingController::playSound(const char* name)
{
    host().playSound(name, std::string());
}

void GameboardDrawingController::showErrorText(const char* key)
{
    host().showError(host().getLocalizedString("Game", key));
}

/*
 * Runs the common life of a game screen: start() resets and arms it, end() disarms it, and in
 * between notifications, host answers and a results timer drive it. The notification handlers that
 * change play test `active` first, so a post that arrives outside a game has no effect. Trips to
 * the host's chat, language and shop pause play and raise an awaiting flag, and the answering
 * callback goes on only while that flag stands. A result is recorded in the model once and then
 * shown by the view; leaving goes through the model's shell before end() closes the state.
 */
#include "gameboard/AbstractGameboardController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "framework/CSMLogger.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardShell.h"
#include "gameboard/IGameboardView.h"
#include "model/UserData.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"

namespace {

// Indexed by the model's state number, so the order has to follow the state constants. Too few
// entries would leave null pointers, which getTrackingKingdom cannot turn into a std::string.
const char* const kTrackingKingdoms[GameboardModel::kStateCount] = {
    "", "matchwordselect", "matchguess", "matchplayback", "feedplayback",
    "freedraw", "dailyguess", "dailydraw", "queuedguess", "guesschallenge",
};

// ASCII letters only, whatever the C locale is.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Tests the half-open range [from, to). An empty range gives true, so isLocaleName checks the
// lengths itself.
bool lettersAt(const std::string& text, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        if (!isLetter(text[i])) {
            return false;
        }
    }
    return true;
}

// The bridge must exist before the first call, as the pointer is dereferenced unchecked.
CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

engine::NotificationCenter& notifications()
{
    return *engine::NotificationCenter::sharedNotificationCenter();
}

} // namespace

AbstractGameboardController::AbstractGameboardController()
{
    namespace name = GameboardNotificationName;
    engine::NotificationCenter& center = notifications();
    // The pause handlers use the payload only as a yes/no flag: null means false.
    center.addObserver(this, name::kPause, [this](void* payload) { onPause(payload != nullptr); });
    center.addObserver(this, name::kUnpause, [this](void*) { onUnpause(std::string()); });
    center.addObserver(this, name::kPauseForTrash, [this](void* payload) { onPauseForTrash(payload != nullptr); });
    center.addObserver(this, name::kUnpauseForTrash,
                       [this](void* payload) { onUnpauseForTrash(payload != nullptr); });
    center.addObserver(this, name::kShowInfo, [this](void*) { onShowInfo(); });
    center.addObserver(this, name::kShowChat, [this](void*) { onShowChat(); });
    center.addObserver(this, name::kShowLocale, [this](void*) { onShowLocale(); });
    // The payload is never read as an engine object: these posts carry none.
    center.addObserver(this, name::kQuitGame, [this](void*) { onBackToApp(nullptr); });
    center.addObserver(this, name::kDrawingPlaybackDone, [this](void*) { onDrawingPlaybackDone(nullptr); });
}

AbstractGameboardController::~AbstractGameboardController()
{
    // The registered lambdas capture `this`, so they must not outlive the object.
    notifications().removeAllObservers(this);
}

void AbstractGameboardController::setGameboardModel(GameboardModel* model)
{
    // The model is borrowed: nothing here deletes it, so it has to stay alive while it is set.
    // Null is accepted, and the methods that use the model check for it.
    gameboardModel = model;
}

GameboardModel* AbstractGameboardController::getGameboardModel() const
{
    return gameboardModel;
}

void AbstractGameboardController::start(bool)
{
    active = true;
    paused = false;
    pausedForTrash = false;
    turnFinished = false;
    totalTime = 0;
    // Undoes the delay that a finished playback may have set in the previous game.
    resultsDelay = kResultsDelay;
    awaitingChat = false;
    awaitingConfirmation = false;
    awaitingLocale = false;
    awaitingShop = false;
    // The page name comes from the model's state, so setGameboardModel has to be called before
    // start().
    doStartupTracking();
}

void AbstractGameboardController::end()
{
    active = false;
    // With the flags down, a chat, language, shop or confirmation answer that comes after the end
    // is dropped by its callback.
    awaitingChat = false;
    awaitingConfirmation = false;
    awaitingLocale = false;
    awaitingShop = false;
    // A win may still be waiting for its screen; without this the timer would open it after the
    // game has ended.
    if (resultsScheduled) {
        resultsScheduled = false;
        engine::Director::sharedDirector()->getScheduler().unschedule(kResultsTimerKey, this);
    }
}

int32_t AbstractGameboardController::getTotalTime()
{
    // The fraction is cut off, not rounded: 59.9 gives 59.
    return static_cast<int32_t>(totalTime);
}

// Changes `dt` in place and returns whether it did. A step of exactly kMaxDeltaTime is left alone.
bool AbstractGameboardController::clampDeltaTime(float& dt)
{
    if (dt > kMaxDeltaTime) {
        dt = kClampedDeltaTime;
        return true;
    }
    return false;
}

float AbstractGameboardController::advancePlayTime(float dt)
{
    // Only steps taken while the total is still 0 are clamped, so a long first frame does not
    // count as play time. Callers should go on with the returned step, which may be shorter than
    // the one passed in.
    if (totalTime == 0) {
        clampDeltaTime(dt);
    }
    totalTime += dt;
    return dt;
}

void AbstractGameboardController::processDrawingCommand(DrawingCommand*) {}

void AbstractGameboardController::processGuessingCommand(GuessingCommand*) {}

void AbstractGameboardController::awardSoftCurrency(int amount, const std::string& reason)
{
    host().grantCurrentUserCurrency("soft", amount, reason);
}

void AbstractGameboardController::awardHardCurrency(int amount, const std::string& reason)
{
    host().grantCurrentUserCurrency("hard", amount, reason);
}

// --- Results

void AbstractGameboardController::onShowWin()
{
    // The first result stands: once a win or a loss is recorded, later calls to either method do
    // nothing.
    if (!active || !gameboardModel || gameboardModel->result != GameboardModel::RESULT_NONE) {
        return;
    }
    gameboardModel->result = GameboardModel::RESULT_WIN;
    showGameResultsScreenDelayed();
}

void AbstractGameboardController::onShowLose()
{
    if (!active || !gameboardModel || gameboardModel->result != GameboardModel::RESULT_NONE) {
        return;
    }
    gameboardModel->result = GameboardModel::RESULT_LOSE;
    // A loss is shown at once, while a win waits for resultsDelay.
    showGameResultsScreen(0);
}

void AbstractGameboardController::showGameResultsScreenDelayed()
{
    resultsScheduled = true;
    engine::Director::sharedDirector()->getScheduler().scheduleOnce(
        kResultsTimerKey,
        [this](float) {
            // Lowered before the screen opens, so that an end() called from there does not try to
            // cancel a timer that has already fired.
            resultsScheduled = false;
            showGameResultsScreen(0);
        },
        this, resultsDelay);
}

void AbstractGameboardController::showGameResultsScreen(int)
{
    if (!view) {
        return;
    }
    // Everything but a recorded loss counts as success, a missing model included.
    if (gameboardModel && gameboardModel->result == GameboardModel::RESULT_LOSE) {
        view->showFail();
    } else {
        view->showSuccess();
    }
}

void AbstractGameboardController::onDrawingPlaybackDone(engine::Ref*)
{
    if (active) {
        // The delay is read when the win timer is set, so this affects only a win that comes after
        // the playback is done.
        resultsDelay = kResultsDelayAfterPlayback;
    }
}

// --- Pausing

void AbstractGameboardController::onPause(bool)
{
    if (active) {
        paused = true;
    }
}

void AbstractGameboardController::onUnpause(const std::string&)
{
    if (active) {
        paused = false;
    }
}

void AbstractGameboardController::setPause(bool value)
{
    if (active) {
        paused = value;
    }
}

void AbstractGameboardController::togglePause()
{
    // Unlike setPause, this does not look at `active`.
    paused = !paused;
}

void AbstractGameboardController::onPauseForTrash(bool)
{
    if (active) {
        // Kept apart from `paused`, so that ending one kind of pause does not lift the other.
        pausedForTrash = true;
    }
}

void AbstractGameboardController::onUnpauseForTrash(bool)
{
    if (active) {
        pausedForTrash = false;
    }
}

// --- Info, chat, language and shop

void AbstractGameboardController::onShowInfo()
{
    if (!active) {
        return;
    }
    onPause(true);
    if (view) {
        view->showGameInfo();
    }
}

void AbstractGameboardController::onShowChat()
{
    if (!active) {
        return;
    }
    onPause(true);
    // Stays empty in the three states below, which pass no opponent to the chat.
    std::string partner;
    if (gameboardModel) {
        switch (gameboardModel->getState()) {
        case GameboardModel::STATE_FREE_DRAW:
        case GameboardModel::STATE_DAILY_GUESS:
        case GameboardModel::STATE_DAILY_DRAW:
            break;
        default:
            partner = gameboardModel->getOpponent().userId;
        }
    }
    // Raised before the host is called, so that an answer given before showChat returns is still
    // accepted.
    awaitingChat = true;
    host().showChat(partner, CSMHostCallback(this, &AbstractGameboardController::onChatClosed));
}

void AbstractGameboardController::onChatClosed(const std::string& json)
{
    // Drops a second answer, and one that arrives after end() has cleared the flag.
    if (!awaitingChat) {
        return;
    }
    awaitingChat = false;
    onUnpause(json);
}

void AbstractGameboardController::onShowLocale()
{
    if (!active) {
        return;
    }
    onPause(true);
    awaitingLocale = true;
    host().setLanguage(CSMHostCallback(this, &AbstractGameboardController::onLocaleChange));
}

void AbstractGameboardController::onLocaleChange(const std::string& json)
{
    if (!awaitingLocale) {
        return;
    }
    awaitingLocale = false;
    onUnpause("{}");
    GameboardNotification notification;
    // The locale goes on to the word list, where it picks the database file.
    const std::string locale = CSMJson::parseJsonStringWithRootObject(json)->getString("locale");
    // A rejected or empty answer leaves the notification's locale at its default, but the
    // notification is still posted.
    if (isLocaleName(locale)) {
        notification.locale = locale;
    } else if (!locale.empty()) {
        CSMLOG(CSMLOG_WARNING, "language answer '%.32s' is not a locale; ignored", locale.c_str());
    }
    // The notification lives on this stack frame, so an observer has to copy whatever it wants to
    // keep.
    notifications().postNotification(GameboardNotificationName::kLocaleChange, &notification);
}

void AbstractGameboardController::showShop(int section, int category)
{
    if (!active) {
        return;
    }
    onPause(true);
    awaitingShop = true;
    host().showShop(section, category, CSMHostCallback(this, &AbstractGameboardController::onBackFromShop));
}

void AbstractGameboardController::onBackFromShop(const std::string&)
{
    if (!awaitingShop) {
        return;
    }
    awaitingShop = false;
    // Play resumes before the post, so observers of the return find the game unpaused unless
    // something else paused it.
    onUnpause("{}");
    notifications().postNotification(GameboardNotificationName::kReturnFromShop);
}

// --- Leaving the game

void AbstractGameboardController::onBackToApp(engine::Ref*)
{
    // While a question is open, further back presses are ignored, so only one dialog is shown at a
    // time.
    if (!active || turnFinished || awaitingConfirmation) {
        return;
    }
    if (setConfirmationStrings()) {
        awaitingConfirmation = true;
        host().showConfirmation(CSMHostCallback(this, &AbstractGameboardController::onBackToAppConfirm), true,
                                confirmMessage, confirmOkLabel, confirmCancelLabel);
        return;
    }
    // Tracked only when leaving without a question; the confirmed path does not send it.
    trackAction("back", false);
    returnToNativeMenu();
    end();
}

void AbstractGameboardController::onBackToAppConfirm(const std::string& json)
{
    if (!active || turnFinished || !awaitingConfirmation) {
        return;
    }
    // Cleared for either answer, so that after a refusal the next back press can ask again.
    awaitingConfirmation = false;
    if (CSMJson::parseJsonStringWithRootObject(json)->getBool("confirmed")) {
        returnToNativeMenu();
        end();
    }
}

// Fills the dialog texts and returns whether to ask at all. This version returns false with an
// empty message, so onBackToApp leaves at once.
bool AbstractGameboardController::setConfirmationStrings()
{
    confirmMessage.clear();
    confirmOkLabel = host().getLocalizedString("Game", "COMMON_OK");
    confirmCancelLabel = host().getLocalizedString("Game", "COMMON_CANCEL");
    return false;
}

void AbstractGameboardController::returnToNativeMenu()
{
    // Without a model or shell the call is only logged; the callers above still run end()
    // afterwards.
    IGameboardShell* shell = gameboardModel ? gameboardModel->getShell() : nullptr;
    if (shell) {
        shell->returnToNativeMenu();
    } else {
        CSMLOG(CSMLOG_ERROR, "no game shell to hand the player back to the menu");
    }
}

void AbstractGameboardController::endForDrawingError()
{
    notifyDrawingProcessorError();
    // Removes every timer this object has set, not just the results timer that end() knows about.
    engine::Director::sharedDirector()->getScheduler().unscheduleAllForTarget(this);
    returnToNativeMenu();
    end();
}

void AbstractGameboardController::showScreen(int screenId, bool transition)
{
    IGameboardShell* shell = gameboardModel ? gameboardModel->getShell() : nullptr;
    if (shell) {
        shell->setScreen(screenId, transition);
    } else {
        CSMLOG(CSMLOG_ERROR, "no game shell to show screen %d", screenId);
    }
}

void AbstractGameboardController::notifyDrawingProcessorError()
{
    host().showError(host().getLocalizedString("Game", "ERROR_DRAWINGDATA_INVALID"));
}

// Accepts two or three letters, optionally followed by an underscore and two or three more. "en"
// and "pt_BR" pass; "en_" fails with a region length of 0, and "en-US" fails because without an
// underscore all 5 characters count as the language. Dots and slashes never pass, which matters as
// the name picks a file.
bool AbstractGameboardController::isLocaleName(const std::string& text)
{
    const std::size_t separator = text.find('_');
    const std::size_t languageLength = separator == std::string::npos ? text.size() : separator;
    if (languageLength < 2 || languageLength > 3 || !lettersAt(text, 0, languageLength)) {
        return false;
    }
    if (separator == std::string::npos) {
        return true;
    }
    // For "pt_BR" this is 5 - 2 - 1 = 2. A second underscore falls into the region and fails the
    // letter test.
    const std::size_t regionLength = text.size() - separator - 1;
    return regionLength >= 2 && regionLength <= 3 && lettersAt(text, separator + 1, text.size());
}

// --- Tracking

std::string AbstractGameboardController::getTrackingKingdom(int state)
{
    // Checked before indexing: a state outside the table gives an empty page name.
    if (state < 0 || state >= GameboardModel::kStateCount) {
        return std::string();
    }
    return kTrackingKingdoms[state];
}

void AbstractGameboardController::doStartupTracking()
{
    host().setTrackingPage(getTrackingKingdom(gameboardModel ? gameboardModel->getState() : GameboardModel::STATE_NONE));
}

// Pass a real std::string as suffix: a string literal converts to bool more readily and would
// select the overload below.
void AbstractGameboardController::trackAction(const std::string& action, const std::string& suffix)
{
    host().trackAction(action + "/" + suffix, 1);
}

void AbstractGameboardController::trackAction(const std::string& action, bool withTime)
{
    // With time, "back" at a total of 12.7 is sent as "back/12".
    host().trackAction(withTime ? action + "/" + getTrackingTimeValue() : action, 1);
}

void AbstractGameboardController::trackTutorialAction(const std::string& action)
{
    // The page is host-wide state, so it is saved, switched for this one action and put back;
    // otherwise later actions would be counted under the tutorial.
    const std::string page = host().getTrackingPage();
    host().setTrackingPage("tutorial");
    host().trackAction(action, 1);
    host().setTrackingPage(page);
}

std::string AbstractGameboardController::getTrackingWordValue()
{
    if (!gameboardModel) {
        return std::string();
    }
    // A loaded word is reported by its id; until then the model's plain word text stands in.
    if (gameboardModel->currentWord.loaded) {
        return std::to_string(gameboardModel->currentWord.id);
    }
    return gameboardModel->word;
}

std::string AbstractGameboardController::getTrackingTimeValue()
{
    return std::to_string(getTotalTime());
}

std::string AbstractGameboardController::getTrackingTurnValue()
{
    return std::string();
}

/*
 * Turns host URLs into gameboard states and hands control back to the host, through one
 * process-wide controller. A successful launch leads to the pending URL, which is cleared, split
 * at its slashes and dispatched on its first segment. The match, feed, daily, queued and challenge
 * routes fill their models from host replies before changing the gameboard state; the free-draw
 * route sets the state first and then picks the word. In the other direction, three kinds of
 * hand-back store their arguments in shared fields and pass through one dispatcher guarded by a
 * pending flag, while the remaining ones call the host directly.
 */
#include "app/GameController.h"

#include "app/GameView.h"
#include "app/InitializeGame.h"
#include "app/ScreenManager.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "framework/CSMAsyncResponder.h"
#include "framework/CSMCommandController.h"
#include "framework/CSMLogger.h"
#include "model/DailyDrawData.h"
#include "model/DailyGuessData.h"
#include "model/GuessChallengeData.h"
#include "model/QueuedGuessData.h"
#include "model/FeedData.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/UserData.h"
#include "words/WordListModel.h"

#include "platform/android/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Null until first use and again after destroy(), so a later sharedController() call makes a fresh
// controller with no request pending.
GameController* instance = nullptr;

} // namespace

GameController* GameController::sharedController()
{
    if (!instance) {
        instance = new GameController();
    }
    return instance;
}

// The pointer is cleared only after the delete, so code reached from the destructor that asks for
// the shared controller gets the one being destroyed, not a second one.
void GameController::destroy()
{
    delete instance;
    instance = nullptr;
    CSMCommandController::destroy();
}

GameController::GameController() = default;

GameController::~GameController()
{
    // Set only between launch() and the success callback, so a start-up that has already succeeded
    // is not reported as failed here. The member's reference keeps the command alive while it is
    // being ended.
    if (startUp) {
        startUp->commandFail(nullptr);
    }
}

void GameController::launch()
{
    // The new command's own reference passes to the command controller; `startUp` is ours.
    auto* command = new InitializeGame();
    // Stored before the command is executed: if success were reported from inside executeCommand,
    // onGameInitialized would clear this reference, and storing it afterwards would keep a
    // finished command that the destructor would then fail.
    startUp = command;
    CSMCommandController::sharedController()->executeCommand(
        command, nullptr, CSMAsyncResponder::create(this, &GameController::onGameInitialized));
}

void GameController::onGameInitialized(void*)
{
    // Dropped before routing, so that a shutdown from here on no longer tries to fail a command
    // that has succeeded.
    startUp.reset();
    processPendingGameURL();
}

void GameController::processPendingGameURL()
{
    // Looks the view up without creating one. If the view is absent or not started, the URL stays
    // where it is and a later call can still route it.
    GameView* view = GameView::existingView();
    if (CSMBridgeAppToGame::pendingGameURL.empty() || !view || !view->getIsStarted()) {
        return;
    }
    // Cleared before routing, so that a URL the host delivers while this one is routed (from
    // inside one of its calls) waits for its own turn instead of being cleared with this one.
    const std::string url = CSMBridgeAppToGame::pendingGameURL;
    CSMBridgeAppToGame::pendingGameURL.clear();
    processGameURL(url);
}

// Cuts at each slash and resumes one character after it. "movie/a//b/" gives "movie", "a", "" and
// "b": the double slash yields an empty segment, and after the last slash start equals the size,
// so the loop ends. An empty URL gives no segments, while "/match/7" begins with an empty one and
// therefore names no known route.
std::vector<std::string> GameController::splitGameURL(const std::string& url)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start < url.size()) {
        const std::size_t slash = url.find('/', start);
        if (slash == std::string::npos) {
            segments.push_back(url.substr(start));
            break;
        }
        segments.push_back(url.substr(start, slash - start));
        start = slash + 1;
    }
    return segments;
}

int GameController::wordIdFromSegment(const std::string& segment)
{
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE from an
    // earlier call would turn a good number into 0.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(segment.c_str(), &end, 10);
    // Both tests are needed because the width of long varies. "3000000000" fits a 64-bit long and
    // is caught by the INT_MAX comparison; with a 32-bit long it is caught by ERANGE. "17abc"
    // gives 17 and "abc" gives 0.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
        return 0;
    }
    return int(value);
}

// Reduces the moves to three facts, regardless of their order, and then picks the state. Moves of
// other types, and the current user's own guesses, have no influence. A match without moves opens
// in word selection.
GameboardModel::State GameController::matchStateFor(const MatchData& match, const std::string& currentUserId)
{
    bool iDrew = false;
    bool otherDrew = false;
    bool otherGuessed = false;
    for (const auto& move : match.moves) {
        const bool mine = move->creator == currentUserId;
        if (move->type == "draw") {
            (mine ? iDrew : otherDrew) = true;
        } else if (move->type == "guess" && !mine) {
            otherGuessed = true;
        }
    }
    if (otherGuessed && iDrew && match.playbackSeen == 0) {
        return GameboardModel::STATE_MATCH_PLAYBACK;
    }
    if (otherDrew) {
        return match.guessComplete ? GameboardModel::STATE_MATCH_WORD_SELECT : GameboardModel::STATE_MATCH_GUESS;
    }
    return GameboardModel::STATE_MATCH_WORD_SELECT;
}

void GameController::showBlankScreen()
{
    ScreenManager::sharedManager()->setScreen(ScreenID::BLANK, false);
}

void GameController::processGameURL(const std::string& url)
{
    // Comes before any fetching, so the previous screen is not left up while its models are
    // overwritten, and a route that gives up early has the blank screen behind it.
    showBlankScreen();
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    host->beginPerformanceLog(kRoutingLog);
    const std::vector<std::string> segments = splitGameURL(url);
    if (segments.empty()) {
        return;
    }
    Model* models = Model::sharedModel();
    GameboardModel* gameboard = models->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    if (!gameboard) {
        CSMLOG(CSMLOG_ERROR, "GameController: no gameboard model; %s not routed", url.c_str());
        host->completePerformanceLog(kRoutingLog, "");
        return;
    }
    const std::string currentUser = host->getCurrentUserData();
    // An empty reply leaves the user already held by the gameboard in place. This runs before
    // dispatch because routeMatch compares player ids with that user's id.
    if (!currentUser.empty()) {
        gameboard->getCurrentUser().processJSON(currentUser);
    }

    const std::string& route = segments.front();
    if (route == "match") {
        // A false result comes before routeMatch has changed any model or state, so showing the
        // blank screen again is all the cleanup needed.
        if (!routeMatch(segments, *gameboard)) {
            CSMLOG(CSMLOG_WARNING, "GameController: %s names no match that can be loaded", url.c_str());
            showBlankScreen();
        }
    } else if (route == "movie") {
        routeFeed(segments, *gameboard);
    } else if (route == "create") {
        routeCreate(segments, *gameboard);
#ifdef QUILL_DEBUG_ROUTES
    } else if (route == "debug") {
        // This branch and the next exist only in builds that define QUILL_DEBUG_ROUTES. Elsewhere
        // both names reach the final else and leave the blank screen.
        ScreenManager::sharedManager()->setScreen(ScreenID::BRIDGE_TEST, false);
    } else if (route == "androidtest") {
        if (FeedData* feed = models->get<FeedData>(Model::SLOT_FEED)) {
            feed->processJSON("test");
        }
        gameboard->setState(GameboardModel::STATE_FEED_PLAYBACK, false);
        const std::string info = GameView::sharedView()->getOpenGLInfo();
        platform::logWrite(platform::LogPriority::Info, CSMLogger::kTag, info.c_str());
        host->sendHardwareInfo(info);
#endif
    } else if (route == "dailyguess") {
        // A missing model skips only the fetch; the state is still set. The three routes below
        // follow the same pattern: data first, so that the mode opens on what the host just
        // returned.
        if (DailyGuessData* daily = models->get<DailyGuessData>(Model::SLOT_DAILY_GUESS)) {
            daily->processJSON(PXBridgeGameToApp::getBridge()->getDailyGuessData());
        }
        gameboard->setState(GameboardModel::STATE_DAILY_GUESS, false);
    } else if (route == "dailydraw") {
        if (DailyDrawData* daily = models->get<DailyDrawData>(Model::SLOT_DAILY_DRAW)) {
            daily->processJSON(PXBridgeGameToApp::getBridge()->getDailyDrawData());
        }
        gameboard->setState(GameboardModel::STATE_DAILY_DRAW, false);
    } else if (route == "queuedguess") {
        if (QueuedGuessData* queued = models->get<QueuedGuessData>(Model::SLOT_QUEUED_GUESS)) {
            queued->processJSON(PXBridgeGameToApp::getBridge()->getQueuedGuessData());
        }
        gameboard->setState(GameboardModel::STATE_QUEUED_GUESS, false);
    } else if (route == "guesschallenge") {
        if (GuessChallengeData* challenge = models->get<GuessChallengeData>(Model::SLOT_GUESS_CHALLENGE)) {
            challenge->processJSON(PXBridgeGameToApp::getBridge()->getGuessChallengeData());
        }
        gameboard->setState(GameboardModel::STATE_GUESS_CHALLENGE, false);
    } else {
        showBlankScreen();
    }
    host->completePerformanceLog(kRoutingLog, "");
}

// Returns false only when the id is missing or empty, or there is no match model. A reply with no
// usable match data is not detected here.
bool GameController::routeMatch(const std::vector<std::string>& segments, GameboardModel& gameboard)
{
    if (segments.size() < 2 || segments[1].empty()) {
        return false;
    }
    MatchData* match = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
    if (!match) {
        return false;
    }
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    match->reset();
    // Stored after the reset and before the fetch, which takes the id from the model.
    match->matchId = segments[1];
    match->processMatchJSON(host->getMatchData(match->matchId));
    const std::string& me = gameboard.getCurrentUser().userId;
    // Everyone but the current user is written into the single opponent record. With two players
    // that is one fetch; with more, each later player is processed into the same record.
    for (const std::string& player : match->playerIds) {
        if (player != me) {
            gameboard.getOpponent().processJSON(host->getUserData(player));
        }
    }
    // Set last, once match and opponent are loaded, because the choice of state reads the match's
    // moves.
    gameboard.setState(matchStateFor(*match, host->getCurrentUserId()), false);
    return true;
}

void GameController::routeFeed(const std::vector<std::string>& segments, GameboardModel& gameboard)
{
    FeedData* feed = Model::sharedModel()->get<FeedData>(Model::SLOT_FEED);
    if (segments.size() < 2 || !feed) {
        return;
    }
    // A feed key may itself contain slashes, so the segments after the route are joined again:
    // "movie/a/b/c" gives the key "a/b/c". A trailing slash in the URL is not restored.
    std::string key = segments[1];
    for (std::size_t i = 2; i < segments.size(); ++i) {
        key += "/" + segments[i];
    }
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    feed->feedKey = key;
    feed->processJSON(host->getFeedData(key));
    // Must follow processJSON, since the user id is read from the feed model.
    gameboard.getOpponent().processJSON(host->getUserData(feed->userId));
    gameboard.setState(GameboardModel::STATE_FEED_PLAYBACK, false);
}

void GameController::routeCreate(const std::vector<std::string>& segments, GameboardModel& gameboard)
{
    // Free drawing opens even when the URL carries no word; currentWord is then left unchanged.
    gameboard.setState(GameboardModel::STATE_FREE_DRAW, false);
    if (segments.size() < 2) {
        return;
    }
    if (WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)) {
        gameboard.currentWord = words->getWordById(wordIdFromSegment(segments[1]), 0);
    }
}

// Returns true when the id matches the loaded match, even if another hand-back is already pending
// and the menu request is therefore dropped.
bool GameController::interruptMatch(const std::string& matchId)
{
    // A match model made by this very lookup has an empty id: an empty id names no match.
    if (matchId.empty()) {
        return false;
    }
    MatchData* match = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
    if (!match || match->matchId != matchId) {
        return false;
    }
    returnToNativeMenu();
    return true;
}

void GameController::returnToNativeMenu()
{
    if (returnPending) {
        return;
    }
    returnPending = true;
    // Selects the case in returnToNativeAfterPause: 0 is the menu, 1 submits and shares a move, 2
    // shares media. The menu needs no further fields.
    returnKind = 0;
    returnToNativeAfterPause();
}

void GameController::returnToNativeAndSubmitAndShareMove(const std::string& matchId,
                                                         const std::vector<unsigned char>& track,
                                                         const std::string& imagePath, const std::string& moveJson,
                                                         const std::string& gameDataJson,
                                                         const std::string& shareJson, bool flag)
{
    if (returnPending) {
        return;
    }
    returnPending = true;
    returnKind = 1;
    returnMatchId = matchId;
    // Kept as a pointer rather than a copy. That holds because the dispatcher runs before this
    // method returns, while the caller's vector still exists; deferring the hand-back would
    // require a copy.
    returnTrack = &track;
    returnImagePath = imagePath;
    returnMoveJson = moveJson;
    returnGameDataJson = gameDataJson;
    returnShareJson = shareJson;
    returnFlag = flag;
    returnToNativeAfterPause();
}

void GameController::returnToNativeAndShareMedia(const std::string& title, const std::string& mediaKind,
                                                 const std::vector<unsigned char>& track,
                                                 const std::string& imagePath, const std::string& shareJson)
{
    if (returnPending) {
        return;
    }
    returnPending = true;
    returnKind = 2;
    returnTitle = title;
    returnMediaKind = mediaKind;
    returnTrack = &track;
    returnImagePath = imagePath;
    returnShareJson = shareJson;
    returnToNativeAfterPause();
}

void GameController::returnToNativeAfterPause()
{
    // Makes a call without a stored request harmless, as this method is public.
    if (!returnPending) {
        return;
    }
    // The request stays pending while the host hears of it, so that a request the host's call
    // makes meanwhile is dropped; the caller's track is forgotten with it.
    static const std::vector<unsigned char> noTrack;
    // A menu request stores no track, so the null pointer becomes an empty vector. That vector is
    // static so that the reference stays valid.
    const std::vector<unsigned char>& track = returnTrack ? *returnTrack : noTrack;
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    switch (returnKind) {
    case 0:
        host->returnToMenu();
        break;
    case 1:
        host->returnToSubmitAndShareMove(returnMatchId, track, returnImagePath, returnMoveJson, returnGameDataJson,
                                         returnShareJson, returnFlag);
        break;
    case 2:
        host->returnToShareMedia(returnTitle, returnMediaKind, track, returnImagePath, returnShareJson);
        break;
    default:
        break;
    }
    returnTrack = nullptr;
    // The stored strings are left as they are: each kind assigns all the fields its own case reads
    // before dispatching, so old values are not passed on.
    returnPending = false;
}

// This and the three methods below go straight to the host. They neither test nor set
// returnPending, so they are not dropped while another hand-back is under way.
void GameController::returnToNativeAndShowInterstitial(const std::string& reason)
{
    CSMBridgeGameToApp::getBridge()->returnToMenuAndShowInterstitial(reason);
}

void GameController::returnToNativeDetailView(const std::string& itemId, bool flag)
{
    CSMBridgeGameToApp::getBridge()->returnToItemDetail(itemId, flag);
}

void GameController::returnToNativeLikesView(const std::string& itemId)
{
    CSMBridgeGameToApp::getBridge()->returnToItemLikes(itemId);
}

void GameController::returnToNativeUserDetailView(const std::string& userId)
{
    CSMBridgeGameToApp::getBridge()->returnToUserDetails(userId);
}

// app/GameController.h
#pragma once

// Turns the host's game URLs into running gameboard modes and hands the player back to the
// host when a turn ends. `launch` starts the start-up command; its success routes the URL the
// host delivered meanwhile. A URL is routed at most once, and only after the game view has
// started. Routing shows the blank screen, fetches what the mode needs from the host into the
// models and sets the gameboard state. A URL that names no known route, or a match without an
// id, leaves the blank screen. An interruption for an empty match id interrupts nothing, even
// before any match was loaded. A hand-back requested while another is being handed over is
// dropped. Engine thread only; one process-wide instance.

#include "gameboard/GameboardModel.h"

#include "platform/engine/RefPtr.h"

#include <string>
#include <vector>

class InitializeGame;
class MatchData;

class GameController {
public:
    static constexpr const char* kRoutingLog = "GameController/processGameUrl";

    static GameController* sharedController();
    // Deletes the instance, then the command controller. A start-up still loading is ended as
    // failed first, so that the command controller lets go of it.
    static void destroy();

    void launch();
    void onGameInitialized(void* data);
    void processPendingGameURL();
    void processGameURL(const std::string& url);
    bool interruptMatch(const std::string& matchId);

    void returnToNativeMenu();
    void returnToNativeAndSubmitAndShareMove(const std::string& matchId, const std::vector<unsigned char>& track,
                                             const std::string& imagePath, const std::string& moveJson,
                                             const std::string& gameDataJson, const std::string& shareJson,
                                             bool flag);
    void returnToNativeAndShareMedia(const std::string& title, const std::string& mediaKind,
                                     const std::vector<unsigned char>& track, const std::string& imagePath,
                                     const std::string& shareJson);
    void returnToNativeAfterPause();
    void returnToNativeAndShowInterstitial(const std::string& reason);
    void returnToNativeDetailView(const std::string& itemId, bool flag);
    void returnToNativeLikesView(const std::string& itemId);
    void returnToNativeUserDetailView(const std::string& userId);

    bool isReturnPending() const { return returnPending; }

    // The segments between the "/" of a URL, empty ones included; a trailing "/" adds none.
    static std::vector<std::string> splitGameURL(const std::string& url);
    // The state a loaded match opens in, from who drew and guessed in its moves.
    static GameboardModel::State matchStateFor(const MatchData& match, const std::string& currentUserId);
    // A word id of a "create" URL: its leading decimal number, 0 when there is none or it does
    // not fit a 32-bit int.
    static int wordIdFromSegment(const std::string& segment);

private:
    GameController();
    ~GameController();
    bool routeMatch(const std::vector<std::string>& segments, GameboardModel& gameboard);
    void routeFeed(const std::vector<std::string>& segments, GameboardModel& gameboard);
    void routeCreate(const std::vector<std::string>& segments, GameboardModel& gameboard);
    void showBlankScreen();

    bool returnPending = false;
    int returnKind = 0;
    std::string returnMatchId;
    // The caller's track, only while its hand-back runs.
    const std::vector<unsigned char>* returnTrack = nullptr;
    std::string returnImagePath;
    std::string returnMoveJson;
    std::string returnGameDataJson;
    std::string returnShareJson;
    bool returnFlag = false;
    std::string returnTitle;
    std::string returnMediaKind;
    // The start-up command while it runs.
    engine::RefPtr<InitializeGame> startUp;
};

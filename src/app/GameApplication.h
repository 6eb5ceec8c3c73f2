// app/GameApplication.h
#pragma once

// The application delegate: one per process, made by the engine when the GL surface first
// exists. Constructed, it registers the model factories and creates the game controller, and
// takes the host's calls into the game (CSMBridgeAppToGame). Launched, it sets up the director,
// computes the view scales, shows the loading scene and starts the start-up command. It follows
// the platform's pauses, and its destruction shuts the game down in a fixed order, forgetting
// the host's pending callbacks before any model goes.
//
// `install` makes the engine build this application on the first surface (the library does it
// when it is loaded).

#include "app/GameboardShell.h"
#include "bridge/IAppToGameHandler.h"

#include "platform/engine/Application.h"

#include <cstdint>

class GameApplication : public engine::Application, public IAppToGameHandler {
public:
    // Memory above which the high-resolution display mode is turned on (401 MiB and more).
    static constexpr std::int64_t kHighResolutionMemory = 420478975;

    static void install();
    // The running application, or null.
    static GameApplication* sharedGameApplication();

    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    virtual void applicationDidBecomeActive();
    virtual void applicationWillResignActive();
    virtual void applicationRemovedFromView();
    virtual void transitionToApplication();

    // IAppToGameHandler
    void routePendingGameURL() override;
    bool interruptMatch(const std::string& matchId) override;
    void feedItemDeleted(const std::string& itemId) override;
    void notifyChatCountUpdated(int count) override;
    std::vector<unsigned char> getDrawTrack() override;
    std::vector<unsigned char> getGuessTrack(int count) override;
    void destroyGameApplication() override;

private:
    void registerModelFactories();

    GameboardShell shell;
};

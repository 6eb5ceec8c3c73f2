/*
 * Ties the game's lifetime to the engine and the host. install gives the renderer a factory; the
 * constructor registers the model factories and becomes the bridge handler, launching sets up
 * scales, views and the controller, and the destructor takes the shared objects down again. In
 * between, the lifecycle callbacks pause and resume the shared director, using its paused state to
 * skip repeated calls, and the host's other requests go to the controller or out as notifications.
 */
#include "app/GameApplication.h"

#include "app/AssetManager.h"
#include "app/GameController.h"
#include "app/GameView.h"
#include "app/ScreenManager.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/CallbackRegistry.h"
#include "gameboard/DebugTrackWriter.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/TileRackModel.h"
#include "model/CSMInventoryModel.h"
#include "model/CSMShopModel.h"
#include "model/DailyDrawData.h"
#include "model/DailyGuessData.h"
#include "model/GuessChallengeData.h"
#include "model/QueuedGuessData.h"
#include "model/DebugModel.h"
#include "model/FeedData.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/ViewMetrics.h"
#include "records/DrawingHistoryModel.h"
#include "ui/StatusBoxController.h"
#include "ui/TextStyles.h"
#include "words/WordListModel.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/TextureCache.h"

#include <GLES2/gl2.h>

namespace {

// Does not own the application: the constructor sets it and the destructor clears it, so it is
// null outside that span.
GameApplication* running = nullptr;

} // namespace

void GameApplication::install()
{
    engine::SurfaceRenderer::shared().setApplicationFactory(
        []() -> std::unique_ptr<engine::Application> { return std::make_unique<GameApplication>(); });
}

GameApplication* GameApplication::sharedGameApplication()
{
    return running;
}

// The factories are registered before the controller is first asked for, and the bridge handler is
// set last, so a host call through it finds both in place.
GameApplication::GameApplication()
{
    running = this;
    registerModelFactories();
    GameController::sharedController();
    CSMBridgeAppToGame::setHandler(this);
}

void GameApplication::registerModelFactories()
{
    Model* models = Model::sharedModel();
    // The factory keeps a bare pointer to this object's shell, so a gameboard model made by it
    // must not outlive the application; the destructor destroys the models while the shell still
    // exists.
    GameboardShell* gameboardShell = &shell;
    models->addFactory(Model::SLOT_GAMEBOARD, [gameboardShell]() -> std::unique_ptr<AbstractModel> {
        std::unique_ptr<GameboardModel> model = GameboardModel::create();
        model->setShell(gameboardShell);
        return model;
    });
    models->addFactory(Model::SLOT_SHOP, [] { return std::unique_ptr<AbstractModel>(CSMShopModel::create()); });
    models->addFactory(Model::SLOT_INVENTORY, [] { return std::unique_ptr<AbstractModel>(CSMInventoryModel::create()); });
    models->addFactory(Model::SLOT_MATCH, [] { return std::unique_ptr<AbstractModel>(MatchData::create()); });
    models->addFactory(Model::SLOT_FEED, [] { return std::unique_ptr<AbstractModel>(FeedData::create()); });
    models->addFactory(Model::SLOT_WORD_LIST, [] { return std::unique_ptr<AbstractModel>(WordListModel::create()); });
    models->addFactory(Model::SLOT_DEBUG,
                       [] { return std::unique_ptr<AbstractModel>(DebugModel::create(DebugTrackWriter::writers())); });
    models->addFactory(Model::SLOT_TILE_RACK, [] { return std::unique_ptr<AbstractModel>(TileRackModel::create()); });
    models->addFactory(Model::SLOT_DAILY_DRAW, [] { return std::unique_ptr<AbstractModel>(DailyDrawData::create()); });
    models->addFactory(Model::SLOT_DAILY_GUESS, [] { return std::unique_ptr<AbstractModel>(DailyGuessData::create()); });
    models->addFactory(Model::SLOT_QUEUED_GUESS, [] { return std::unique_ptr<AbstractModel>(QueuedGuessData::create()); });
    models->addFactory(Model::SLOT_GUESS_CHALLENGE,
                       [] { return std::unique_ptr<AbstractModel>(GuessChallengeData::create()); });
    models->addFactory(Model::SLOT_DRAWING_HISTORY,
                       [] { return std::unique_ptr<AbstractModel>(DrawingHistoryModel::create()); });
}

GameApplication::~GameApplication()
{
    // Another application may have taken over as handler by now, and its registration must stay.
    // The same holds for the running pointer at the end.
    if (CSMBridgeAppToGame::getHandler() == this) {
        CSMBridgeAppToGame::setHandler(nullptr);
    }
    engine::Director* director = engine::Director::sharedDirector();
    // Scheduled calls stop first, so that none reaches a view, model or controller taken down
    // below. The views go before the models and the controller.
    director->getScheduler().unscheduleAll();
    GameView::destroy();
    StatusBoxController::destroy();
    // A host answer arriving from now on must find nothing to call into.
    flarion::clearCallbacks();
    Model::destroy();
    GameController::destroy();
    AssetManager::destroy();
    engine::AnimationCache::purge();
    engine::SpriteFrameCache::purge();
    // The pool is drained before the texture cache is swept, so that textures held only by pooled
    // objects can count as unused.
    engine::AutoreleasePool::shared().drain();
    engine::TextureCache::shared().removeUnusedTextures();
    engine::NotificationCenter::purgeNotificationCenter();
    // The shared director is not destroyed here, so its action manager is put back on the
    // scheduler that was emptied above, ready for a later application.
    director->getScheduler().scheduleUpdate(&director->getActionManager(), engine::kPrioritySystem, false);
    director->pause();
    director->stopAnimation();
    if (running == this) {
        running = nullptr;
    }
}

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::sharedDirector();
    // The content scale is settled before the view metrics are worked out. The comparison is
    // strict: a device with exactly the threshold keeps the director's existing scale.
    if (CSMBridgeGameToApp::getBridge()->getDeviceTotalMemory() > kHighResolutionMemory) {
        director->setContentScaleFactor(2);
    }
    director->setAnimationInterval(1.0 / 60);
    // The two factors read below are static values filled in here, so text styles and the status
    // box must get them after this call, and before the view is created.
    ViewMetrics::initScales();
    TextStyles::setFontScaleFactor(ViewMetrics::fontScaleFactor);
    StatusBoxController::setLayoutScale(ViewMetrics::scaleFactor);
    GameView::sharedView();
    // The view exists before the controller launches, and the director resumes last, once
    // everything above is set up.
    GameController::sharedController()->launch();
    director->resume();
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    engine::Director* director = engine::Director::sharedDirector();
    if (!director->isPaused()) {
        director->pause();
        director->stopAnimation();
    }
    // Stands outside the check so that pending GL work is finished even when resigning active has
    // already paused the director.
    glFinish();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director* director = engine::Director::sharedDirector();
    if (director->isPaused()) {
        // Undoes the pause in background and resign; a director that is already running is left
        // alone.
        director->startAnimation();
        director->resume();
    }
}

void GameApplication::applicationDidBecomeActive()
{
    // The host may report both foreground and active; the paused check makes the second call
    // harmless, and a return from resign alone still resumes.
    applicationWillEnterForeground();
}

void GameApplication::applicationWillResignActive()
{
    engine::Director* director = engine::Director::sharedDirector();
    if (!director->isPaused()) {
        director->pause();
        director->stopAnimation();
    }
}

void GameApplication::applicationRemovedFromView()
{
    engine::Director* director = engine::Director::sharedDirector();
    if (!director->isPaused()) {
        // existingManager is asked so that leaving the view does not create a screen manager just
        // to blank it.
        if (ScreenManager* screens = ScreenManager::existingManager()) {
            screens->setScreen(ScreenID::BLANK, false);
        }
        director->pause();
        // The animation is about to stop, so one frame is drawn by hand to bring the blank screen
        // out, with a time step of 0. A director that was already paused skips all of this, the
        // blanking included.
        director->drawScene(0);
        director->stopAnimation();
    }
}

void GameApplication::transitionToApplication()
{
    // Blanks the screen but leaves the director running, unlike removal from the view.
    if (ScreenManager* screens = ScreenManager::existingManager()) {
        screens->setScreen(ScreenID::BLANK, false);
    }
}

void GameApplication::routePendingGameURL()
{
    GameController::sharedController()->processPendingGameURL();
}

bool GameApplication::interruptMatch(const std::string& matchId)
{
    return GameController::sharedController()->interruptMatch(matchId);
}

void GameApplication::feedItemDeleted(const std::string& itemId)
{
    // The payload lives on this stack frame, so an observer has to copy what it wants to keep
    // after the post. The item id travels in key, while the chat count below uses value.
    GameboardNotification payload;
    payload.key = itemId;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kItemDeleted,
                                                                             &payload);
}

void GameApplication::notifyChatCountUpdated(int count)
{
    GameboardNotification payload;
    payload.value = count;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kChatUnreadCountChanged, &payload);
}

// The test tracks come from the debug model, which this build does not have.
// The test tracks exist in debug builds only; a release build hands the host none.
std::vector<unsigned char> GameApplication::getDrawTrack()
{
#ifdef QUILL_DEBUG_ROUTES
    // Without a debug model the code falls through to the empty track.
    if (const DebugModel* debug = Model::sharedModel()->get<DebugModel>(Model::SLOT_DEBUG)) {
        return debug->generateDrawTrack();
    }
#endif
    return {};
}

// The word id is read only when the debug routes are compiled in, hence the attribute.
std::vector<unsigned char> GameApplication::getGuessTrack([[maybe_unused]] int wordId)
{
#ifdef QUILL_DEBUG_ROUTES
    if (const DebugModel* debug = Model::sharedModel()->get<DebugModel>(Model::SLOT_DEBUG)) {
        return debug->generateGuessTrack(wordId);
    }
#endif
    return {};
}

// Asks the renderer to shut down instead of deleting this object, since the renderer is what
// received the factory in install.
void GameApplication::destroyGameApplication()
{
    engine::SurfaceRenderer::shared().shutdown();
}

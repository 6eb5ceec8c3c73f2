/*
 * Runs start-up as a command in two steps: execute() requests the assets with a responder, whose
 * onAssetsLoaded() call leads to finish(), which starts the view before reporting success.
 */
#include "app/InitializeGame.h"

#include "app/AssetManager.h"
#include "app/GameView.h"
#include "framework/CSMAsyncResponder.h"

InitializeGame::InitializeGame()
{
    name = "Initialize";
}

void InitializeGame::execute()
{
    GameView::sharedView();
    AssetManager::sharedAssetManager()->loadAssets(CSMAsyncResponder::create(this, &InitializeGame::onAssetsLoaded));
}

void InitializeGame::onAssetsLoaded(void*)
{
    finish();
}

void InitializeGame::finish()
{
    GameView::sharedView()->start();
    commandSuccess(nullptr);
}

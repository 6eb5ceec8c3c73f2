/*
 * Fills the drawer's information view from the gameboard model once the base initialiser has
 * succeeded. Without a model the word and the opponent's name are empty strings, and the view is
 * still made.
 */
#include "screens/GameboardDrawingInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"
#include "model/UserData.h"

GameboardDrawingInfoView* GameboardDrawingInfoView::createWithOffsetY(float offsetY)
{
    return engine::autoreleaseInitialised(new GameboardDrawingInfoView(),
                                          [&](GameboardDrawingInfoView& view) { return view.initWithOffsetY(offsetY); });
}

bool GameboardDrawingInfoView::initWithOffsetY(float offsetY)
{
    if (!AbstractGameboardInfoView::initWithOffsetY(offsetY)) {
        return false;
    }
    const GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    // The other branch is a temporary, so the conditional yields a copy even when there is a
    // model; binding it to a const reference keeps that copy alive until the function ends.
    const std::string& display = model ? model->currentWord.displayWord : std::string();
    const std::string word = !display.empty() ? display : model ? model->word : std::string();
    const std::string opponent = model ? model->getOpponent().displayName : std::string();
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    setTexts(host.formatLocalizedStringWithName("Game", "DRAWINFO_TITLE", "drawingWord", word),
             host.formatLocalizedStringWithName("Game", "DRAWINFO_BODY", "opponent", opponent));
    return true;
}

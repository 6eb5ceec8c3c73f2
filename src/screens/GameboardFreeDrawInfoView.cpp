#include "screens/GameboardFreeDrawInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"

GameboardFreeDrawInfoView* GameboardFreeDrawInfoView::createWithOffsetY(float offsetY)
{
    return engine::autoreleaseInitialised(new GameboardFreeDrawInfoView(),
                                          [&](GameboardFreeDrawInfoView& view) { return view.initWithOffsetY(offsetY); });
}

bool GameboardFreeDrawInfoView::initWithOffsetY(float offsetY)
{
    if (!AbstractGameboardInfoView::initWithOffsetY(offsetY)) {
        return false;
    }
    const GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    std::string title = host.getLocalizedString("Game", "FREEDRAWINFO_TITLE");
    if (model && model->currentWord.loaded) {
        const WordListItem& word = model->currentWord;
        title = host.formatLocalizedStringWithName("Game", "DRAWINFO_TITLE", "drawingWord",
                                                   word.displayWord.empty() ? word.word : word.displayWord);
    }
    setTexts(title, host.getLocalizedString("Game", "FREEDRAWINFO_BODY"));
    return true;
}

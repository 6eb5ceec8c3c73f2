#include "screens/TutorialDrawingInfoLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"

TutorialDrawingInfoLayer* TutorialDrawingInfoLayer::create(float topBarHeight, const engine::Size& drawingAreaSize)
{
    return engine::autoreleaseInitialised(new TutorialDrawingInfoLayer(), [&](TutorialDrawingInfoLayer& layer) {
        return layer.init(topBarHeight, drawingAreaSize);
    });
}

bool TutorialDrawingInfoLayer::init(float topBarHeight, const engine::Size& drawingAreaSize)
{
    if (!initWithOffsetY(topBarHeight)) {
        return false;
    }
    const GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    setTexts(host.formatLocalizedStringWithName("Game", "TUTORIAL_DRAW_TITLE", "drawingWord", model ? model->word : ""),
             host.getLocalizedString("Game", "TUTORIAL_DRAW_BODY"));
    getHintLabel()->setPositionY(getContentSize().height - drawingAreaSize.height + getHintLabel()->getPositionY());
    return true;
}

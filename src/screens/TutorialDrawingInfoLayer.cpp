/*
 * Sets up the tutorial's drawing hint on top of the shared information view: the base lays it out,
 * the texts are filled with the current word, and the hint label is then shifted by the canvas
 * height.
 */
#include "screens/TutorialDrawingInfoLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"

#include "platform/engine/LabelTTF.h"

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
    // Without a gameboard model the title is formatted with an empty word.
    setTexts(host.formatLocalizedStringWithName("Game", "TUTORIAL_DRAW_TITLE", "drawingWord", model ? model->word : ""),
             host.getLocalizedString("Game", "TUTORIAL_DRAW_BODY"));
    // Over the canvas, clear of the tools and colour bars that the view's lower part covers.
    const engine::Vec2 hint = getHintLabel()->getPosition();
    // The shift is the part of the layer the canvas does not take: a 900 high layer with a 600
    // high canvas moves the hint by 300.
    getHintLabel()->setPosition(hint.x, hint.y + getContentSize().height - drawingAreaSize.height);
    return true;
}

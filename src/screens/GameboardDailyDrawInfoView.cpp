/*
 * Fills the info panel's title and body from the daily data in the shared model, once, while the
 * view is being initialised.
 */
#include "screens/GameboardDailyDrawInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/DailyDrawData.h"
#include "model/Model.h"

GameboardDailyDrawInfoView* GameboardDailyDrawInfoView::createWithOffsetY(float offsetY)
{
    return engine::autoreleaseInitialised(new GameboardDailyDrawInfoView(),
                                          [&](GameboardDailyDrawInfoView& view) { return view.initWithOffsetY(offsetY); });
}

bool GameboardDailyDrawInfoView::initWithOffsetY(float offsetY)
{
    if (!AbstractGameboardInfoView::initWithOffsetY(offsetY)) {
        return false;
    }
    const DailyDrawData* daily = Model::sharedModel()->get<DailyDrawData>(Model::SLOT_DAILY_DRAW);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    // Without daily data the title is formatted with an empty word. The localized default body is
    // used when the data is missing or its own text is empty.
    setTexts(host.formatLocalizedStringWithName("Game", "DAILYDRAWINFO_TITLE", "drawingWord", daily ? daily->word : ""),
             daily && !daily->body.empty() ? daily->body : host.getLocalizedString("Game", "DAILYDRAWINFO_BODY"));
    return true;
}

/*
 * Builds the daily guess's information view by running the inherited initialiser first and setting
 * the texts afterwards. The title is the day's own when the data exists and has one, otherwise the
 * localised mode name; a failed initialisation returns null before any text is looked up.
 */
#include "screens/GameboardDailyGuessInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/DailyGuessData.h"
#include "model/Model.h"

GameboardDailyGuessInfoView* GameboardDailyGuessInfoView::createWithOffsetY(float offsetY)
{
    GameboardDailyGuessInfoView* view = engine::autoreleaseInitialised(
        new GameboardDailyGuessInfoView(), [offsetY](GameboardDailyGuessInfoView& made) { return made.initWithOffsetY(offsetY); });
    if (!view) {
        return nullptr;
    }
    const DailyGuessData* data = Model::sharedModel()->get<DailyGuessData>(Model::SLOT_DAILY_GUESS);
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    view->setTexts(data && !data->title.empty() ? data->title : host->getLocalizedString("Game", "NAVBAR_MODE_DAILY_GUESS"),
                   host->getLocalizedString("Game", "INFO_GUESS_BODY"));
    return view;
}

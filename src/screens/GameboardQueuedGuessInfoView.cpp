/*
 * Makes the information view at the given offset and fills in its texts only if initialisation
 * succeeded, else returns null. The title is the queued drawing's own; when the data is absent or
 * its title empty, the mode's localised name stands in.
 */
#include "screens/GameboardQueuedGuessInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/QueuedGuessData.h"
#include "model/Model.h"

GameboardQueuedGuessInfoView* GameboardQueuedGuessInfoView::createWithOffsetY(float offsetY)
{
    GameboardQueuedGuessInfoView* view = engine::autoreleaseInitialised(
        new GameboardQueuedGuessInfoView(), [offsetY](GameboardQueuedGuessInfoView& made) { return made.initWithOffsetY(offsetY); });
    if (!view) {
        return nullptr;
    }
    const QueuedGuessData* data = Model::sharedModel()->get<QueuedGuessData>(Model::SLOT_QUEUED_GUESS);
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    view->setTexts(data && !data->title.empty() ? data->title : host->getLocalizedString("Game", "NAVBAR_MODE_QUEUED_GUESS"),
                   host->getLocalizedString("Game", "INFO_GUESS_BODY"));
    return view;
}

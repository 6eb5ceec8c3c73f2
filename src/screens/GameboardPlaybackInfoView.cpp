/*
 * Makes the view in two steps: it is initialised at the given vertical offset, and only if that
 * succeeds does it get its localised title, with the opponent's name filled in, and its body. A
 * failed initialisation returns null.
 */
#include "screens/GameboardPlaybackInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"

GameboardPlaybackInfoView* GameboardPlaybackInfoView::createWithOffsetY(float offsetY, const std::string& opponentName)
{
    GameboardPlaybackInfoView* view = engine::autoreleaseInitialised(
        new GameboardPlaybackInfoView(), [offsetY](GameboardPlaybackInfoView& made) { return made.initWithOffsetY(offsetY); });
    if (!view) {
        return nullptr;
    }
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    view->setTexts(host->formatLocalizedStringWithName("Game", "INFO_PLAYBACK_TITLE", "name", opponentName),
                   host->getLocalizedString("Game", "INFO_PLAYBACK_BODY"));
    return view;
}

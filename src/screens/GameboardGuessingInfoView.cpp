/*
 * Builds the guess's information view in two steps, first the layout at the given offset, then the
 * texts, with the opponent's name in the title.
 */
#include "screens/GameboardGuessingInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"

GameboardGuessingInfoView* GameboardGuessingInfoView::createWithOffsetY(float offsetY, const std::string& opponentName)
{
    GameboardGuessingInfoView* view = engine::autoreleaseInitialised(
        new GameboardGuessingInfoView(), [offsetY](GameboardGuessingInfoView& made) { return made.initWithOffsetY(offsetY); });
    // A failed initialisation gives null, so callers must expect it.
    if (!view) {
        return nullptr;
    }
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    view->setTexts(host->formatLocalizedStringWithName("Game", "INFO_GUESS_TITLE", "name", opponentName),
                   host->getLocalizedString("Game", "INFO_GUESS_BODY"));
    return view;
}

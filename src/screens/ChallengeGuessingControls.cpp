/*
 * Runs the base set-up first, because it makes the button that is then detached from the scene.
 */
#include "screens/ChallengeGuessingControls.h"

#include "ui/UIControlButton.h"

ChallengeGuessingControls* ChallengeGuessingControls::create()
{
    return engine::createAutoreleased<ChallengeGuessingControls>();
}

bool ChallengeGuessingControls::init()
{
    if (!GuessingControls::init()) {
        return false;
    }
    // The reference is taken before the removal, which could otherwise release the button while
    // `replayButton` still points at it.
    keptReplayButton = replayButton;
    replayButton->removeFromParentAndCleanup(true);
    return true;
}

/*
 * Adapts the queued guess screen to a timed challenge by supplying its own bar, controls and
 * layers through the factory overrides and by tying the clock to the screen's events.
 * `screenWillAppear` loads the clock and clears the old result. After that, blocking and
 * unblocking pause and restart it, and a failure stops it. The controller stores the outcome with
 * `setResult`, which has to happen before `createCompleteLayer` reads it.
 */
#include "screens/GameboardGuessChallengeScreen.h"

#include "gameboard/GameboardNotificationNames.h"
#include "model/GuessChallengeData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "screens/AbstractGameboardInfoView.h"
#include "screens/ChallengeGuessingControls.h"
#include "screens/EmptyGameboardNavBar.h"
#include "screens/GuessChallengeCompleteLayer.h"
#include "screens/GuessChallengeStartLayer.h"
#include "screens/TileRackV2.h"
#include "ui/BlockerNode.h"

#include "platform/engine/NotificationCenter.h"

AbstractScreen* GameboardGuessChallengeScreen::create()
{
    return engine::createAutoreleased<GameboardGuessChallengeScreen>();
}

GameboardNavBar* GameboardGuessChallengeScreen::getNavBar()
{
    return EmptyGameboardNavBar::create();
}

GuessingControls* GameboardGuessChallengeScreen::getGuessingControls()
{
    return ChallengeGuessingControls::create();
}

EmptyGameboardNavBar* GameboardGuessChallengeScreen::getClockBar() const
{
    // The unchecked cast relies on `getNavBar` above making this type; an override returning
    // another bar would break each use of the clock.
    return static_cast<EmptyGameboardNavBar*>(navBar.get());
}

void GameboardGuessChallengeScreen::screenWillAppear()
{
    // Keeps the last round's result from reaching this round's win layer.
    challengeResult = -1;
    const GuessChallengeData* data = Model::sharedModel()->get<GuessChallengeData>(Model::SLOT_GUESS_CHALLENGE);
    if (data) {
        // The clock needs its challenge before the base class runs, because `showGameInfo` lets
        // the round start.
        getClockBar()->setChallenge(data->guessType, data->timeConstraint, data->challengeStreak);
    } else {
        getClockBar()->setChallenge(EmptyGameboardNavBar::GUESS_TYPE_STREAK, 0, 0);
    }
    GameboardQueuedGuessScreen::screenWillAppear();
}

void GameboardGuessChallengeScreen::showGameInfo()
{
    setInfoView(nullptr);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kUnpause);
}

void GameboardGuessChallengeScreen::createInfoView()
{
    setInfoView(nullptr);
}

void GameboardGuessChallengeScreen::blockInteraction(bool showBackground)
{
    GameboardQueuedGuessScreen::blockInteraction(showBackground);
    getClockBar()->pauseTimeCounter();
}

void GameboardGuessChallengeScreen::unblockInteraction()
{
    GameboardQueuedGuessScreen::unblockInteraction();
    getClockBar()->restartTimeCounter();
}

DailyGuessStartLayer* GameboardGuessChallengeScreen::createDailyIntro()
{
    return GuessChallengeStartLayer::create();
}

DailyGuessCompleteLayer* GameboardGuessChallengeScreen::createCompleteLayer(bool won)
{
    // A loss passes -1, the same value as a result not yet set, even if `setResult` was called.
    return GuessChallengeCompleteLayer::create(won, won ? challengeResult : -1);
}

void GameboardGuessChallengeScreen::showFail()
{
    getClockBar()->stopTimeCounter();
    GameboardQueuedGuessScreen::showFail();
}

void GameboardGuessChallengeScreen::stopTimeCounter()
{
    getClockBar()->stopTimeCounter();
}

int32_t GameboardGuessChallengeScreen::getFinalTimeCounter() const
{
    return getClockBar()->getFinalTimeCounter();
}

void GameboardGuessChallengeScreen::setResult(long value)
{
    // Narrowed by way of double, which holds whole numbers exactly up to 2 to the power 53, so
    // values in that range reach the conversion unrounded.
    challengeResult = saturatingInt32(double(value));
}

// screens/GameboardQueuedGuessScreen.h
#pragma once

// The queued guess's screen (17): the daily guess's screen with the queued drawing's intro,
// information view and completion layer.

#include "screens/GameboardDailyGuessScreen.h"

class GameboardQueuedGuessScreen : public GameboardDailyGuessScreen {
public:
    static AbstractScreen* create();

    DailyGuessStartLayer* createDailyIntro() override;
    DailyGuessCompleteLayer* createCompleteLayer(bool won) override;
    void createInfoView() override;

protected:
    GameboardQueuedGuessScreen() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

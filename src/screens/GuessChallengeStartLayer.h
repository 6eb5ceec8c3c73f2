// screens/GuessChallengeStartLayer.h
#pragma once

// The opening of a guess challenge round, in two steps: first how the challenge of this kind
// works (tracked as displayed), then, after its continue button, the round's goal; the second
// press starts the round ("GameboardNotification_TapToStart"). Each step is tracked with the
// challenge's kind.

#include "screens/DailyGuessStartLayer.h"

class GuessChallengeStartLayer : public DailyGuessStartLayer {
public:
    static GuessChallengeStartLayer* create();
    bool init() override;
    void startShow() override;
    void onStart(engine::Ref* sender, unsigned event) override;

    bool isShowingInstructions() const { return showingInstructions; }

protected:
    GuessChallengeStartLayer() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    bool showingInstructions = true;
};

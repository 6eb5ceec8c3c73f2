// screens/ChallengeGuessingControls.h
#pragma once

// The guessing controls of the timed guess challenge: the same buttons without replay, which is
// taken out of the controls once they are made, so it is never shown, even after the drawing
// has been shown to the end.

#include "screens/GuessingControls.h"

#include "platform/engine/RefPtr.h"

class ChallengeGuessingControls : public GuessingControls {
public:
    static ChallengeGuessingControls* create();
    bool init() override;

protected:
    ChallengeGuessingControls() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    // Kept out of the scene until the controls go.
    engine::RefPtr<UIControlButton> keptReplayButton;
};

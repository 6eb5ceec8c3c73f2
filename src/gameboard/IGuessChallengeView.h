// gameboard/IGuessChallengeView.h
#pragma once

// What the guess challenge's controller asks of its screen beyond a guessing screen's part: the
// challenge clock of its navigation bar, stopped once the round is settled, with the time it
// stopped at (milliseconds; -1 when it never ran), and the round's result for the completion.

#include <cstdint>

class IGuessChallengeView {
public:
    virtual ~IGuessChallengeView() = default;

    virtual void stopTimeCounter() = 0;
    virtual int32_t getFinalTimeCounter() const = 0;
    virtual void setResult(long value) = 0;
};

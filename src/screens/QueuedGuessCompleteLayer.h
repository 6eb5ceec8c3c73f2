// screens/QueuedGuessCompleteLayer.h
#pragma once

// The close of a queued guess: won or lost and the drawing's fixed reward when won.

#include "screens/DailyGuessCompleteLayer.h"

class QueuedGuessCompleteLayer : public DailyGuessCompleteLayer {
public:
    static QueuedGuessCompleteLayer* create(bool won);

protected:
    QueuedGuessCompleteLayer() = default;
    bool initWithResult(bool won);
};

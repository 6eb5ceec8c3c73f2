// screens/QueuedGuessStartLayer.h
#pragma once

// The opening of a queued guess: the drawing's title and its fixed reward, and a start button.

#include "screens/DailyGuessStartLayer.h"

class QueuedGuessStartLayer : public DailyGuessStartLayer {
public:
    static QueuedGuessStartLayer* create();
    bool init() override;

protected:
    QueuedGuessStartLayer() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

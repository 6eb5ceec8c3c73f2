// gameboard/IGameboardView.h
#pragma once

// What a controller asks of the gameboard screen that shows it. The screen stores itself in its
// controller when it is shown (AbstractGameboardController::setView); a controller without a
// view skips these calls.

class IGameboardView {
public:
    virtual ~IGameboardView() = default;

    virtual void showGameInfo() = 0;
    virtual void showSuccess() = 0;
    virtual void showFail() = 0;
};

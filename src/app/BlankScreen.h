// app/BlankScreen.h
#pragma once

// The empty screen: it shows nothing of its own, only the game view's background while it is
// the screen shown. Every routing of a game URL starts on it, and the game goes back to it when
// it leaves or re-enters the view.

#include "screens/AbstractScreen.h"

class BlankScreen : public AbstractScreen {
public:
    static AbstractScreen* create();

    void screenWillAppear() override;
    void screenWillDisappear() override;

private:
    BlankScreen() = default;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

// app/BridgeTestPanel.h
#pragma once

// A debug panel of nine buttons that call the host directly and log its answers, to check a
// host's bridge by hand. It reaches the host's data and writes it to the log, so it exists only
// in builds with QUILL_DEBUG_ROUTES. The buttons are rebuilt each time the panel enters the
// stage and removed when it leaves.

#ifdef QUILL_DEBUG_ROUTES

#include "screens/AbstractScreen.h"

#include "platform/engine/RefPtr.h"

#include <string>
#include <vector>

class BridgeTestPanel : public AbstractScreen {
public:
    static constexpr const char* kButtonFrame = "UIAtlas/Button-Pink-Normal.png";
    static constexpr const char* kFont = "FSPimlico-Black.ttf";

    static AbstractScreen* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The button labels, in the order they are shown.
    static const std::vector<std::string>& buttonTitles();
    // What the button at `index` does (also what a press of it runs).
    void runAction(int index);
    engine::Node* getMenu() const { return menu.get(); }

private:
    BridgeTestPanel() = default;
    void onButton(engine::Ref* sender, unsigned event);

    engine::RefPtr<engine::Node> menu;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

#endif

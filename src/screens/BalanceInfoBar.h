// screens/BalanceInfoBar.h
#pragma once

// The strip under the navigation bar of the word select screen: the player's two currencies
// (coins on the left, stars beside them) as the host counts them, and a shop button on the
// right. The balances are read again on every "GameboardNotification_CurrencyUpdate" while the
// bar is in the running scene, and when the shop it opened closes; that close also posts
// "GameboardNotification_ReturnFromShop". Its anchor is its top-left corner, so a screen places
// it right under its navigation bar.

#include "platform/engine/Layer.h"

#include <string>

namespace engine {
class LabelTTF;
}
class UIControlButton;

class BalanceInfoBar : public engine::Layer {
public:
    static constexpr const char* kBackgroundFrame = "UIAtlas/NavInfoBar-Bg.png";
    static constexpr const char* kShopButtonFrame = "UIAtlas/NavBar-Button.png";
    // The host's shop section of the currency packs.
    static constexpr int kShopSection = 0;

    static BalanceInfoBar* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onUpdateBalance();
    // The host's shop has closed.
    void onBackFromShop(const std::string& json);

    engine::LabelTTF* getSoftLabel() const { return softLabel; }
    engine::LabelTTF* getHardLabel() const { return hardLabel; }
    UIControlButton* getShopButton() const { return shopButton; }

private:
    BalanceInfoBar() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    void onShop(engine::Ref* sender, unsigned event);

    engine::LabelTTF* softLabel = nullptr;
    engine::LabelTTF* hardLabel = nullptr;
    UIControlButton* shopButton = nullptr;
    bool awaitingShop = false;
};

// screens/StarBalanceSprite.h
#pragma once

// The small pop-up over the answer slots after a letter reveal: the player's hard-currency
// balance on a widening bubble with a caret, the reveal's price rising off it. It shows itself
// once (`startShow`) and then takes itself out of its parent.

#include "platform/engine/Sprite.h"

namespace engine {
class LabelTTF;
class Scale9Sprite;
}

class StarBalanceSprite : public engine::Sprite {
public:
    static constexpr const char* kBackgroundFrame = "UIAtlas/GuessingStarDecrement-Bg.png";
    static constexpr const char* kCaretFrame = "UIAtlas/GuessingStarDecrement-Caret.png";

    // Null when its art is missing.
    static StarBalanceSprite* create(int balance, int price);
    void startShow();
    void onAnimationDone();

    engine::LabelTTF* getBalanceLabel() const { return balanceLabel; }
    engine::LabelTTF* getPriceLabel() const { return priceLabel; }

protected:
    StarBalanceSprite() = default;
    bool initWithBalance(int balance, int price);

private:
    engine::Scale9Sprite* background = nullptr;
    engine::LabelTTF* balanceLabel = nullptr;
    engine::LabelTTF* priceLabel = nullptr;
};

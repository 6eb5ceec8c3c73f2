// ui/BlockerNode.h
#pragma once

// A window-sized layer that stops touches from reaching what lies under it: it takes every
// touch that begins on it at its touch priority and swallows it, so receivers with a larger
// priority number get nothing while receivers with a smaller one are served before it. A touch
// that ends on it posts "GameboardNotification_BlockerClicked" (a cancelled one does not).
//
// It shows a colour at an opacity (opacity 0 blocks without showing anything), or, in the form
// built from a sprite frame, that picture stretched over it as a dimmed background that can be
// shown or hidden. Its opacity reaches what it shows, so fading the blocker fades the colour.

#include "platform/engine/Color.h"
#include "platform/engine/Layer.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"

#include <string>

extern const char* const kBlockerClickedNotification;

class BlockerNode : public engine::Layer {
public:
    // Window-sized, in `color` (its alpha is the opacity).
    static BlockerNode* create(const engine::Color4B& color, int touchPriority);
    // The frame stretched to `size` as the background, hidden until `setBackgroundVisible`.
    // Null when the frame is not in the sprite-frame cache.
    static BlockerNode* createWithSpriteFrameName(const std::string& frameName, const engine::Size& size,
                                                  int touchPriority);

    using engine::Layer::init;
    bool init(const engine::Color4B& color, int touchPriority);
    bool init(const std::string& frameName, const engine::Size& size, int touchPriority);

    // What it shows follows its size, so a blocker can cover part of the window (one page).
    void setContentSize(const engine::Size& size) override;
    void setBackgroundVisible(bool visible);
    bool isBackgroundVisible() const;

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

private:
    BlockerNode() = default;
    bool initLayer(const engine::Size& size, int touchPriority);
    bool contains(const engine::Touch* touch) const;

    engine::RefPtr<engine::LayerColor> colorLayer;
    engine::RefPtr<engine::Scale9Sprite> background;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

// app/LoadingScene.h
#pragma once

// What the player sees while the atlases load: the game's colour over the window, the loading
// picture a little above the centre, and the host's localised title and subtitle below it.

#include "platform/engine/Layer.h"

namespace engine {
class Scene;
}

class LoadingScene : public engine::Layer {
public:
    static constexpr const char* kFont = "FSPimlico-BlackItalic.ttf";

    // A new scene holding one loading layer.
    static engine::Scene* scene();
    static LoadingScene* create();
    bool init() override;

private:
    LoadingScene() = default;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

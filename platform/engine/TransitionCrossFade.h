// platform/engine/TransitionCrossFade.h
#pragma once

// Replaces the running scene by fading it out over the incoming one. During the fade the
// incoming scene is drawn as usual and the outgoing one, drawn into a window-sized render
// texture, on top at opacity 1 - t. The incoming scene enters when the fade starts (so nodes
// can be added to it meanwhile) and finishes its entry when the fade ends; the outgoing scene
// starts its exit at the start and exits at the end. Then the director runs the incoming
// scene itself. A fade replaced before its end (by another scene or another transition) stops
// where it is and takes the incoming scene out with it, so no scene that is not shown stays
// entered.

#include "platform/engine/RefPtr.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"

namespace engine {

class TransitionCrossFade : public Scene {
public:
    // The outgoing scene is the director's running scene at this call.
    static TransitionCrossFade* create(float duration, Scene* incoming);

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return inScene.get(); }
    Scene* getOutScene() const { return outScene.get(); }

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(const AffineTransform& parentToWorld) override;
    using Node::visit;

private:
    TransitionCrossFade() = default;
    void step(float dt);
    void finish();

    RefPtr<Scene> inScene;
    RefPtr<Scene> outScene;
    RefPtr<RenderTexture> outTarget;
    float duration = 0;
    float elapsed = 0;
    bool finished = false;
};

} // namespace engine

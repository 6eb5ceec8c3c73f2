/*
 * Runs the fade as a scene of its own. `onEnter` brings in the incoming scene and schedules
 * `step`, which adds up the time until `finish` asks the director to put the incoming scene in the
 * transition's place. `visit` mixes the two scenes by the time elapsed, and `onExit` settles both,
 * depending on whether the fade ran out or was cut short.
 */
#include "platform/engine/TransitionCrossFade.h"

#include "platform/engine/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming)
{
    if (!incoming) {
        return nullptr;
    }
    auto* transition = new TransitionCrossFade();
    transition->init();
    // A negative duration becomes 0, which ends the fade at the first step.
    transition->duration = std::max(0.0f, duration);
    transition->inScene = incoming;
    transition->outScene = Director::sharedDirector()->getRunningScene();
    transition->autorelease();
    return transition;
}

void TransitionCrossFade::onEnter()
{
    Scene::onEnter();
    if (outScene) {
        outScene->onExitTransitionDidStart();
        const Size size = Director::sharedDirector()->getWinSize();
        // Rounded up so the texture covers a fractional size: 320.5 needs 321 pixels.
        outTarget = RenderTexture::create(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)));
        if (outTarget) {
            outTarget->setAnchorPoint(Vec2(0, 0));
        }
    }
    inScene->onEnter();
    schedule("crossfade", [this](float dt) { step(dt); });
}

void TransitionCrossFade::step(float dt)
{
    elapsed += dt;
    if (elapsed >= duration) {
        finish();
    }
}

void TransitionCrossFade::finish()
{
    if (finished) {
        return;
    }
    // Set before the replacement, as `onExit` reads it to tell a completed fade from an
    // interrupted one.
    finished = true;
    unschedule("crossfade");
    Director::sharedDirector()->replaceScene(inScene.get());
}

void TransitionCrossFade::onExitTransitionDidStart()
{
    Scene::onExitTransitionDidStart();
    // Replaced: a fade that went on would hand its scene over in place of the newer request.
    unschedule("crossfade");
}

void TransitionCrossFade::onExit()
{
    Scene::onExit();
    if (outScene) {
        outScene->onExit();
        outScene->cleanup();
    }
    // The second test covers a newer request for this same incoming scene: it stays entered and
    // only completes its entry.
    if (finished || Director::sharedDirector()->getNextScene() == inScene.get()) {
        inScene->onEnterTransitionDidFinish();
    } else if (inScene->isRunning()) {
        inScene->onExit();
        inScene->cleanup();
    }
    outTarget.reset();
}

void TransitionCrossFade::cleanup()
{
    Scene::cleanup();
    // Held until now because `onExit` still has to take the outgoing scene out.
    outScene.reset();
}

void TransitionCrossFade::visit(const AffineTransform& parentToWorld)
{
    inScene->visit(parentToWorld);
    if (!outScene || !outTarget || finished) {
        return;
    }
    // With a duration of 2 and 0.5 elapsed, t is 0.25 and the opacity below is 191. A zero
    // duration counts as fully faded and avoids the division.
    const float t = duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
    // Cleared to transparent, so the incoming scene shows wherever the outgoing one draws nothing.
    outTarget->beginWithClear(0, 0, 0, 0);
    outScene->visit();
    outTarget->end();
    outTarget->getSprite()->setOpacity(static_cast<std::uint8_t>(std::lround(255 * (1 - t))));
    outTarget->visit(parentToWorld);
}

} // namespace engine

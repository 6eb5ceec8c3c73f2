#include "platform/engine/Director.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::unique_ptr<Director>& instance()
{
    static std::unique_ptr<Director> director;
    return director;
}

} // namespace

Director* Director::sharedDirector()
{
    std::unique_ptr<Director>& director = instance();
    if (!director) {
        director.reset(new Director());
    }
    return director.get();
}

void Director::destroy()
{
    std::unique_ptr<Director>& director = instance();
    if (director) {
        // Still installed while the scene is cleaned up: cleanup reaches it through the nodes.
        director->end();
        director.reset();
    }
    AutoreleasePool::shared().drain();
}

Director::Director()
    : scheduler(makeRef<Scheduler>()),
      actionManager(makeRef<ActionManager>()),
      touchDispatcher(std::make_unique<TouchDispatcher>()),
      keypadDispatcher(std::make_unique<KeypadDispatcher>())
{
    scheduler->scheduleUpdate(actionManager.get(), kPrioritySystem, false);
}

Director::~Director() = default;

void Director::end()
{
    RefPtr<Scene> leaving = runningScene;
    runningScene.reset();
    nextScene.reset();
    if (leaving) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        leaving->cleanup();
    }
    touches.clear();
    touchDispatcher->removeAllDelegates();
    actionManager->removeAllActions();
    scheduler->unscheduleAll();
}

// --- Window

void Director::setFrameSize(const Size& pixels)
{
    frameSize = pixels;
}

Size Director::getWinSize() const
{
    return Size(frameSize.width / contentScale, frameSize.height / contentScale);
}

void Director::setContentScaleFactor(float scale)
{
    contentScale = std::max(1.0f, std::floor(scale));
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const
{
    return Vec2(viewPoint.x / contentScale, (frameSize.height - viewPoint.y) / contentScale);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    return Vec2(glPoint.x * contentScale, frameSize.height - glPoint.y * contentScale);
}

// --- Scenes

void Director::runWithScene(Scene* scene)
{
    if (scene && !runningScene && !nextScene) {
        nextScene = scene;
        startAnimation();
    }
}

void Director::replaceScene(Scene* scene)
{
    if (scene) {
        nextScene = scene;
    }
}

void Director::setNextScene()
{
    RefPtr<Scene> outgoing = runningScene;
    RefPtr<Scene> incoming = nextScene;
    // Still the next scene while the outgoing one exits: a transition tells by it whether it is
    // handing its scene over.
    if (outgoing && !incoming->isTransition()) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    if (nextScene == incoming) {
        nextScene.reset(); // else a newer request made while exiting, for the next frame
    }
    runningScene = incoming;
    // A transition that ends hands over a scene it has already made enter; one replaced before
    // its end has taken its scene out again.
    if (!incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

// --- Frames

void Director::mainLoop()
{
    const std::int64_t now = Clock::nowMicroseconds();
    float dt = 0;
    if (!nextDeltaTimeZero) {
        dt = static_cast<float>(std::max<std::int64_t>(0, now - lastFrameMicroseconds) / 1e6);
    }
    lastFrameMicroseconds = now;
    nextDeltaTimeZero = false;
    mainLoop(dt);
}

void Director::mainLoop(float dt)
{
    if (!animating) {
        return;
    }
    drawScene(dt);
    AutoreleasePool::shared().drain();
}

void Director::drawScene(float dt)
{
    deltaTime = std::max(0.0f, dt);
    if (!paused) {
        scheduler->update(deltaTime);
    }
    if (nextScene) {
        setNextScene();
    }
    if (renderingEnabled && runningScene) {
        runningScene->visit();
    }
    ++totalFrames;
}

void Director::pause()
{
    paused = true;
}

void Director::resume()
{
    if (paused) {
        paused = false;
        nextDeltaTimeZero = true;
    }
}

void Director::startAnimation()
{
    animating = true;
    nextDeltaTimeZero = true;
}

// --- Input

void Director::handleTouch(TouchPhase phase, int id, const Vec2& viewPoint)
{
    const Vec2 location = convertToGL(viewPoint);
    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        // The same id beginning again means its end was lost (e.g. while paused): whoever holds
        // the old touch is told it is cancelled, so no claim of it can receive the new one's end.
        auto stale = touches.find(id);
        if (stale != touches.end()) {
            RefPtr<Touch> old = stale->second;
            touches.erase(stale);
            touchDispatcher->dispatch(TouchPhase::Cancelled, old.get());
        }
        touch = Touch::create(id, location, viewPoint);
        touches[id] = touch;
    } else {
        auto found = touches.find(id);
        if (found == touches.end()) {
            return; // a touch that never began here
        }
        touch = found->second;
        touch->moveTo(location, viewPoint);
        if (phase != TouchPhase::Moved) {
            touches.erase(found);
        }
    }
    touchDispatcher->dispatch(phase, touch.get());
}

bool Director::handleBackKey()
{
    return keypadDispatcher->dispatchBackClicked();
}

} // namespace engine

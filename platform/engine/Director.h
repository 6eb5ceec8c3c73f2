// platform/engine/Director.h
#pragma once

// Runs the frames. One frame (`mainLoop`) is, in this order: the action manager and the
// scheduled updates by priority, then interval timers (both skipped while paused); then the
// switch to the next scene, if one was asked for; then drawing the running scene (skipped
// with rendering off); then draining the autorelease pool. A frame's length is given by the
// caller (`mainLoop(dt)`), or measured on the engine clock since the previous frame
// (`mainLoop()`), where the first frame, and the first after `startAnimation` or `resume`,
// has length 0.
//
// It also holds the window geometry: the view's size in pixels and the content scale, which
// give the window size in points, and converts view coordinates (pixels, y down) to scene
// points (y up). Touches and the back key arrive here and are passed to the dispatchers.

#include "platform/engine/Geometry.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/TouchDispatcher.h"

#include <cstdint>
#include <map>
#include <memory>

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Scene;
class Scheduler;
class Touch;

class Director {
public:
    static Director* sharedDirector();
    // Ends the running scene, drops every schedule, action and touch delegate and drains the
    // pool; the next `sharedDirector` starts afresh.
    static void destroy();

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler& getScheduler() const { return *scheduler; }
    ActionManager& getActionManager() const { return *actionManager; }
    TouchDispatcher& getTouchDispatcher() const { return *touchDispatcher; }
    KeypadDispatcher& getKeypadDispatcher() const { return *keypadDispatcher; }

    // --- Window
    void setFrameSize(const Size& pixels);
    Size getWinSize() const;
    const Size& getWinSizeInPixels() const { return frameSize; }
    // Whole factors only; anything below 1 is taken as 1.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScale; }
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // --- Scenes: the switch happens in the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene.get(); }
    Scene* getNextScene() const { return nextScene.get(); }

    // --- Frames
    void setAnimationInterval(double seconds) { animationInterval = seconds; }
    double getAnimationInterval() const { return animationInterval; }
    void mainLoop();
    void mainLoop(float dt);
    // The frame's steps without the pool drain (drawing one frame on demand).
    void drawScene(float dt);
    void pause();
    void resume();
    bool isPaused() const { return paused; }
    // While stopped, `mainLoop` does nothing.
    void stopAnimation() { animating = false; }
    void startAnimation();
    bool isAnimating() const { return animating; }
    void setRenderingEnabled(bool value) { renderingEnabled = value; }
    bool isRenderingEnabled() const { return renderingEnabled; }
    float getDeltaTime() const { return deltaTime; }
    std::uint64_t getTotalFrames() const { return totalFrames; }

    // --- Input, in view coordinates. An id that begins while still down cancels its old touch.
    void handleTouch(TouchPhase phase, int id, const Vec2& viewPoint);
    bool handleBackKey();

private:
    Director();
    void end();
    void setNextScene();

    RefPtr<Scheduler> scheduler;
    RefPtr<ActionManager> actionManager;
    std::unique_ptr<TouchDispatcher> touchDispatcher;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher;
    RefPtr<Scene> runningScene;
    RefPtr<Scene> nextScene;
    std::map<int, RefPtr<Touch>> touches;

    Size frameSize{320, 480};
    float contentScale = 1;
    double animationInterval = 1.0 / 60;
    bool paused = false;
    bool animating = true;
    bool renderingEnabled = true;
    bool nextDeltaTimeZero = true;
    std::int64_t lastFrameMicroseconds = 0;
    float deltaTime = 0;
    std::uint64_t totalFrames = 0;
};

} // namespace engine

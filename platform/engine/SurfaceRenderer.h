// platform/engine/SurfaceRenderer.h
#pragma once

// The engine's side of the platform's GL surface: what the host's renderer calls when the
// surface is created (first time, or again after the context was lost), once per frame, for
// touches and the back key, and when the application pauses and resumes.
//
// Surface created the first time: the window gets its size, GL is set up and the application
// (from the factory) is run. Created again: the new context gets the built-in programs and
// every texture back, the cached GL state is forgotten, and "event_come_to_foreground" tells
// everyone else to rebuild. Pausing posts "event_come_to_background" after the application
// heard of it; the foreground notification always follows a background one, at the latest
// with the first frame after resuming when the context survived.

#include "platform/engine/Application.h"

#include <functional>
#include <memory>

namespace engine {

class SurfaceRenderer {
public:
    using ApplicationFactory = std::function<std::unique_ptr<Application>()>;

    static SurfaceRenderer& shared();

    void setApplicationFactory(ApplicationFactory factory) { applicationFactory = std::move(factory); }
    Application* getApplication() const { return application.get(); }
    bool hasView() const { return viewCreated; }

    void surfaceCreated(int width, int height);
    void drawFrame();
    // Touch positions in view pixels, y down.
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    // Whether a layer took the key.
    bool backKey();
    void pause();
    void resume();
    // Ends the application (it is destroyed) and forgets the view.
    void shutdown();

    // The GL state every frame starts from.
    static void setDefaultGLState();
    // Clears the window and loads the window's projection; `endFrame` draws what is batched.
    static void beginFrame();
    static void endFrame();

private:
    SurfaceRenderer() = default;
    void startApplication();
    void forgetContext();
    void restoreContext();

    ApplicationFactory applicationFactory;
    std::unique_ptr<Application> application;
    bool viewCreated = false;
    bool backgroundPosted = false;
};

} // namespace engine

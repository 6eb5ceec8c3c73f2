// screens/gl/AreaWindow.h
#pragma once

// The drawing area's GL tests' window: a headless GL ES 2.0 context of a fixed size with the
// engine on it as the host's renderer sets it up, and one scene run by the director, shown
// frame by frame. Closing takes the scene down and the engine's singletons with it while the
// context is still there, so every GL object goes with its context.

#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/gl/HeadlessGLContext.h"

#include <string>

class AreaWindow {
public:
    // False with `getError` saying why when there is no context; else the scene runs, one frame drawn.
    bool open(int width, int height);
    void close();
    const std::string& getError() const { return context.getError(); }

    // `count` frames of a 60 Hz device, each drawn to the window.
    static void frames(int count);

    engine::RefPtr<engine::Scene> scene;

private:
    platform::gl::HeadlessGLContext context;
};

// quill-track/HeadlessEngine.h
#pragma once

// The engine on a GL ES 2.0 context without a screen, for drawing tracks in a tool, a test or a
// benchmark: the context, the engine's view of it (built-in programs, GL state, the GPU's
// capabilities) and, on destruction, the engine's singletons shut down while the context is
// still there, so every GL object goes with its context.

#include "platform/gl/HeadlessGLContext.h"

#include <string>

class HeadlessEngine {
public:
    HeadlessEngine() = default;
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // A window of width x height pixels; false with `getError` saying why.
    bool start(int width, int height);
    const std::string& getError() const { return context.getError(); }

private:
    platform::gl::HeadlessGLContext context;
    bool started = false;
};

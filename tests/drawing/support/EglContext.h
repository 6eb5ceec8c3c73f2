// drawing/support/EglContext.h
#pragma once

// A GL ES 2.0 context on Mesa's surfaceless EGL platform for the drawing tests: no window, all
// drawing goes into framebuffers. `recreate` destroys the context and makes a new one, which is
// what a real loss of the context does to every GL object.

#include <EGL/egl.h>

class EglContext {
public:
    EglContext();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool isValid() const { return context != EGL_NO_CONTEXT; }
    void recreate();

private:
    void createContext();

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

/*
 * Opens a surfaceless EGL display, picks an 8-bit RGBA config and makes an ES 2 context current on
 * a small pbuffer. If the display or config cannot be had, the constructor returns early and the
 * context stays empty, which is what isValid reports.
 */
#include "support/EglContext.h"

#include <EGL/eglext.h>

#include <cstring>

EglContext::EglContext()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return;
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        // Resetting the handle tells the destructor that there is no initialised display to
        // terminate.
        display = EGL_NO_DISPLAY;
        return;
    }
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
        return;
    }
    const EGLint pbuffer[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbuffer);
    eglBindAPI(EGL_OPENGL_ES_API);
    createContext();
}

void EglContext::createContext()
{
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    // A context that cannot be made current is destroyed and cleared, so a non-empty handle means
    // that it was bound successfully.
    if (context != EGL_NO_CONTEXT && !eglMakeCurrent(display, surface, surface, context)) {
        eglDestroyContext(display, context);
        context = EGL_NO_CONTEXT;
    }
}

void EglContext::recreate()
{
    // EGL defers destroying a context while it is current, so it is unbound first. Display, config
    // and surface are kept for the new one.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    context = EGL_NO_CONTEXT;
    createContext();
}

EglContext::~EglContext()
{
    if (display == EGL_NO_DISPLAY) {
        return;
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) {
        eglDestroyContext(display, context);
    }
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
    }
    eglTerminate(display);
}

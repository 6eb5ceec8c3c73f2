/*
 * Opens an EGL display, makes a context current with no surface and builds a framebuffer object to
 * draw into. `create` stores each handle as soon as it has it, so `fail` can undo a partial setup
 * through `destroy` at any step. `destroy` resets the handles it releases, which lets it run
 * repeatedly and lets `create` begin with it. The context is current only on the thread that
 * called `create`, so the drawing calls belong there too.
 */
#include "platform/gl/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace platform {
namespace gl {

namespace {

// The entry point belongs to an EGL extension and is looked up at run time; without it the result
// is the same as for a missing display.
EGLDisplay surfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

HeadlessGLContext::~HeadlessGLContext()
{
    destroy();
}

bool HeadlessGLContext::fail(const std::string& message)
{
    // `destroy` leaves `error` alone, so the message outlives the teardown.
    error = message;
    destroy();
    return false;
}

bool HeadlessGLContext::create(int requestedWidth, int requestedHeight)
{
    destroy();
    error.clear();
    if (requestedWidth <= 0 || requestedHeight <= 0) {
        return fail("window size must be positive");
    }
    width = requestedWidth;
    height = requestedHeight;

    EGLDisplay eglDisplay = surfacelessDisplay();
    if (eglDisplay == EGL_NO_DISPLAY) {
        return fail("no surfaceless EGL display");
    }
    display = eglDisplay;
    if (!eglInitialize(eglDisplay, nullptr, nullptr)) {
        // Cleared first, so that `destroy` does not terminate a display that was never
        // initialized.
        display = nullptr;
        return fail("eglInitialize failed");
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        return fail("no GL ES API");
    }
    // The surface type defaults to window support, which a surfaceless display need not offer; a
    // mask of 0 asks for no kind of surface.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(eglDisplay, configAttributes, &config, 1, &count) || count < 1) {
        return fail("no GL ES 2.0 config");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext eglContext = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    if (eglContext == EGL_NO_CONTEXT) {
        return fail("eglCreateContext failed");
    }
    // Stored before it is made current, so a failure there still destroys it.
    context = eglContext;
    if (!eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext)) {
        return fail("eglMakeCurrent failed");
    }
    return createWindow();
}

// Needs the context to be current. Only colour is attached: with no depth or stencil buffer, those
// tests always pass.
bool HeadlessGLContext::createWindow()
{
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // RGBA8 renderbuffers come with OES_rgb8_rgba8, which Mesa always has.
    const GLenum rgba8 = 0x8058;
    glRenderbufferStorage(GL_RENDERBUFFER, rgba8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return fail("window framebuffer incomplete");
    }
    glViewport(0, 0, width, height);
    return true;
}

void HeadlessGLContext::destroy()
{
    if (display) {
        EGLDisplay eglDisplay = display;
        if (context) {
            // Order matters: the GL objects can be deleted only while their context is current,
            // and a context that is still current would merely be marked for destruction, so it is
            // released before it is destroyed. The display goes last.
            if (framebuffer) {
                glDeleteFramebuffers(1, &framebuffer);
                glDeleteRenderbuffers(1, &colorBuffer);
            }
            eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(eglDisplay, static_cast<EGLContext>(context));
        }
        eglTerminate(eglDisplay);
    }
    display = nullptr;
    context = nullptr;
    framebuffer = 0;
    colorBuffer = 0;
}

void HeadlessGLContext::bindWindowFramebuffer() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport belongs to the context, not to the framebuffer, so binding alone would keep the
    // size set for another target.
    glViewport(0, 0, width, height);
}

void HeadlessGLContext::finishFrame() const
{
    if (context) {
        glFlush();
    }
}

} // namespace gl
} // namespace platform

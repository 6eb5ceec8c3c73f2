// platform/gl/HeadlessGLContext.h
#pragma once

// A GL ES 2.0 context without a window, for tests, tools and the desktop host. Mesa's EGL
// surfaceless platform gives a context with no default framebuffer, so the "window" is a
// framebuffer object of the requested size that stays bound as the drawing target, as the
// default framebuffer is on a device.
//
// `destroy` and `create` tear the context down and build a fresh one the way a device loses
// its context when the application goes to the background: every GL object of the old
// context is gone afterwards.

#include <GLES2/gl2.h>

#include <string>

namespace platform {
namespace gl {

class HeadlessGLContext {
public:
    HeadlessGLContext() = default;
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // Makes a context current with a window of `width` x `height` pixels bound; false (with
    // `getError` saying why) when no GL ES 2.0 context can be had.
    bool create(int width, int height);
    void destroy();
    bool isCreated() const { return context != nullptr; }
    const std::string& getError() const { return error; }

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // The window's framebuffer, for code that must bind it again explicitly.
    GLuint getWindowFramebuffer() const { return framebuffer; }
    void bindWindowFramebuffer() const;
    // Ends a frame as a device's buffer swap does: the frame's commands go to the driver, which
    // otherwise keeps queueing them (and the memory they hold) behind a window nobody shows.
    void finishFrame() const;

private:
    bool fail(const std::string& message);
    bool createWindow();

    void* display = nullptr;
    void* context = nullptr;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    int width = 0;
    int height = 0;
    std::string error;
};

} // namespace gl
} // namespace platform

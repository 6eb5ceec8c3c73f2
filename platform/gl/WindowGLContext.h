// platform/gl/WindowGLContext.h
#pragma once

// A GL ES 2.0 context drawing into a desktop window (X11 through EGL, by GLFW), for the
// desktop host's windowed surface. The window's own framebuffer is the drawing target, as on a
// device; `swapBuffers` shows a finished frame. The window cannot be resized, so the game's
// surface keeps the size it was made with.
//
// Input is collected by `pollEvents` on the thread that made the window: the left mouse
// button and its drags in window pixels (y down), Escape, hiding and showing the window, and a
// request to close it. Moves are reported only while the button is held, as a touch moves only
// while it is down.

#include <string>
#include <vector>

namespace platform {
namespace gl {

struct WindowEvent {
    enum Kind { Press = 1, Drag = 2, Release = 3, Back = 4, Close = 5, Hide = 6, Show = 7 };
    Kind kind;
    float x;
    float y;
};

class WindowGLContext {
public:
    WindowGLContext() = default;
    ~WindowGLContext();
    WindowGLContext(const WindowGLContext&) = delete;
    WindowGLContext& operator=(const WindowGLContext&) = delete;

    // Opens a window of `width` x `height` pixels titled `title` with its context current; false
    // (with `getError` saying why) when there is no display or no GL ES 2.0 context for it.
    bool create(int width, int height, const std::string& title);
    void destroy();
    bool isCreated() const { return window != nullptr; }
    const std::string& getError() const { return error; }

    void swapBuffers();
    // The events since the last call, in the order they happened.
    std::vector<WindowEvent> pollEvents();

private:
    bool fail(const std::string& message);
    void push(WindowEvent::Kind kind, double x, double y);

    static void onButton(void* window, int button, int action, int mods);
    static void onCursor(void* window, double x, double y);
    static void onKey(void* window, int key, int scancode, int action, int mods);
    static void onClose(void* window);
    static void onIconify(void* window, int iconified);

    void* window = nullptr;
    bool pressed = false;
    double cursorX = 0;
    double cursorY = 0;
    std::vector<WindowEvent> pending;
    std::string error;
};

} // namespace gl
} // namespace platform

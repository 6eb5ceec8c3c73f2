/*
 * Opens a GLFW window with a GL ES 2.0 context and turns its input into a queue of events. GLFW
 * runs the callbacks while `pollEvents` polls; each finds its object through the window's user
 * pointer and pushes to `pending`, which `pollEvents` then hands over in order. `destroy` shuts
 * GLFW down for the whole process, and `create` calls it first, so only one object at a time can
 * have a window. GLFW expects window creation, polling and destruction on the main thread.
 */
#include "platform/gl/WindowGLContext.h"

#include <GLFW/glfw3.h>

namespace platform {
namespace gl {

namespace {

GLFWwindow* handle(void* window)
{
    return static_cast<GLFWwindow*>(window);
}

WindowGLContext* owner(GLFWwindow* window)
{
    return static_cast<WindowGLContext*>(glfwGetWindowUserPointer(window));
}

} // namespace

WindowGLContext::~WindowGLContext()
{
    destroy();
}

bool WindowGLContext::fail(const std::string& message)
{
    // GLFW's text is copied into `error` before `destroy`, because shutting GLFW down invalidates
    // it.
    const char* description = nullptr;
    glfwGetError(&description);
    error = description ? message + ": " + description : message;
    destroy();
    return false;
}

bool WindowGLContext::create(int width, int height, const std::string& title)
{
    destroy();
    error.clear();
    if (width <= 0 || height <= 0) {
        // Set directly and not through `fail`: GLFW is not running here, and `destroy` has already
        // been called.
        error = "window size must be positive";
        return false;
    }
    if (!glfwInit()) {
        return fail("no display for a window");
    }
    // Hints persist from one window to the next, so they are reset before these are set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* made = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!made) {
        return fail("no GL ES 2.0 window");
    }
    window = made;
    // The window keeps this address for the callbacks, so the object must stay where it is while
    // the window exists.
    glfwSetWindowUserPointer(made, this);
    glfwMakeContextCurrent(made);
    // Applies to the current context, so it must follow the call above. Each swap then waits for a
    // screen refresh.
    glfwSwapInterval(1);
    // Gives a press that comes before any pointer movement a real position.
    glfwGetCursorPos(made, &cursorX, &cursorY);
    glfwSetMouseButtonCallback(made, [](GLFWwindow* w, int button, int action, int mods) {
        onButton(w, button, action, mods);
    });
    glfwSetCursorPosCallback(made, [](GLFWwindow* w, double x, double y) { onCursor(w, x, y); });
    glfwSetKeyCallback(made, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        onKey(w, key, scancode, action, mods);
    });
    glfwSetWindowCloseCallback(made, [](GLFWwindow* w) { onClose(w); });
    glfwSetWindowIconifyCallback(made, [](GLFWwindow* w, int iconified) { onIconify(w, iconified); });
    return true;
}

void WindowGLContext::destroy()
{
    if (window) {
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(handle(window));
        window = nullptr;
    }
    // Safe without a successful init; ends the display connection so a new window starts afresh.
    glfwTerminate();
    // A button held while the window goes away never reports its release; left set, this flag
    // would make the next window ignore its first press.
    pressed = false;
    pending.clear();
}

void WindowGLContext::swapBuffers()
{
    if (window) {
        glfwSwapBuffers(handle(window));
    }
}

std::vector<WindowEvent> WindowGLContext::pollEvents()
{
    // With no window GLFW is not running and must not be polled; the result is then empty, as
    // `destroy` cleared the queue.
    if (window) {
        glfwPollEvents();
    }
    std::vector<WindowEvent> events;
    // The swap takes the events and leaves `pending` empty in one step, so none is delivered
    // twice.
    events.swap(pending);
    return events;
}

void WindowGLContext::push(WindowEvent::Kind kind, double x, double y)
{
    pending.push_back(WindowEvent{kind, float(x), float(y)});
}

void WindowGLContext::onButton(void* window, int button, int action, int)
{
    WindowGLContext* self = owner(handle(window));
    // Other buttons are ignored, so a right click during a left drag adds no press or release.
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    // Where the pointer was when the button changed, not where it is now: the events of one
    // poll may carry the pointer further.
    if (action == GLFW_PRESS && !self->pressed) {
        self->pressed = true;
        self->push(WindowEvent::Press, self->cursorX, self->cursorY);
    } else if (action == GLFW_RELEASE && self->pressed) {
        self->pressed = false;
        self->push(WindowEvent::Release, self->cursorX, self->cursorY);
    }
}

void WindowGLContext::onCursor(void* window, double x, double y)
{
    WindowGLContext* self = owner(handle(window));
    if (!self) {
        return;
    }
    // Kept up to date without a button down too, as the next press reads it. A move to (10, 20), a
    // press and a move to (30, 40) give Press at (10, 20) and Drag at (30, 40).
    self->cursorX = x;
    self->cursorY = y;
    if (self->pressed) {
        self->push(WindowEvent::Drag, x, y);
    }
}

void WindowGLContext::onKey(void* window, int key, int, int action, int)
{
    WindowGLContext* self = owner(handle(window));
    // A held key repeats with a different action, so one long press gives a single Back.
    if (self && key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
        self->push(WindowEvent::Back, 0, 0);
    }
}

void WindowGLContext::onClose(void* window)
{
    if (WindowGLContext* self = owner(handle(window))) {
        // Only reports the request; the window stays open until `destroy`.
        self->push(WindowEvent::Close, 0, 0);
    }
}

void WindowGLContext::onIconify(void* window, int iconified)
{
    if (WindowGLContext* self = owner(handle(window))) {
        // GLFW passes nonzero when the window is minimized and zero when it is restored.
        self->push(iconified ? WindowEvent::Hide : WindowEvent::Show, 0, 0);
    }
}

} // namespace gl
} // namespace platform

// platform/engine/Application.h
#pragma once

// The application object the platform talks to: one per process. The game derives from it and
// answers the platform's three moments; `run` starts it (once the GL surface exists).

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null when none exists.
    static Application* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Calls `applicationDidFinishLaunching`; its answer.
    bool run();
};

} // namespace engine

/*
 * Tracks the most recently constructed Application and starts it through its launch callback.
 */
#include "platform/engine/Application.h"

namespace engine {

namespace {

Application* current = nullptr;

} // namespace

Application::Application()
{
    current = this;
}

Application::~Application()
{
    // Destroying an older instance must not unregister a newer one.
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::sharedApplication()
{
    return current;
}

bool Application::run()
{
    return applicationDidFinishLaunching();
}

} // namespace engine

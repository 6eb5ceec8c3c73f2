// platform/engine/NotificationCenter.h
#pragma once

// Named notifications, delivered synchronously to every observer of the name, in the order the
// observers registered. The payload is the poster's: the centre passes the pointer on and
// never retains, releases or reads it (posters hand over stack objects, numbers and strings).
// Observers are identified by (owner, name); registering the same pair again is ignored.
// Observers may be added or removed while a notification is delivered: one removed before its
// turn is not called, one added joins from the next post.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Posted when the platform pauses the renderer and when the graphics context came back.
extern const char* const kEventComeToBackground;
extern const char* const kEventComeToForeground;

class NotificationCenter {
public:
    using Handler = std::function<void(void* payload)>;

    static NotificationCenter* sharedNotificationCenter();
    // Drops every observer (shutdown).
    static void purgeNotificationCenter();

    void addObserver(const void* owner, const std::string& name, Handler handler);
    void removeObserver(const void* owner, const std::string& name);
    // How many observations the owner had.
    int removeAllObservers(const void* owner);
    bool isObserving(const void* owner, const std::string& name) const;

    void postNotification(const std::string& name, void* payload = nullptr);

private:
    struct Observer {
        const void* owner;
        std::string name;
        Handler handler;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> observers;
};

} // namespace engine

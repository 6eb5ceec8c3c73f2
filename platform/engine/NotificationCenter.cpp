/*
 * Keeps one process-wide list of observers and calls the matching handlers inside the post itself.
 * Removal does two things: it erases the entry from the list and sets its removed flag. A post
 * works on its own copy of the matching entries, so the flag is how it learns of a removal made by
 * an earlier handler.
 */
#include "platform/engine/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace engine {

const char* const kEventComeToBackground = "event_come_to_background";
const char* const kEventComeToForeground = "event_come_to_foreground";

NotificationCenter* NotificationCenter::sharedNotificationCenter()
{
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::purgeNotificationCenter()
{
    NotificationCenter& center = *sharedNotificationCenter();
    for (const auto& observer : center.observers) {
        // Clearing the list does not empty the copy held by a post in progress; the flag stops its
        // remaining calls.
        observer->removed = true;
    }
    center.observers.clear();
}

bool NotificationCenter::isObserving(const void* owner, const std::string& name) const
{
    return std::any_of(observers.begin(), observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->owner == owner && o->name == name;
    });
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler)
{
    // Calling an empty std::function throws, so one is refused here. For a repeated pair the first
    // handler stays in place.
    if (!handler || isObserving(owner, name)) {
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->owner = owner;
    observer->name = name;
    observer->handler = std::move(handler);
    observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name)
{
    auto found = std::find_if(observers.begin(), observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->owner == owner && o->name == name;
    });
    // addObserver refuses duplicates, so one match is enough. The flag is set first because erase
    // invalidates the iterator.
    if (found != observers.end()) {
        (*found)->removed = true;
        observers.erase(found);
    }
}

int NotificationCenter::removeAllObservers(const void* owner)
{
    int removed = 0;
    for (const auto& observer : observers) {
        if (observer->owner == owner) {
            observer->removed = true;
            ++removed;
        }
    }
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [](const std::shared_ptr<Observer>& o) { return o->removed; }),
                    observers.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, void* payload)
{
    // The snapshot keeps each handler alive while it runs, even if it removes itself.
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& observer : observers) {
        if (observer->name == name) {
            receivers.push_back(observer);
        }
    }
    for (const auto& observer : receivers) {
        // Read just before the call, since a handler earlier in this loop may have removed this
        // observer.
        if (!observer->removed) {
            observer->handler(payload);
        }
    }
}

} // namespace engine

// platform/engine/TouchDispatcher.h
#pragma once

// Hands each touch to the registered delegates, one touch at a time. A touch that begins is
// offered to the delegates by ascending priority number (equal numbers in registration order)
// until one that swallows claims it; a claimed touch's moves, end and cancel go only to the
// delegates that claimed it, in the same order, and stop at the first that swallows.
// Delegates added while a touch is dispatched join after it; a delegate removed meanwhile gets
// nothing more. A delegate that is a Ref is retained while registered.

#include "platform/engine/RefPtr.h"

#include <memory>
#include <vector>

namespace engine {

class Ref;
class Touch;
class TouchDelegate;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A delegate already registered keeps its first registration.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // While off, touches are dropped.
    void setDispatchEvents(bool value) { dispatchEvents = value; }
    bool isDispatchEvents() const { return dispatchEvents; }

    void dispatch(TouchPhase phase, Touch* touch);

private:
    struct Handler;

    void applyPending();

    std::vector<std::shared_ptr<Handler>> handlers;
    std::vector<std::shared_ptr<Handler>> pendingAdds;
    unsigned long long nextSequence = 0;
    int dispatching = 0;
    bool dispatchEvents = true;
};

} // namespace engine

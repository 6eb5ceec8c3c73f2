/*
 * Keeps a sorted list of handlers and walks a copy of it for each touch. Additions wait in
 * `pendingAdds` and removals only set a mark; `applyPending` carries both out, at once when no
 * dispatch is running, otherwise when the outermost one ends. Each handler remembers the ids of
 * the touches it claimed, and that set alone decides who gets a touch's later phases.
 */
#include "platform/engine/TouchDispatcher.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDelegate.h"

#include <algorithm>
#include <set>

namespace engine {

// Shared by the list and the copies that running dispatches walk, so a `removed` mark set in one
// is seen in the others.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    // Null for a delegate that is not a Ref; such a delegate must be removed before it is
    // destroyed, since `delegate` is a plain pointer.
    RefPtr<Ref> keepAlive;
    int priority = 0;
    bool swallows = false;
    unsigned long long sequence = 0;
    bool removed = false;
    std::set<int> claimed;
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

// A handler marked as removed does not count, so a delegate removed during a dispatch can register
// again within it. It then gets a new handler with no claimed touches.
bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    auto live = [delegate](const std::shared_ptr<Handler>& h) { return h->delegate == delegate && !h->removed; };
    return std::any_of(handlers.begin(), handlers.end(), live) ||
           std::any_of(pendingAdds.begin(), pendingAdds.end(), live);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate || isRegistered(delegate)) {
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->keepAlive = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    // Breaks ties between equal priorities: priorities 0, -1, 0 added in that order get sequences
    // 0, 1, 2 and are called in the order 1, 0, 2.
    handler->sequence = nextSequence++;
    pendingAdds.push_back(std::move(handler));
    if (!dispatching) {
        applyPending();
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    // Both lists, because a delegate added during the current dispatch is still in `pendingAdds`.
    // The search goes on after a match, since an older, already marked handler of the same
    // delegate may come before the live one.
    for (auto* list : {&handlers, &pendingAdds}) {
        for (const auto& handler : *list) {
            if (handler->delegate == delegate) {
                handler->removed = true;
            }
        }
    }
    if (!dispatching) {
        applyPending();
    }
}

void TouchDispatcher::removeAllDelegates()
{
    for (auto* list : {&handlers, &pendingAdds}) {
        for (const auto& handler : *list) {
            handler->removed = true;
        }
    }
    if (!dispatching) {
        applyPending();
    }
}

void TouchDispatcher::applyPending()
{
    // Moved out before release: dropping the last reference may destroy a delegate, whose
    // destructor may call back into the dispatcher.
    std::vector<std::shared_ptr<Handler>> dropped;
    auto partitionRemoved = [&dropped](std::vector<std::shared_ptr<Handler>>& list) {
        auto kept = std::stable_partition(list.begin(), list.end(), [](const auto& h) { return !h->removed; });
        std::move(kept, list.end(), std::back_inserter(dropped));
        list.erase(kept, list.end());
    };
    // `dropped` is released on return, after the merge and the sort, so a destructor that calls
    // back finds both lists complete.
    partitionRemoved(handlers);
    partitionRemoved(pendingAdds);
    std::move(pendingAdds.begin(), pendingAdds.end(), std::back_inserter(handlers));
    pendingAdds.clear();
    std::stable_sort(handlers.begin(), handlers.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
    });
}

void TouchDispatcher::dispatch(TouchPhase phase, Touch* touch)
{
    if (!touch || !dispatchEvents) {
        return;
    }
    RefPtr<Touch> keepTouch(touch);
    const int id = touch->getID();
    // A count and not a flag: a delegate may dispatch another touch from its callback, and only
    // the outermost dispatch may apply the pending changes.
    ++dispatching;
    // A copy: the list may change under a delegate's call; the handlers stay alive with it.
    const std::vector<std::shared_ptr<Handler>> snapshot = handlers;
    for (const std::shared_ptr<Handler>& handler : snapshot) {
        // Tested at each step, because a delegate called earlier in this loop may have removed
        // this one.
        if (handler->removed) {
            continue;
        }
        RefPtr<Ref> keepDelegate = handler->keepAlive;
        bool claimedHere = false;
        if (phase == TouchPhase::Began) {
            if (handler->delegate->touchBegan(touch)) {
                handler->claimed.insert(id);
                claimedHere = true;
            }
        } else if (handler->claimed.count(id)) {
            claimedHere = true;
            // The claim is dropped before the call, so a dispatch of the same id from inside the
            // callback does not end the touch twice.
            if (phase != TouchPhase::Moved) {
                handler->claimed.erase(id);
            }
            switch (phase) {
            case TouchPhase::Moved:
                handler->delegate->touchMoved(touch);
                break;
            case TouchPhase::Ended:
                handler->delegate->touchEnded(touch);
                break;
            default:
                handler->delegate->touchCancelled(touch);
                break;
            }
        }
        // With A (priority 0, not swallowing), B (1, swallowing) and C (2) all willing to claim, A
        // and B get the touch and C is never offered it.
        if (claimedHere && handler->swallows) {
            break;
        }
    }
    if (--dispatching == 0) {
        applyPending();
    }
}

} // namespace engine

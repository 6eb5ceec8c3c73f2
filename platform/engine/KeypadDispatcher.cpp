/*
 * Keeps an ordered list of back key receivers and calls those still registered when their turn
 * comes. Dispatch walks a copy but checks the live list, so handlers may change the list freely.
 */
#include "platform/engine/KeypadDispatcher.h"

#include "platform/engine/KeypadDelegate.h"
#include "platform/engine/Ref.h"

#include <algorithm>

namespace engine {

KeypadDispatcher::KeypadDispatcher() = default;
KeypadDispatcher::~KeypadDispatcher() = default;

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    return std::any_of(entries.begin(), entries.end(), [delegate](const Entry& e) { return e.delegate == delegate; });
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (delegate && !isRegistered(delegate)) {
        // The cast gives null for a delegate that is not a Ref; nothing then keeps it alive, so it
        // must unregister before it is destroyed.
        entries.push_back({delegate, RefPtr<Ref>(dynamic_cast<Ref*>(delegate))});
    }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    auto found = std::find_if(entries.begin(), entries.end(), [delegate](const Entry& e) { return e.delegate == delegate; });
    if (found != entries.end()) {
        // Holds the reference past the erase, so a destructor run by the last release finds the
        // list already consistent.
        Entry leaving = *found;
        entries.erase(found);
    }
}

bool KeypadDispatcher::dispatchBackClicked()
{
    // The copy keeps every delegate alive through the round, even one that unregisters.
    const std::vector<Entry> snapshot = entries;
    bool delivered = false;
    for (const Entry& entry : snapshot) {
        if (isRegistered(entry.delegate)) {
            entry.delegate->keyBackClicked();
            delivered = true;
        }
    }
    return delivered;
}

} // namespace engine

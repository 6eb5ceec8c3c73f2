// platform/engine/KeypadDispatcher.h
#pragma once

// Sends the back key to every registered delegate, in registration order. Delegates may
// register or unregister from inside the call: one removed is not called, one added waits for
// the next key. A delegate that is a Ref is retained while registered.

#include "platform/engine/RefPtr.h"

#include <vector>

namespace engine {

class KeypadDelegate;
class Ref;

class KeypadDispatcher {
public:
    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;

    // Whether any delegate received the key.
    bool dispatchBackClicked();

private:
    struct Entry {
        KeypadDelegate* delegate;
        RefPtr<Ref> keepAlive;
    };
    std::vector<Entry> entries;
};

} // namespace engine

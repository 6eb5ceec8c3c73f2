// bridge/CallbackRegistry.h
#pragma once

// The way asynchronous host answers come back into the core. An operation that takes a
// callback registers it and sends the id to the host; the host later answers through the
// native executeCallback, which runs the callback synchronously on the calling thread.
// Promises: ids start at 1 and are never reused; an id is answered at most once; an unknown
// id does nothing; a callback that registers another while it runs keeps the new entry.
// An owner that goes away cancels its entries, and the game's shutdown clears them all, so a
// late answer never reaches a destroyed object. Used from the game thread only.

#include "framework/Delegate.h"

#include <cstdint>
#include <map>
#include <string>

using CSMHostCallback = Delegate1<void, const std::string&>;

class CallbackRegistry {
public:
    // Registers `callback` (even an empty one) and returns its id.
    int32_t queue(CSMHostCallback callback);
    // Forgets the entry of `id`, if any; its answer will then run nothing.
    void cancel(int32_t id);
    // Forgets every entry and the load-image callback. Ids keep counting up.
    void clear();
    // Runs and removes the entry of `id`; does nothing for an id that is not registered.
    void execute(int32_t id, const std::string& answer);
    bool isPending(int32_t id) const { return callbacks.count(id) != 0; }

    void setLoadImageCallback(CSMHostCallback callback) { loadImageCallback = callback; }
    // Runs the load-image callback, if one is installed; it stays installed.
    void executeLoadImage(const std::string& answer);

private:
    int32_t counter = 0;
    std::map<int32_t, CSMHostCallback> callbacks;
    CSMHostCallback loadImageCallback;
};

namespace flarion {

// The process-wide registry behind the host's answers.
CallbackRegistry& callbackRegistry();

int32_t queueCallback(CSMHostCallback callback);
void cancelCallback(int32_t id);
void clearCallbacks();
void setLoadImageCallback(CSMHostCallback callback);

} // namespace flarion

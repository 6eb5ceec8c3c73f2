#include "bridge/CallbackRegistry.h"

#include <limits>

int32_t CallbackRegistry::queue(CSMHostCallback callback)
{
    // Two billion registrations in one process are out of reach; the counter still stops at the
    // last positive id rather than overflow.
    if (counter < std::numeric_limits<int32_t>::max()) {
        ++counter;
    }
    callbacks[counter] = callback;
    return counter;
}

void CallbackRegistry::cancel(int32_t id)
{
    callbacks.erase(id);
}

void CallbackRegistry::clear()
{
    callbacks.clear();
    loadImageCallback = nullptr;
}

void CallbackRegistry::execute(int32_t id, const std::string& answer)
{
    auto it = callbacks.find(id);
    if (it == callbacks.end()) {
        return;
    }
    // The entry goes before the call: a callback that registers another, cancels itself or
    // clears the registry while it runs leaves the map consistent.
    const CSMHostCallback callback = it->second;
    callbacks.erase(it);
    if (!callback.empty()) {
        callback(answer);
    }
}

void CallbackRegistry::executeLoadImage(const std::string& answer)
{
    const CSMHostCallback callback = loadImageCallback;
    if (!callback.empty()) {
        callback(answer);
    }
}

namespace flarion {

CallbackRegistry& callbackRegistry()
{
    static CallbackRegistry registry;
    return registry;
}

int32_t queueCallback(CSMHostCallback callback)
{
    return callbackRegistry().queue(callback);
}

void cancelCallback(int32_t id)
{
    callbackRegistry().cancel(id);
}

void clearCallbacks()
{
    callbackRegistry().clear();
}

void setLoadImageCallback(CSMHostCallback callback)
{
    callbackRegistry().setLoadImageCallback(callback);
}

} // namespace flarion

/*
 * Routes the three outcomes through one guarded call, so an outcome that has no handler bound does
 * nothing instead of invoking an empty delegate.
 */
#include "framework/CSMAsyncResponder.h"

namespace {

void callIfBound(const Delegate1<void, void*>& handler, void* data)
{
    if (!handler.empty()) {
        handler(data);
    }
}

} // namespace

void CSMAsyncResponder::success(void* data) const
{
    callIfBound(successDelegate, data);
}

void CSMAsyncResponder::fail(void* data) const
{
    callIfBound(failDelegate, data);
}

void CSMAsyncResponder::timeout(void* data) const
{
    callIfBound(timeoutDelegate, data);
}

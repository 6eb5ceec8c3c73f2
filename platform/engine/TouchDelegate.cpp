/*
 * Default handlers that claim no touch and ignore its later phases.
 */
#include "platform/engine/TouchDelegate.h"

namespace engine {

bool TouchDelegate::touchBegan(Touch*)
{
    return false;
}

void TouchDelegate::touchMoved(Touch*) {}
void TouchDelegate::touchEnded(Touch*) {}
void TouchDelegate::touchCancelled(Touch*) {}

} // namespace engine

/*
 * Supplies an empty default, so a delegate without an override ignores the key.
 */
#include "platform/engine/KeypadDelegate.h"

namespace engine {

void KeypadDelegate::keyBackClicked() {}

} // namespace engine

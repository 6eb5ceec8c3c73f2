/*
 * Plays an animation on a node by mapping progress to a frame index. Starting finds the node's
 * FrameDisplay side and remembers its current frame; stopping may put that frame back, then
 * forgets both. On a node that isn't a FrameDisplay, update does nothing.
 */
#include "platform/engine/Animate.h"

#include "platform/engine/FrameDisplay.h"
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* value)
{
    return createAutoreleased<Animate>(value);
}

bool Animate::init(Animation* value)
{
    if (!value) {
        return false;
    }
    animation = value;
    return ActionInterval::init(value->getDuration());
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    display = dynamic_cast<FrameDisplay*>(target);
    originalFrame = display ? display->getDisplayFrame() : nullptr;
    anyShown = false;
}

void Animate::stop()
{
    if (display && animation->getRestoreOriginalFrame() && originalFrame) {
        display->setDisplayFrame(originalFrame.get());
    }
    display = nullptr;
    originalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float t)
{
    if (!display) {
        return;
    }
    const auto& frames = animation->getFrames();
    const std::size_t count = frames.size();
    const float loops = static_cast<float>(animation->getLoops());
    float inLoop = t * loops;
    // Without the special case, the end would wrap to 0 and show the first frame. With 2 loops and
    // 4 frames, t = 0.625 gives 1.25, then 0.25, so index 1.
    inLoop = t >= 1 ? 1.0f : inLoop - std::floor(inLoop);
    const std::size_t index =
        std::min(count - 1, static_cast<std::size_t>(inLoop * static_cast<float>(count)));
    if (!anyShown || index != shownFrame) {
        shownFrame = index;
        anyShown = true;
        display->setDisplayFrame(frames[index].get());
    }
}

} // namespace engine

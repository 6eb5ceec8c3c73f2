// platform/engine/FrameDisplay.h
#pragma once

// A node that shows one frame of an animation at a time (a sprite). Animate talks to its
// target through this interface and does nothing on targets without it.

namespace engine {

class Ref;

class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    virtual void setDisplayFrame(Ref* frame) = 0;
    // The frame shown now, or null; the display keeps it alive.
    virtual Ref* getDisplayFrame() const = 0;
};

} // namespace engine

// platform/engine/Scene.h
#pragma once

// The root of what the director shows: a node the size of the window, anchored at its corner.

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // A transition scene owns the hand-over between two scenes: the director then leaves the
    // outgoing scene's exit, and the incoming scene's entry, to it.
    virtual bool isTransition() const { return false; }
};

} // namespace engine

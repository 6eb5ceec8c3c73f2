// support/ScreenLayout.h
#pragma once

// Checks what the player sees of a scene the way a person reviewing a screenshot would: every
// control (a UIControl, such as a button) lies inside the window, no two controls overlap, and
// no label is cut (by the window, by the control it belongs to, or, for a label of fixed size,
// by its own box). Only what is visible counts: hidden subtrees, fully transparent nodes and
// whatever a clipping node (a scroll layer's page off screen) hides entirely are left out; a
// node the clip cuts in part is being scrolled and is not judged. Each problem is one line of
// text naming the nodes by class and text; none means the layout is sound.

#include "platform/engine/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

std::vector<std::string> checkScreenLayout(engine::Node* root, const engine::Size& window);

// platform/engine/ScissorStack.h
#pragma once

// Nested clipping rectangles. Each push clips to the intersection of the new rectangle (in
// points, in the space drawing is done in) with every rectangle pushed before it; each pop
// brings the enclosing one back, and the last pop turns the scissor test off.

#include "platform/engine/Geometry.h"

#include <vector>

namespace engine {

class ScissorStack {
public:
    static ScissorStack& shared();

    void push(const Rect& points);
    void pop();
    bool isEmpty() const { return rects.empty(); }
    // The clip in force, in points; meaningless when empty.
    const Rect& current() const { return rects.back(); }
    // After a context loss the GL state is new: forget the stack.
    void clear();

private:
    void apply() const;
    std::vector<Rect> rects;
};

} // namespace engine

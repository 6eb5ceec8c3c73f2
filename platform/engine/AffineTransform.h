// platform/engine/AffineTransform.h
#pragma once

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty. Nodes compose these from
// position, rotation, scale and anchor; the renderer widens them to 4x4 matrices.

#include "platform/engine/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty);

    Vec2 apply(const Vec2& point) const;
    // The axis-aligned box around the four transformed corners.
    Rect apply(const Rect& rect) const;
    // `this` applied after `first`: result(p) == apply(first.apply(p)).
    AffineTransform after(const AffineTransform& first) const;
    // The inverse; a degenerate transform (zero scale) inverts to itself rather than to NaNs.
    AffineTransform inverse() const;
};

} // namespace engine

// platform/engine/Mat4.h
#pragma once

// A 4x4 matrix in GL's column-major layout, as uniforms take it. Only what 2D drawing needs:
// orthographic projections, products and the lift of a 2D affine transform.

#include "platform/engine/AffineTransform.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // Maps the box (left..right, bottom..top, near..far) onto GL's clip cube.
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 fromAffine(const AffineTransform& t);

    // `this` applied after `first`.
    Mat4 operator*(const Mat4& first) const;
    Vec2 apply(const Vec2& point) const;
};

} // namespace engine

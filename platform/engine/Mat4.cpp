/*
 * Builds, multiplies and applies 4x4 matrices whose element at (row, column) is `m[column * 4 +
 * row]`. The builders start from the struct's default identity and write just the entries that
 * differ.
 */
#include "platform/engine/Mat4.h"

namespace engine {

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    Mat4 r;
    // With left 0 and right 480, m[0] is 2/480 and m[12] is -1, so x = 0 maps to -1 and x = 480 to
    // 1. No range may be empty, as each is a divisor.
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::fromAffine(const AffineTransform& t)
{
    Mat4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    return r;
}

Mat4 Mat4::operator*(const Mat4& first) const
{
    Mat4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += m[k * 4 + row] * first.m[column * 4 + k];
            }
            r.m[column * 4 + row] = sum;
        }
    }
    return r;
}

Vec2 Mat4::apply(const Vec2& p) const
{
    const float w = m[3] * p.x + m[7] * p.y + m[15];
    const float x = m[0] * p.x + m[4] * p.y + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[13];
    // The point is taken at z = 0; a zero w skips the division.
    return w != 0 ? Vec2(x / w, y / w) : Vec2(x, y);
}

} // namespace engine

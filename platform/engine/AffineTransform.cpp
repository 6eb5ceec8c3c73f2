/*
 * Applies, composes and inverts 2D affine transforms made of a 2x2 linear part and an offset; the
 * operations leave their operands unchanged.
 */
#include "platform/engine/AffineTransform.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::make(float a, float b, float c, float d, float tx, float ty)
{
    AffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
}

Vec2 AffineTransform::apply(const Vec2& p) const
{
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const
{
    // All four corners are needed, because rotation or mirroring can make any of them the extreme.
    // A quarter turn with b = 1 and c = -1 takes the box (0, 0, 2, 1) to (-1, 0, 1, 2).
    const Vec2 corners[4] = {
        apply(Vec2(rect.getMinX(), rect.getMinY())),
        apply(Vec2(rect.getMaxX(), rect.getMinY())),
        apply(Vec2(rect.getMinX(), rect.getMaxY())),
        apply(Vec2(rect.getMaxX(), rect.getMaxY())),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::after(const AffineTransform& f) const
{
    // The first offset passes through this linear part: doubling after a shift by 3 gives tx = 6.
    return make(a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d,
                a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty);
}

AffineTransform AffineTransform::inverse() const
{
    const float determinant = a * d - b * c;
    if (determinant == 0) {
        return *this;
    }
    const float k = 1 / determinant;
    // Undoing that example, the determinant is 4, the scale 0.5 and tx -3.
    return make(k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty));
}

} // namespace engine

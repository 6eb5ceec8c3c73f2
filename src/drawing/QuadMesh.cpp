/*
 * Fills in the positions and texture coordinates of a four-vertex quad. The vertices run top-left,
 * bottom-left, top-right, bottom-right with y down, and the index list and the update methods all
 * rely on that order. Positions and texture coordinates can be set independently, and each update
 * marks the mesh dirty.
 */
#include "drawing/QuadMesh.h"

#include <cmath>

QuadMesh::QuadMesh()
{
    vertices = {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, 1, 1}};
    indices = {0, 1, 2, 2, 1, 3};
}

void QuadMesh::updateVerticesCentered(float x, float y, float size)
{
    const float s = size / 2.0f;
    vertices[0].x = x - s;
    vertices[0].y = y - s;
    vertices[1].x = x - s;
    vertices[1].y = y + s;
    vertices[2].x = x + s;
    vertices[2].y = y - s;
    vertices[3].x = x + s;
    vertices[3].y = y + s;
    dirty = true;
}

void QuadMesh::updateVertices(float x, float y, float width, float height, float rotation)
{
    Point corners[4] = {{x, y}, {x, y + height}, {x + width, y}, {x + width, y + height}};
    // Without rotation the corners skip the trigonometry and keep their exact values.
    if (rotation != 0.0f) {
        const Point pivot = {x + width / 2.0f, y + height / 2.0f};
        for (Point& corner : corners) {
            rotatePointAroundPivot(corner, pivot, rotation);
        }
    }
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = corners[i].x;
        vertices[i].y = corners[i].y;
    }
    dirty = true;
}

void QuadMesh::updateUVCoords(float minU, float minV, float maxU, float maxV)
{
    vertices[0].u = minU;
    vertices[0].v = minV;
    vertices[1].u = minU;
    vertices[1].v = maxV;
    vertices[2].u = maxU;
    vertices[2].v = minV;
    vertices[3].u = maxU;
    vertices[3].v = maxV;
    dirty = true;
}

void QuadMesh::rotatePointAroundPivot(Point& p, const Point& pivot, float degrees)
{
    const auto theta = static_cast<float>(static_cast<double>(degrees) * M_PI / 180.0);
    const float dx = p.x - pivot.x;
    const float dy = p.y - pivot.y;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // With the pivot at the origin, (1, 0) turned by 90 degrees becomes (0, -1), which is upwards
    // with y down. Both results use dx and dy, taken before p changes.
    p.x = pivot.x + dx * c + dy * s;
    p.y = pivot.y - dx * s + dy * c;
}

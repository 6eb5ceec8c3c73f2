/*
 * Lays a segment out as four pairs of vertices along its direction. Texture coordinates and
 * indices are fixed in the constructor; `updateVertices` moves only the positions.
 */
#include "drawing/LineMesh.h"

#include <cmath>

LineMesh::LineMesh()
{
    vertices = {{0, 0, 0, 0},   {0, 0, 0, 1},   {0, 0, 0.5f, 0}, {0, 0, 0.5f, 1},
                {0, 0, 0.5f, 0}, {0, 0, 0.5f, 1}, {0, 0, 1, 0},   {0, 0, 1, 1}};
    indices = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7};
}

void LineMesh::updateVertices(float x0, float y0, float x1, float y1, float width)
{
    const float length = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    const float h = width / 2.0f;
    // A zero-length (or broken) segment collapses to its start point instead of dividing by 0.
    const bool visible = length > 0.0f && std::isfinite(length);
    // (ux, uy) is half the width along the segment and (nx, ny) the same length across it. From
    // (0, 0) to (10, 0) at width 4 they are (2, 0) and (0, 2), so the corners span (-2, -2) to
    // (12, 2).
    const float ux = visible ? (x1 - x0) / length * h : 0.0f;
    const float uy = visible ? (y1 - y0) / length * h : 0.0f;
    const float nx = -uy;
    const float ny = ux;
    const float points[8][2] = {
        {x0 - ux - nx, y0 - uy - ny}, {x0 - ux + nx, y0 - uy + ny}, {x0 - nx, y0 - ny},
        {x0 + nx, y0 + ny},           {x1 - nx, y1 - ny},           {x1 + nx, y1 + ny},
        {x1 + ux - nx, y1 + uy - ny}, {x1 + ux + nx, y1 + uy + ny},
    };
    for (int i = 0; i < 8; ++i) {
        vertices[i].x = points[i][0];
        vertices[i].y = points[i][1];
    }
    dirty = true;
}

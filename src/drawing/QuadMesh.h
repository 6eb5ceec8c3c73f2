// drawing/QuadMesh.h
#pragma once

// A textured quad of four vertices and two triangles (0, 1, 2) and (2, 1, 3), for circles (a
// brush disc) and rectangles (a stamp), optionally turned about its centre.

#include "drawing/PXMesh.h"

class QuadMesh : public PXMesh {
public:
    struct Point {
        float x;
        float y;
    };

    QuadMesh();

    // A square of side `size` centred at (x, y).
    void updateVerticesCentered(float x, float y, float size);
    // Corner (x, y), extending by width and height; turned by `rotation` degrees about its centre.
    void updateVertices(float x, float y, float width, float height, float rotation);
    void updateUVCoords(float minU, float minV, float maxU, float maxV);
    // In surface coordinates (y down) a positive angle turns counter-clockwise on screen.
    static void rotatePointAroundPivot(Point& p, const Point& pivot, float degrees);
};

// drawing/LineMesh.h
#pragma once

// One line segment as eight vertices and six triangles: a start cap (the left half of the brush
// disc), a body (the disc's centre column, stretched) and an end cap (the right half), so a
// segment of length L and width w is a band w wide and L + w long with rounded ends.

#include "drawing/PXMesh.h"

class LineMesh : public PXMesh {
public:
    LineMesh();

    // A segment of length 0 yields no visible triangles (all of them degenerate).
    void updateVertices(float x0, float y0, float x1, float y1, float width);
};

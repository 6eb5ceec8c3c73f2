// drawing/PXMesh.h
#pragma once

// The geometry of one stamp or line segment: 16-byte vertices (position x, y in surface points,
// then texture coordinate u, v) and 16-bit triangle indices. Vertex data always lives in client
// memory; the surfaces copy it into a batch at once, so one scratch mesh is rewritten per command.

#include <cstdint>
#include <vector>

struct PXVertex {
    float x;
    float y;
    float u;
    float v;
};

class PXMesh {
public:
    virtual ~PXMesh();

    const std::vector<PXVertex>& getVertices() const { return vertices; }
    const std::vector<std::uint16_t>& getIndices() const { return indices; }

protected:
    std::vector<PXVertex> vertices;
    std::vector<std::uint16_t> indices;
    bool dirty = true;
};

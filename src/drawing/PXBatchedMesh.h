// drawing/PXBatchedMesh.h
#pragma once

// A frame's stamps and segments concatenated into one vertex and index array, drawn with one
// call. Indices are 16 bits wide, so a batch holds at most `kMaxVertices` vertices: callers ask
// `hasRoomFor` and draw a full batch before starting the next one, and `addMesh` refuses a mesh
// that would wrap the indices. Capacity is kept across `clear`, so steady drawing allocates
// nothing.

#include "drawing/PXMesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PXBatchedMesh {
public:
    static constexpr std::size_t kMaxVertices = 65536;

    void clear();
    bool hasRoomFor(const PXMesh& mesh) const;
    // Appends the mesh, its indices offset by the vertices already held; false (and nothing
    // appended) when it does not fit.
    bool addMesh(const PXMesh& mesh);
    int getMeshCount() const { return meshCount; }
    // Reverses the whole index array: the order and the winding of the triangles.
    void reverse();

    const std::vector<PXVertex>& getVertices() const { return vertices; }
    const std::vector<std::uint16_t>& getIndices() const { return indices; }

    // Draw all triangles from client memory: positions at attribute 0, and for the textured
    // form texture coordinates at attribute 2. Buffer objects are unbound first.
    void drawTextured() const;
    void draw() const;

private:
    void drawElements(bool textured) const;

    std::vector<PXVertex> vertices;
    std::vector<std::uint16_t> indices;
    int meshCount = 0;
    bool dirty = false;
};

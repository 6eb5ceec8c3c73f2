/*
 * Joins many small meshes into one vertex and one index array, so that a single glDrawElements
 * call draws them all. Meshes are appended until the next one no longer fits; the batch is then
 * drawn and cleared for reuse.
 */
#include "drawing/PXBatchedMesh.h"

#include "platform/engine/GLStateCache.h"

#include <GLES2/gl2.h>

#include <algorithm>

void PXBatchedMesh::clear()
{
    vertices.clear();
    indices.clear();
    meshCount = 0;
}

bool PXBatchedMesh::hasRoomFor(const PXMesh& mesh) const
{
    // Exactly 65536 vertices still fit, because the highest index is then 65535.
    return vertices.size() + mesh.getVertices().size() <= kMaxVertices;
}

bool PXBatchedMesh::addMesh(const PXMesh& mesh)
{
    if (!hasRoomFor(mesh)) {
        return false;
    }
    // Taken before the insert, as it is the position of the mesh's first vertex: with 4 vertices
    // held, the mesh's index 2 becomes 6.
    const auto base = static_cast<std::uint16_t>(vertices.size());
    vertices.insert(vertices.end(), mesh.getVertices().begin(), mesh.getVertices().end());
    for (std::uint16_t index : mesh.getIndices()) {
        indices.push_back(static_cast<std::uint16_t>(base + index));
    }
    ++meshCount;
    dirty = true;
    return true;
}

void PXBatchedMesh::reverse()
{
    std::reverse(indices.begin(), indices.end());
    dirty = true;
}

void PXBatchedMesh::drawTextured() const
{
    drawElements(true);
}

void PXBatchedMesh::draw() const
{
    drawElements(false);
}

void PXBatchedMesh::drawElements(bool textured) const
{
    if (indices.empty()) {
        return;
    }
    // With buffer 0 bound, GL reads the pointers below as client memory; with a buffer bound it
    // would take them as offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    engine::GLStateCache::enableVertexAttribs(textured ? engine::kVertexAttribFlagPosition | engine::kVertexAttribFlagTexCoords
                                                       : engine::kVertexAttribFlagPosition);
    glVertexAttribPointer(engine::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(PXVertex), &vertices[0].x);
    if (textured) {
        glVertexAttribPointer(engine::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(PXVertex), &vertices[0].u);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    engine::GLStateCache::incrementDrawCalls();
}

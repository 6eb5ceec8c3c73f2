/*
 * Recycles batched meshes by moving their owning pointers between a free list and an in-use list,
 * growing when the free list runs out.
 */
#include "drawing/PXBatchedMeshManager.h"

PXBatchedMeshManager::PXBatchedMeshManager()
{
    for (int i = 0; i < 2; ++i) {
        freeMeshes.push_back(std::make_unique<PXBatchedMesh>());
        inUse.push_back(std::make_unique<PXBatchedMesh>());
    }
}

// The mesh keeps whatever it held before, so the caller clears it before filling it.
PXBatchedMesh* PXBatchedMeshManager::getMesh()
{
    std::unique_ptr<PXBatchedMesh> mesh;
    if (freeMeshes.empty()) {
        mesh = std::make_unique<PXBatchedMesh>();
    } else {
        mesh = std::move(freeMeshes.back());
        freeMeshes.pop_back();
    }
    inUse.push_back(std::move(mesh));
    return inUse.back().get();
}

void PXBatchedMeshManager::updateFrame()
{
    // Meshes left unused join the used ones first, so the swap frees the whole pool and leaves
    // inUse empty.
    for (auto& mesh : freeMeshes) {
        inUse.push_back(std::move(mesh));
    }
    freeMeshes.clear();
    freeMeshes.swap(inUse);
}

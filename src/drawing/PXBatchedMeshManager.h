// drawing/PXBatchedMeshManager.h
#pragma once

// A two-generation pool of batched meshes: a mesh handed out in one frame is handed out again
// only after the next `updateFrame`, so the driver may still read a frame's client arrays while
// the next frame fills others. The pool owns every mesh it has made.

#include "drawing/PXBatchedMesh.h"

#include <memory>
#include <vector>

class PXBatchedMeshManager {
public:
    PXBatchedMeshManager();

    PXBatchedMesh* getMesh();
    // The meshes used in the previous frame become free again.
    void updateFrame();

    std::size_t getFreeCount() const { return freeMeshes.size(); }
    std::size_t getInUseCount() const { return inUse.size(); }

private:
    std::vector<std::unique_ptr<PXBatchedMesh>> freeMeshes;
    std::vector<std::unique_ptr<PXBatchedMesh>> inUse;
};

/*
 * Defines the virtual destructor through which derived meshes can be deleted.
 */
#include "drawing/PXMesh.h"

PXMesh::~PXMesh() = default;

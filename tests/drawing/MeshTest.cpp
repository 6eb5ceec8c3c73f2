/*
 * Checks the vertex and index output of the quad, line and batched meshes, then the reuse rule of
 * the batch pool. The shape tests read vertices back and compare bounds or triangle areas, while
 * the batch tests feed those shapes into one mesh and look at how indices are shifted. The
 * capacity test depends on indices stopping at 65535.
 */
#include "drawing/LineMesh.h"
#include "drawing/PXBatchedMesh.h"
#include "drawing/PXBatchedMeshManager.h"
#include "drawing/QuadMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct Bounds {
    float minX, minY, maxX, maxY;
};

Bounds boundsOf(const PXMesh& mesh)
{
    // Starting with min above max lets the first vertex replace all four values. A mesh without
    // vertices keeps this inverted box.
    Bounds b = {1e30f, 1e30f, -1e30f, -1e30f};
    for (const PXVertex& v : mesh.getVertices()) {
        b.minX = std::min(b.minX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxX = std::max(b.maxX, v.x);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

// Cross product of the edges a-b and a-c. The sign tells the winding, and 0 means the three points
// lie on one line.
float twiceTriangleArea(const PXVertex& a, const PXVertex& b, const PXVertex& c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

} // namespace

TEST(QuadMeshTest, CornersAndRotationAboutTheCentre)
{
    QuadMesh quad;
    quad.updateVertices(0, 0, 10, 20, 0);
    const std::vector<std::pair<float, float>> expected = {{0, 0}, {0, 20}, {10, 0}, {10, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.getVertices()[i].x, expected[i].first);
        EXPECT_EQ(quad.getVertices()[i].y, expected[i].second);
    }
    // A quarter turn swaps the 10 by 20 extents while the centre stays at (5, 10).
    quad.updateVertices(0, 0, 10, 20, 90);
    const Bounds b = boundsOf(quad);
    EXPECT_NEAR(b.maxX - b.minX, 20.0f, 1e-4);
    EXPECT_NEAR(b.maxY - b.minY, 10.0f, 1e-4);
    EXPECT_NEAR((b.minX + b.maxX) / 2, 5.0f, 1e-4);
    EXPECT_NEAR((b.minY + b.maxY) / 2, 10.0f, 1e-4);
    // V0 (0, 0) about (5, 10): dx = -5, dy = -10 -> (5 - 10, 10 + 5).
    EXPECT_NEAR(quad.getVertices()[0].x, -5.0f, 1e-4);
    EXPECT_NEAR(quad.getVertices()[0].y, 15.0f, 1e-4);

    // Size 8 reaches 4 to each side of (50, 60), so x starts at 46 and y ends at 64.
    quad.updateVerticesCentered(50, 60, 8);
    const Bounds c = boundsOf(quad);
    EXPECT_EQ(c.minX, 46.0f);
    EXPECT_EQ(c.maxY, 64.0f);
}

TEST(LineMeshTest, CoversLengthPlusWidthAndNothingWhenEmpty)
{
    LineMesh line;
    line.updateVertices(10, 10, 40, 10, 6);
    const Bounds b = boundsOf(line);
    // The line runs 30 along x, and half the width, 3, sticks out past each end.
    EXPECT_FLOAT_EQ(b.maxX - b.minX, 30.0f + 6.0f);
    EXPECT_FLOAT_EQ(b.maxY - b.minY, 6.0f);

    // With both ends equal the indices remain, so emptiness is checked as zero area for each
    // triangle.
    line.updateVertices(10, 10, 10, 10, 6);
    const auto& v = line.getVertices();
    const auto& idx = line.getIndices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        EXPECT_EQ(twiceTriangleArea(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]), 0.0f) << t / 3;
    }
}

TEST(PXBatchedMeshTest, OffsetsIndicesAndReversesBack)
{
    QuadMesh quad;
    LineMesh line;
    PXBatchedMesh batch;
    ASSERT_TRUE(batch.addMesh(quad));
    ASSERT_TRUE(batch.addMesh(line));
    ASSERT_TRUE(batch.addMesh(quad));
    EXPECT_EQ(batch.getMeshCount(), 3);
    EXPECT_EQ(batch.getVertices().size(), 4u + 8u + 4u);
    EXPECT_EQ(batch.getIndices()[6], 0 + 4);   // the line's first index after the quad's 4 vertices
    EXPECT_EQ(batch.getIndices()[6 + 18], 0 + 12); // the second quad's after 4 + 8
    const auto original = batch.getIndices();
    batch.reverse();
    // Without this check a reverse() that did nothing would pass the round trip below.
    EXPECT_NE(batch.getIndices(), original);
    batch.reverse();
    EXPECT_EQ(batch.getIndices(), original);
    batch.clear();
    EXPECT_EQ(batch.getMeshCount(), 0);
    EXPECT_TRUE(batch.getIndices().empty());
}

TEST(PXBatchedMeshTest, RefusesAMeshThatWouldWrapTheIndices)
{
    QuadMesh quad;
    PXBatchedMesh batch;
    int added = 0;
    // The refusal is what ends this loop. Four vertices per quad give 65536 / 4 = 16384 quads, the
    // last one ending at index 65535.
    while (batch.addMesh(quad)) {
        ++added;
    }
    EXPECT_EQ(added, 16384);
    EXPECT_FALSE(batch.hasRoomFor(quad));
    const auto maxIndex = *std::max_element(batch.getIndices().begin(), batch.getIndices().end());
    EXPECT_EQ(maxIndex, 65535);
}

TEST(PXBatchedMeshManagerTest, HandsAMeshOutAgainOnlyAfterTheNextFrame)
{
    PXBatchedMeshManager pool;
    std::set<PXBatchedMesh*> firstFrame;
    for (int i = 0; i < 3; ++i) {
        firstFrame.insert(pool.getMesh());
    }
    // The set drops repeated pointers, so a size of 3 proves three different meshes.
    EXPECT_EQ(firstFrame.size(), 3u);
    EXPECT_EQ(pool.getInUseCount(), 5u);
    PXBatchedMesh* again = pool.getMesh();
    EXPECT_EQ(firstFrame.count(again), 0u);
    pool.updateFrame();
    EXPECT_EQ(pool.getInUseCount(), 0u);
    EXPECT_EQ(pool.getFreeCount(), 6u);
    pool.getMesh();
    EXPECT_EQ(pool.getFreeCount(), 5u);
}

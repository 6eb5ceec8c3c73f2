// Building a frame's batch on the CPU: one stamp (quad) or one segment (line) rewritten in its
// scratch mesh and appended to a pooled batched mesh, as the surfaces do per command. Reports ns
// per stamp and per segment against a plain copy of the same vertex and index bytes (target at
// most 100 ns per stamp), and the allocations per frame once the pool is warm (target 0).
#include "RatioReporter.h"

#include "drawing/LineMesh.h"
#include "drawing/PXBatchedMeshManager.h"
#include "drawing/QuadMesh.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <vector>

namespace {

std::atomic<long> allocations{0};

constexpr int kCommandsPerFrame = 400;

template <class Update>
void buildFrames(benchmark::State& state, PXMesh& mesh, Update update)
{
    PXBatchedMeshManager pool;
    auto frame = [&] {
        PXBatchedMesh* batch = pool.getMesh();
        batch->clear();
        for (int i = 0; i < kCommandsPerFrame; ++i) {
            update(static_cast<float>(i));
            batch->addMesh(mesh);
        }
        benchmark::DoNotOptimize(batch->getIndices().data());
        pool.updateFrame();
    };
    // A few frames warm both generations of the pool and their lists.
    for (int i = 0; i < 16; ++i) {
        frame();
    }
    long counted = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        frame();
        counted += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCommandsPerFrame);
}

void BM_BatchStamps(benchmark::State& state)
{
    QuadMesh quad;
    buildFrames(state, quad, [&quad](float i) { quad.updateVerticesCentered(100.0f + i, 200.0f, 12.0f); });
}

void BM_BatchSegments(benchmark::State& state)
{
    LineMesh line;
    buildFrames(state, line, [&line](float i) { line.updateVertices(100.0f + i, 200.0f, 101.0f + i, 203.0f, 12.0f); });
}

// The floor: copying the same bytes a quad contributes, with no geometry.
void BM_CopyStampBytes(benchmark::State& state)
{
    std::vector<PXVertex> source(4, PXVertex{1, 2, 3, 4});
    std::vector<PXVertex> vertices;
    std::vector<std::uint16_t> indices;
    vertices.reserve(4 * kCommandsPerFrame);
    indices.reserve(6 * kCommandsPerFrame);
    const std::uint16_t quadIndices[6] = {0, 1, 2, 2, 1, 3};
    for (auto _ : state) {
        vertices.clear();
        indices.clear();
        for (int i = 0; i < kCommandsPerFrame; ++i) {
            vertices.insert(vertices.end(), source.begin(), source.end());
            indices.insert(indices.end(), quadIndices, quadIndices + 6);
        }
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * kCommandsPerFrame);
}

BENCHMARK(BM_BatchStamps)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BatchSegments)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyStampBytes)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Counts every allocation of the program; GCC cannot see that the pair below matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_BatchStamps", "BM_BatchSegments"}) {
        const auto time = reporter.timeOf(name);
        const auto ratio = reporter.ratio(name, "BM_CopyStampBytes");
        if (time && ratio) {
            std::cout << name << ": " << *time / kCommandsPerFrame << " ns per command (target at most 100), "
                      << *ratio << " x a plain copy of a stamp's bytes\n";
        }
    }
    benchmark::Shutdown();
    return 0;
}

// bench/FrameTimes.h
#pragma once

// The frame benchmarks' measure: every frame of a run timed to the end of the GL work it queued,
// and the figures reported of them (the worst frame, the 99th percentile, the mean, the count),
// as the case's counters and as a line that sets the worst frame against a 60 Hz frame. A run of
// no frames reports zeros.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

class FrameTimes {
public:
    static constexpr double kBudgetMs = 1000.0 / 60.0;

    // Forgets the frames of an earlier run.
    void clear() { all.clear(); }

    // Runs one frame and keeps how long it took, to the end of its GL work (glFinish).
    template <typename Frame>
    void time(Frame&& frame)
    {
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        all.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    long frames() const { return static_cast<long>(all.size()); }
    double worstMs() const { return all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()); }
    double meanMs() const
    {
        return all.empty() ? 0.0 : std::accumulate(all.begin(), all.end(), 0.0) / static_cast<double>(all.size());
    }
    double p99Ms() const
    {
        if (all.empty()) {
            return 0.0;
        }
        std::vector<double> sorted = all;
        const auto at = sorted.begin() + static_cast<long>(sorted.size() * 99 / 100);
        std::nth_element(sorted.begin(), at, sorted.end());
        return *at;
    }

    void setCounters(benchmark::State& state) const
    {
        state.counters["worst_ms"] = worstMs();
        state.counters["p99_ms"] = p99Ms();
        state.counters["mean_ms"] = meanMs();
        state.counters["frames"] = static_cast<double>(frames());
    }

    // "9.87 ms, 59 % of a 16.7 ms frame (99th percentile 4.32 ms, mean 1.23 ms over 900 frames)",
    // with `more` said inside the parenthesis at its end.
    std::string summary(const std::string& more = std::string()) const
    {
        char text[200];
        std::snprintf(text, sizeof text,
                      "%.2f ms, %.0f %% of a 16.7 ms frame (99th percentile %.2f ms, mean %.2f ms over %ld frames",
                      worstMs(), 100.0 * worstMs() / kBudgetMs, p99Ms(), meanMs(), frames());
        return text + more + ")";
    }

private:
    std::vector<double> all;
};

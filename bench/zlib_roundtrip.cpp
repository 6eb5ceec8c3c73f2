// gzip compression and inflation of a track-sized blob through CSMZlibUtil, side by side with
// zlib called directly with the same parameters (window bits 31, memory level 9, default level),
// each into a freshly allocated buffer. Prints how much the wrapper costs.
#include "RatioReporter.h"
#include "RawZlib.h"

#include "framework/CSMZlibUtil.h"
#include "records/ByteArray.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// About 150 KB of strokes as a recorder writes them: pen downs at absolute positions, runs of
// small 8-bit moves with the odd 16-bit one, and pauses, after a short JSON header.
const Bytes& trackBlob()
{
    static const Bytes blob = [] {
        std::mt19937 random(2024);
        ByteArray track(160 * 1024);
        const std::string meta = "{\"version\":2,\"width\":768,\"height\":1024,\"tool\":1,\"crc\":0}";
        track.writeShort(0x0143);
        track.writeShort(static_cast<unsigned short>(meta.size()));
        track.writeBytes(meta.data(), static_cast<int>(meta.size()));
        // A finger moves smoothly: the heading turns slowly, the speed drifts, and touches
        // arrive at a steady rate, so most records repeat with small changes.
        std::uniform_real_distribution<float> drift(-0.08f, 0.08f);
        std::uniform_int_distribution<int> jitter(-1, 1);
        while (track.getSize() < 150 * 1024) {
            track.writeByte(0x01);
            track.writeShort(static_cast<unsigned short>(random() % 768));
            track.writeShort(static_cast<unsigned short>(random() % 1024));
            float heading = static_cast<float>(random() % 628) / 100.0f;
            float turnRate = 0.0f;
            float speed = 2.0f + static_cast<float>(random() % 4);
            const int points = 20 + static_cast<int>(random() % 80);
            for (int i = 0; i < points; ++i) {
                turnRate = std::clamp(turnRate + drift(random) * 0.2f, -0.1f, 0.1f);
                heading += turnRate;
                speed = std::clamp(speed + drift(random), 1.0f, 6.0f);
                // Touch sampling jitters by a pixel now and then.
                const int dx = static_cast<int>(std::lround(speed * std::cos(heading))) + jitter(random);
                const int dy = static_cast<int>(std::lround(speed * std::sin(heading))) + jitter(random);
                track.writeByte(0x02);
                track.writeByte(static_cast<unsigned char>(static_cast<signed char>(dx)));
                track.writeByte(static_cast<unsigned char>(static_cast<signed char>(dy)));
                track.writeByte(static_cast<unsigned char>(0x40 | (1 + random() % 2)));
            }
            track.writeByte(0x04);
            track.writeByte(static_cast<unsigned char>(0x40 | (random() % 32)));
        }
        return Bytes(track.getBuffer(), track.getBuffer() + track.getSize());
    }();
    return blob;
}

const Bytes& packedBlob()
{
    static const Bytes packed = [] {
        Bytes out;
        CSMZlibUtil::deflateData(trackBlob().data(), trackBlob().size(), out);
        return out;
    }();
    return packed;
}

void BM_DeflateData(benchmark::State& state)
{
    const Bytes& input = trackBlob();
    for (auto _ : state) {
        Bytes out;
        CSMZlibUtil::deflateData(input.data(), input.size(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_RawZlibDeflate(benchmark::State& state)
{
    const Bytes& input = trackBlob();
    for (auto _ : state) {
        const Bytes out = RawZlib::deflateGzip(input);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_InflateData(benchmark::State& state)
{
    const Bytes& packed = packedBlob();
    for (auto _ : state) {
        Bytes out;
        CSMZlibUtil::inflateData(packed.data(), packed.size(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * trackBlob().size()));
}

void BM_RawZlibInflate(benchmark::State& state)
{
    const Bytes& packed = packedBlob();
    const std::size_t size = trackBlob().size();
    for (auto _ : state) {
        const Bytes out = RawZlib::inflateGzip(packed, size);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The machine may be busy with other work: the median of several runs is what gets compared.
BENCHMARK(BM_DeflateData)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawZlibDeflate)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_InflateData)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawZlibInflate)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::cout << "track blob " << trackBlob().size() << " bytes, gzip " << packedBlob().size() << " bytes\n";
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("deflateData", "BM_DeflateData", "BM_RawZlibDeflate", 1.1);
    reporter.printRatio("inflateData", "BM_InflateData", "BM_RawZlibInflate", 1.1);
    benchmark::Shutdown();
    return 0;
}

// A guessing track from another device: playback must end, deliver at most the per-step cap
// in one step, and never crash or read outside the data.
#include "records/GuessingParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GuessingParser parser;
    parser.setData(std::vector<unsigned char>(data, data + size));
    const std::size_t bound = size / 2 + 2;
    std::vector<std::shared_ptr<GuessingCommand>> out;
    std::size_t total = 0;
    for (std::size_t steps = 0; parser.getIsPlaying() && parser.getIsValid(); ++steps) {
        if (steps > bound) {
            std::abort();
        }
        out.clear();
        parser.step(0.5f, out, steps % 2 == 1);
        if (out.size() > GuessingParser::kMaxCommandsPerStep) {
            std::abort();
        }
        total += out.size();
    }
    if (total > bound) {
        std::abort();
    }
    parser.description();
    return 0;
}

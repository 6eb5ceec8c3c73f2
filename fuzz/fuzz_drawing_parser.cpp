// A drawing track from another device: every way a screen plays it must end, deliver no more
// commands than the bytes can hold (and no more than the cap in one paced step), and never
// crash or read outside the data.
#include "records/DrawingParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrawingParser parser;
    parser.setData(std::vector<unsigned char>(data, data + size));
    const std::size_t plainSize = static_cast<std::size_t>(parser.getBuffer().getSize());
    if (plainSize > DrawingParser::kMaxPlainTrackSize) {
        std::abort();
    }
    const std::size_t bound = plainSize / 2 + 2;
    if (parser.getDrawingTimeInMS() < 0.0) {
        std::abort();
    }
    std::vector<std::shared_ptr<DrawingCommand>> out;
    for (std::size_t steps = 0; parser.getIsPlaying() && parser.getIsValid(); ++steps) {
        if (steps > bound) {
            std::abort();
        }
        const std::size_t before = out.size();
        const bool all = steps % 3 == 2;
        parser.step(0.25f, out, all);
        // A paced step: the canvas size, at most the cap of commands and the end.
        if (!all && out.size() - before > DrawingParser::kMaxCommandsPerStep + 2) {
            std::abort();
        }
    }
    if (out.size() > bound + 1) {
        std::abort();
    }
    parser.reset();
    out.clear();
    for (std::size_t i = 0; parser.getIsPlaying() && parser.getIsValid(); ++i) {
        if (i > bound) {
            std::abort();
        }
        parser.readNextCommand(out);
    }
    parser.readToLastTrash();
    out.clear();
    parser.step(0.0f, out, true);
    return 0;
}

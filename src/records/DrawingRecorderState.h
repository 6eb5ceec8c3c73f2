// records/DrawingRecorderState.h
#pragma once

// A snapshot of a drawing recorder for undo, redo and recovery: a copy of the command stream
// and the clock and pen values that the next command's delay and delta are measured against.
// It holds neither the tool settings nor the JSON header.

#include "records/ByteArray.h"

#include <cstdint>
#include <memory>

class DrawingRecorderState {
public:
    std::unique_ptr<ByteArray> stream;
    std::uint32_t time = 0;
    std::uint32_t msRemainder = 0;
    std::uint32_t lastTime = 0;
    int penX = 0;
    int penY = 0;
    bool recording = false;
};

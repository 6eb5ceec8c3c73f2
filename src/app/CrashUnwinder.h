// app/CrashUnwinder.h
#pragma once

// The crashed thread's stack, walked from inside the signal handler with the toolchain's
// unwinder (the one C++ exceptions use). The walk starts at the frame the signal interrupted:
// frame 0 is the faulting instruction itself, the later frames are return addresses.

#include <cstdint>

namespace CrashUnwinder {

// Runs one walk, so that the unwinder's lazy set-up (loading, binding, its tables) happens
// here rather than inside a signal handler.
void warmUp();

// The program counter the signal context holds; 0 without a context.
std::uintptr_t contextPc(const void* signalContext);

// Fills `pcs` with at most `maxFrames` program counters, starting with the context's; returns
// how many. When the walk cannot pass the signal frame, the context's counter alone is given.
int unwind(const void* signalContext, std::uintptr_t* pcs, int maxFrames);

} // namespace CrashUnwinder

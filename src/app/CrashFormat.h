// app/CrashFormat.h
#pragma once

// The texts of a crash report that do not depend on the crashed process: the names of the
// signals and their codes, the line of one backtrace frame and the crash hash. Everything here
// is safe to call inside a signal handler.

#include "app/CrashText.h"

#include <cstddef>
#include <cstdint>

namespace CrashFormat {

// A frame line is at most this long, terminating zero included.
constexpr std::size_t kFrameLineCapacity = 800;
// Library and symbol names are cut to this many bytes in a frame line.
constexpr std::size_t kFrameNameLength = (kFrameLineCapacity - 80) / 2;

// "SIGSEGV" and kin for the signals a report can name; "?" for any other number.
const char* signalName(int signal);

// "SEGV_MAPERR" and kin for the codes of SIGILL, SIGBUS, SIGFPE and SIGSEGV; "?" otherwise.
const char* signalCodeName(int signal, int code);

// Folds `length` bytes of `text` into `hash`: hash = hash * 65599 + byte, modulo 2^32.
std::uint32_t crashHash(std::uint32_t hash, const char* text, std::size_t length);

// Replaces the contents of `line` with the frame's line,
// "#NN  pc XXXXXXXX  library (symbol+offset)": "(symbol)" when the offset is 0, no parentheses
// without a symbol, "<unknown>" for an unknown library. The program counter is padded to eight
// hexadecimal digits and grows to the pointer's width when it needs more.
void formatFrame(CrashText& line, int index, std::uintptr_t relativePc, const char* library,
                 const char* symbol, std::uintptr_t offset);

} // namespace CrashFormat

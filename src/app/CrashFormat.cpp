/*
 * Turns signal numbers, codes and frame data into report text, using constant tables and the
 * caller's CrashText, with no allocation of its own. The functions keep no state, so the caller
 * carries the line and the running hash from frame to frame.
 */
#include "app/CrashFormat.h"

#include <cstring>

namespace CrashFormat {

namespace {

// Codes count from 1, so SIGSEGV with code 2 reads names[1], "SEGV_ACCERR". Zero and negative
// codes, which mark signals sent by a process, give "?".
const char* nameFromTable(const char* const* names, int count, int code)
{
    return (code >= 1 && code <= count) ? names[code - 1] : "?";
}

// The cut is at (800 - 80) / 2 = 360 bytes, so two full names take 720 and leave 80 for the
// numbers and punctuation.
void appendCut(CrashText& line, const char* name)
{
    const std::size_t length = std::strlen(name);
    line.append(name, length < kFrameNameLength ? length : kFrameNameLength);
}

} // namespace

const char* signalName(int signal)
{
    switch (signal) {
    case 4: return "SIGILL";
    case 6: return "SIGABRT";
    case 7: return "SIGBUS";
    case 8: return "SIGFPE";
    case 11: return "SIGSEGV";
    case 13: return "SIGPIPE";
    case 16: return "SIGSTKFLT";
    case 19: return "SIGSTOP";
    default: return "?";
    }
}

const char* signalCodeName(int signal, int code)
{
    static const char* const kIllCodes[] = {"ILL_ILLOPC", "ILL_ILLOPN", "ILL_ILLADR", "ILL_ILLTRP",
                                            "ILL_PRVOPC", "ILL_PRVREG", "ILL_COPROC", "ILL_BADSTK"};
    static const char* const kBusCodes[] = {"BUS_ADRALN", "BUS_ADRERR", "BUS_OBJERR"};
    static const char* const kFpeCodes[] = {"FPE_INTDIV", "FPE_INTOVF", "FPE_FLTDIV", "FPE_FLTOVF",
                                            "FPE_FLTUND", "FPE_FLTRES", "FPE_FLTINV", "FPE_FLTSUB"};
    static const char* const kSegvCodes[] = {"SEGV_MAPERR", "SEGV_ACCERR"};
    switch (signal) {
    case 4: return nameFromTable(kIllCodes, 8, code);
    case 7: return nameFromTable(kBusCodes, 3, code);
    case 8: return nameFromTable(kFpeCodes, 8, code);
    case 11: return nameFromTable(kSegvCodes, 2, code);
    default: return "?";
    }
}

std::uint32_t crashHash(std::uint32_t hash, const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        // The unsigned cast keeps bytes above 127 the same whether char is signed or not. From 0,
        // "ab" gives 97, then 97 * 65599 + 98 = 6363201.
        hash = hash * 65599u + static_cast<unsigned char>(text[i]);
    }
    return hash;
}

void formatFrame(CrashText& line, int index, std::uintptr_t relativePc, const char* library,
                 const char* symbol, std::uintptr_t offset)
{
    line.clear();
    line.append('#');
    // Pads to two digits: 7 becomes "#07", 10 stays "#10".
    if (index >= 0 && index < 10) {
        line.append('0');
    }
    line.appendSigned(index).append("  pc ").appendHex(relativePc, 8).append("  ");
    appendCut(line, library ? library : "<unknown>");
    if (!symbol) {
        return;
    }
    line.append(" (");
    appendCut(line, symbol);
    if (offset != 0) {
        line.append('+').appendUnsigned(offset);
    }
    line.append(')');
}

} // namespace CrashFormat

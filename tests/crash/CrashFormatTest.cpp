/*
 * Checks the text building behind crash reports: a writer over a fixed caller-owned buffer, and
 * the functions that use it to format stack frames, hash bytes and name signals. The writer cuts
 * text at its capacity and keeps it terminated, and its append calls chain. The frame formatter
 * builds on this by shortening long names, so that a whole line fits its buffer.
 */
#include "app/CrashFormat.h"
#include "app/CrashText.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

namespace {

std::string frameLine(int index, std::uintptr_t pc, const char* library, const char* symbol, std::uintptr_t offset)
{
    char storage[CrashFormat::kFrameLineCapacity];
    CrashText line(storage, sizeof storage);
    // formatFrame has to replace what the writer already holds; if it appended, every expected
    // line would start with this text.
    line.append("stale text");
    CrashFormat::formatFrame(line, index, pc, library, symbol, offset);
    return std::string(line.text(), line.length());
}

} // namespace

TEST(CrashTextTest, FormatsNumbersByHand)
{
    char storage[128];
    CrashText text(storage, sizeof storage);
    // INT64_MIN is the hard case: its magnitude, 9223372036854775808, does not fit in a signed
    // 64-bit integer, so plain negation would overflow.
    text.appendSigned(INT64_MIN).append(' ').appendUnsigned(UINT64_MAX).append(' ').appendSigned(0);
    // The 8 is a minimum width: 0x1a is padded to 0000001a, while a value of 12 digits is printed
    // in full.
    text.append(' ').appendHex(0x1a, 8).append(' ').appendHex(0x123456789abcull, 8).append(' ');
    text.appendPointer(0x10).append(' ').appendPointer(0);
    EXPECT_STREQ("-9223372036854775808 18446744073709551615 0 0000001a 123456789abc 0x10 0x0", text.text());
}

TEST(CrashTextTest, StopsAtCapacityAndStaysTerminated)
{
    char storage[8];
    CrashText text(storage, sizeof storage);
    // Eight bytes hold 7 characters and the terminator. After "abcdef" one place is left, so of
    // 12345 just the leading 1 is kept.
    text.append("abcdef").appendUnsigned(12345);
    EXPECT_EQ(7u, text.length());
    EXPECT_STREQ("abcdef1", text.text());
    // Truncating makes room again: "abc" remains and the next append continues from there.
    text.truncate(3);
    text.append('z');
    EXPECT_STREQ("abcz", text.text());
    EXPECT_TRUE(text.contains("bcz"));
    EXPECT_FALSE(text.contains("abcd"));
}

// Each step multiplies the hash by 65599 and adds the next byte, modulo 2^32. Empty input
// therefore returns the seed unchanged.
TEST(CrashFormatTest, HashFoldsBytesAsUnsigned)
{
    struct Case {
        std::uint32_t seed;
        std::string text;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, "abc", 807794786u},  // ((97 * 65599 + 98) * 65599 + 99) mod 2^32
        {0, "", 0u},
        {12345u, "", 12345u},
        {0, "\xff", 255u},  // a byte above 127 is not sign-extended
        {1, "a", 65599u + 97u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, CrashFormat::crashHash(c.seed, c.text.data(), c.text.size())) << c.text;
    }
    // Folding in pieces is folding the whole.
    const std::uint32_t first = CrashFormat::crashHash(0, "ab", 2);
    // The result for one piece is the seed for the next: "ab" gives 97 * 65599 + 98 = 6363201, and
    // folding in "c" gives the hash of "abc".
    EXPECT_EQ(807794786u, CrashFormat::crashHash(first, "c", 1));
}

// A code has a meaning only together with its signal, so both are passed. Unknown values give "?"
// and not null, which lets callers print the result directly. SIGABRT and several others have a
// name but no named codes.
TEST(CrashFormatTest, NamesSignalsAndTheirCodes)
{
    struct Case {
        int signal;
        int code;
        const char* signalName;
        const char* codeName;
    };
    const Case cases[] = {
        {SIGILL, ILL_ILLOPC, "SIGILL", "ILL_ILLOPC"},   {SIGILL, ILL_ILLOPN, "SIGILL", "ILL_ILLOPN"},
        {SIGILL, ILL_BADSTK, "SIGILL", "ILL_BADSTK"},   {SIGILL, 9, "SIGILL", "?"},
        {SIGBUS, BUS_ADRALN, "SIGBUS", "BUS_ADRALN"},   {SIGBUS, BUS_OBJERR, "SIGBUS", "BUS_OBJERR"},
        {SIGBUS, 4, "SIGBUS", "?"},                     {SIGFPE, FPE_INTDIV, "SIGFPE", "FPE_INTDIV"},
        {SIGFPE, FPE_FLTSUB, "SIGFPE", "FPE_FLTSUB"},   {SIGSEGV, SEGV_MAPERR, "SIGSEGV", "SEGV_MAPERR"},
        {SIGSEGV, SEGV_ACCERR, "SIGSEGV", "SEGV_ACCERR"}, {SIGSEGV, 3, "SIGSEGV", "?"},
        {SIGSEGV, 0, "SIGSEGV", "?"},                   {SIGSEGV, SI_TKILL, "SIGSEGV", "?"},
        {SIGABRT, 1, "SIGABRT", "?"},                   {SIGPIPE, 1, "SIGPIPE", "?"},
        {SIGSTKFLT, 1, "SIGSTKFLT", "?"},               {SIGSTOP, 1, "SIGSTOP", "?"},
        {SIGTERM, 1, "?", "?"},                         {0, 0, "?", "?"},
        {-1, 1, "?", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.signalName, CrashFormat::signalName(c.signal)) << c.signal;
        EXPECT_STREQ(c.codeName, CrashFormat::signalCodeName(c.signal, c.code)) << c.signal << " " << c.code;
    }
}

TEST(CrashFormatTest, FrameLineHasThreeForms)
{
    // The offset is written only when it is not zero, and the brackets only when there is a
    // symbol. The address is padded to 8 digits but never cut, and a null library becomes
    // <unknown>.
    EXPECT_EQ("#00  pc 00001234  libgame.so (crash_segv_null+4)", frameLine(0, 0x1234, "libgame.so", "crash_segv_null", 4));
    EXPECT_EQ("#03  pc 00001230  libgame.so (crash_segv_null)", frameLine(3, 0x1230, "libgame.so", "crash_segv_null", 0));
    EXPECT_EQ("#09  pc 0002a000  libc.so.6", frameLine(9, 0x2a000, "libc.so.6", nullptr, 0));
    EXPECT_EQ("#01  pc 7f0012345678  <unknown>", frameLine(1, 0x7f0012345678ull, nullptr, nullptr, 0));
}

TEST(CrashFormatTest, FrameLineCutsLongNames)
{
    // Both names are longer than the whole line may be, so each must be cut for the other to
    // remain visible.
    const std::string library(1000, 'l');
    const std::string symbol(1000, 's');
    const std::string line = frameLine(0, 0x10, library.c_str(), symbol.c_str(), 2);
    // (800 - 80) / 2 bytes of each name survive.
    const std::string cutLibrary(360, 'l');
    const std::string cutSymbol(360, 's');
    EXPECT_EQ("#00  pc 00000010  " + cutLibrary + " (" + cutSymbol + "+2)", line);
    // The line comes to 743 characters; staying strictly below the capacity leaves room for the
    // terminator.
    EXPECT_LT(line.size(), CrashFormat::kFrameLineCapacity);
}

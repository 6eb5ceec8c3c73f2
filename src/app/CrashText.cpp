/*
 * Builds text in a caller's buffer. The string, character and number appenders all end in the
 * counted append, which alone checks the room and writes the terminator, so a text that is too
 * long is cut there.
 */
#include "app/CrashText.h"

#include <cstring>

CrashText::CrashText(char* storage, std::size_t capacity)
    : storage(storage), capacity(capacity)
{
    if (capacity > 0) {
        storage[0] = '\0';
    }
}

void CrashText::truncate(std::size_t newLength)
{
    if (capacity == 0) {
        return;
    }
    if (newLength < used) {
        used = newLength;
    }
    storage[used] = '\0';
}

CrashText& CrashText::append(const char* text)
{
    return text ? append(text, std::strlen(text)) : *this;
}

CrashText& CrashText::append(const char* text, std::size_t count)
{
    if (capacity == 0 || !text) {
        return *this;
    }
    // With a non-zero capacity, used stays at or below capacity - 1, so this cannot wrap. Capacity
    // 8 with 5 bytes used leaves room for 2: appending "abcd" stores "ab".
    const std::size_t room = capacity - 1 - used;
    const std::size_t copied = count < room ? count : room;
    std::memcpy(storage + used, text, copied);
    used += copied;
    storage[used] = '\0';
    return *this;
}

CrashText& CrashText::append(char c)
{
    return append(&c, 1);
}

CrashText& CrashText::appendUnsigned(std::uint64_t value)
{
    // The largest 64-bit value has 20 decimal digits. They come out lowest first and are appended
    // in reverse; the do loop gives zero its one digit.
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        append(digits[--count]);
    }
    return *this;
}

CrashText& CrashText::appendSigned(std::int64_t value)
{
    if (value < 0) {
        append('-');
        // Negating in unsigned arithmetic keeps the most negative value exact.
        return appendUnsigned(0 - static_cast<std::uint64_t>(value));
    }
    return appendUnsigned(static_cast<std::uint64_t>(value));
}

CrashText& CrashText::appendHex(std::uint64_t value, int minDigits)
{
    static const char kHexDigits[] = "0123456789abcdef";
    char digits[16];
    int count = 0;
    do {
        digits[count++] = kHexDigits[value & 0xf];
        value >>= 4;
    } while (value != 0);
    // Padding goes in front of the digits and never shortens them: 0x1f with minDigits 4 gives
    // "001f", with minDigits 1 "1f".
    for (int pad = count; pad < minDigits; ++pad) {
        append('0');
    }
    while (count > 0) {
        append(digits[--count]);
    }
    return *this;
}

CrashText& CrashText::appendPointer(std::uintptr_t value)
{
    return append("0x", 2).appendHex(value, 1);
}

bool CrashText::contains(const char* needle) const
{
    const std::size_t needleLength = std::strlen(needle);
    if (needleLength > used) {
        return false;
    }
    for (std::size_t at = 0; at + needleLength <= used; ++at) {
        if (std::memcmp(storage + at, needle, needleLength) == 0) {
            return true;
        }
    }
    return false;
}

// app/CrashText.h
#pragma once

// A text assembled in storage its owner provides, for use inside a signal handler: appending
// never allocates, never calls the C library's formatting, and stops quietly at the capacity
// (the text always stays terminated). Numbers are formatted by hand.

#include <cstddef>
#include <cstdint>

class CrashText {
public:
    // `capacity` counts the terminating zero, so the text holds at most capacity - 1 bytes.
    CrashText(char* storage, std::size_t capacity);

    void clear() { truncate(0); }
    void truncate(std::size_t newLength);

    CrashText& append(const char* text);
    CrashText& append(const char* text, std::size_t count);
    CrashText& append(char c);
    CrashText& appendUnsigned(std::uint64_t value);
    CrashText& appendSigned(std::int64_t value);
    // Lower-case hexadecimal, padded with zeros to at least `minDigits` digits.
    CrashText& appendHex(std::uint64_t value, int minDigits);
    // Lower-case hexadecimal with a "0x" prefix and no padding, as "%p" prints an address.
    CrashText& appendPointer(std::uintptr_t value);

    bool contains(const char* needle) const;

    const char* text() const { return storage; }
    std::size_t length() const { return used; }

private:
    char* storage;
    std::size_t capacity;
    std::size_t used = 0;
};

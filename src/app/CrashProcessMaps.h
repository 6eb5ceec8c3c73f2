// app/CrashProcessMaps.h
#pragma once

// Reads the memory map of a process ("/proc/<pid>/maps") as a stream of lines from a file
// descriptor, with a fixed buffer and no allocation, so that a signal handler can find the
// library a program counter lies in and the counter relative to that library's load address.

#include <cstddef>
#include <cstdint>

class CrashProcessMaps {
public:
    struct Line {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        std::uintptr_t offset = 0;
        const char* path = nullptr;  // not terminated; empty for anonymous memory
        std::size_t pathLength = 0;
    };

    static constexpr std::size_t kPathCapacity = 512;

    // Where one program counter lies: the mapped file (cut to kPathCapacity - 1 bytes, empty
    // when the counter lies in no named mapping) and the counter relative to the file's load
    // address (the counter itself when the file is unknown).
    struct Location {
        std::uintptr_t relativePc = 0;
        char path[kPathCapacity] = {};
        bool found = false;
    };

    // Parses one line without its newline; false when it is not a maps line.
    static bool parseLine(const char* text, std::size_t length, Line& line);

    // Calls `visit` for every line read from `fd` until it returns false or the text ends.
    // Lines longer than the internal buffer are skipped.
    static void forEachLine(int fd, bool (*visit)(const Line& line, void* context), void* context);

    // Fills one location per program counter from the maps text read from `fd`.
    static void locate(int fd, const std::uintptr_t* pcs, int count, Location* locations);
};

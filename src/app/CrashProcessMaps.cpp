/*
 * Streams the text of a maps file through a fixed stack buffer and matches program counters
 * against the mappings. forEachLine cuts the text into lines, parseLine splits each into fields,
 * and locateInLine, given as the visitor by locate, fills the results while it tracks the load
 * address of the current file. A parsed path points into the buffer, so a visitor must copy what
 * it wants to keep.
 */
#include "app/CrashProcessMaps.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Leaves `at` on the first character that is no hex digit: "7f10-" gives 0x7f10 and stops at the
// '-'. No digits, or more than a pointer can hold (16 on a 64-bit system), is a failure.
bool parseHex(const char*& at, const char* end, std::uintptr_t& value)
{
    const char* begin = at;
    value = 0;
    while (at < end) {
        const char c = *at;
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            break;
        }
        value = (value << 4) | static_cast<std::uintptr_t>(digit);
        ++at;
    }
    return at > begin && at - begin <= static_cast<long>(2 * sizeof(std::uintptr_t));
}

bool skipField(const char*& at, const char* end)
{
    const char* begin = at;
    while (at < end && *at != ' ') {
        ++at;
    }
    return at > begin;
}

bool skipSpaces(const char*& at, const char* end)
{
    const char* begin = at;
    while (at < end && *at == ' ') {
        ++at;
    }
    return at > begin;
}

// An empty path matches nothing, so anonymous mappings are never taken for one file.
bool samePath(const CrashProcessMaps::Line& line, const char* path, std::size_t pathLength)
{
    return line.pathLength == pathLength && pathLength > 0 &&
           std::memcmp(line.path, path, pathLength) == 0;
}

struct LocateWalk {
    const std::uintptr_t* pcs;
    int count;
    CrashProcessMaps::Location* locations;
    // The lowest mapping of the file seen last: its load address.
    char basePath[CrashProcessMaps::kPathCapacity];
    // basePath is compared by this length, as the copy into it adds no terminating zero.
    std::size_t basePathLength;
    std::uintptr_t base;
};

bool locateInLine(const CrashProcessMaps::Line& line, void* context)
{
    LocateWalk& walk = *static_cast<LocateWalk*>(context);
    const std::size_t keptLength = line.pathLength < CrashProcessMaps::kPathCapacity - 1
                                       ? line.pathLength
                                       : CrashProcessMaps::kPathCapacity - 1;
    if (line.offset == 0 || !samePath(line, walk.basePath, walk.basePathLength)) {
        // A file's segments are mapped in ascending order; the one at file offset 0 holds its
        // load address, which is what the symbol tables and addr2line count from.
        std::memcpy(walk.basePath, line.path, keptLength);
        walk.basePathLength = keptLength;
        // Subtracting the offset also works when the first mapping seen is not at offset 0: start
        // 0x7000 with offset 0x1000 gives base 0x6000, so a counter of 0x7234 becomes 0x1234.
        walk.base = line.start - line.offset;
    }
    for (int i = 0; i < walk.count; ++i) {
        CrashProcessMaps::Location& location = walk.locations[i];
        const std::uintptr_t pc = walk.pcs[i];
        // The end address is exclusive, and the first mapping that holds a counter settles it.
        if (location.found || pc < line.start || pc >= line.end) {
            continue;
        }
        location.found = true;
        // Anonymous memory has no load address to count from, so the counter stays absolute and
        // the path stays empty, as locate set it.
        if (line.pathLength == 0) {
            location.relativePc = pc;
            continue;
        }
        std::memcpy(location.path, line.path, keptLength);
        location.path[keptLength] = '\0';
        location.relativePc = pc - walk.base;
    }
    return true;
}

} // namespace

bool CrashProcessMaps::parseLine(const char* text, std::size_t length, Line& line)
{
    const char* at = text;
    const char* end = text + length;
    line = Line();
    // The check for the end comes before the '-' is read, because the text has no terminator to
    // stop at.
    if (!parseHex(at, end, line.start) || at == end || *at++ != '-' || !parseHex(at, end, line.end) ||
        line.end < line.start) {
        return false;
    }
    // Permissions, then the offset, then device and inode.
    if (!skipSpaces(at, end) || !skipField(at, end) || !skipSpaces(at, end) ||
        !parseHex(at, end, line.offset) || !skipSpaces(at, end) || !skipField(at, end) ||
        !skipSpaces(at, end) || !skipField(at, end)) {
        return false;
    }
    // The result is ignored because a line for anonymous memory may end right after the inode.
    // Whatever follows the spaces is the path, including any spaces within it.
    skipSpaces(at, end);
    line.path = at;
    line.pathLength = static_cast<std::size_t>(end - at);
    return true;
}

void CrashProcessMaps::forEachLine(int fd, bool (*visit)(const Line& line, void* context), void* context)
{
    char buffer[4096 + 512];
    std::size_t filled = 0;
    bool skipping = false;  // inside a line too long for the buffer
    bool ended = false;
    while (!ended) {
        ssize_t got = ::read(fd, buffer + filled, sizeof buffer - filled);
        // A read interrupted by a signal is tried again; any other error, such as a descriptor of
        // -1, ends the walk like the end of the text.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ended = true;
            // The last line may lack its newline.
            if (filled > 0 && filled < sizeof buffer) {
                buffer[filled++] = '\n';
            }
        } else {
            filled += static_cast<std::size_t>(got);
        }
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < filled; ++i) {
            if (buffer[i] != '\n') {
                continue;
            }
            Line line;
            // Lines that do not parse are dropped and the walk goes on. While skipping, this
            // newline ends the overlong line, and its tail must not be parsed as a line.
            if (!skipping && parseLine(buffer + lineStart, i - lineStart, line) && !visit(line, context)) {
                return;
            }
            skipping = false;
            lineStart = i + 1;
        }
        // A full buffer without a newline is thrown away. Otherwise the next read would ask for 0
        // bytes, get 0 and be taken for the end of the text.
        if (lineStart == 0 && filled == sizeof buffer) {
            skipping = true;
            filled = 0;
            continue;
        }
        // Moves the unfinished line to the front for the next read to complete: with 100 bytes
        // filled and the last newline at 79, 20 bytes are kept. The ranges may overlap, hence
        // memmove.
        std::memmove(buffer, buffer + lineStart, filled - lineStart);
        filled -= lineStart;
    }
}

void CrashProcessMaps::locate(int fd, const std::uintptr_t* pcs, int count, Location* locations)
{
    // These values are also the answer for a counter that no line covers. Both arrays must hold
    // `count` entries.
    for (int i = 0; i < count; ++i) {
        locations[i].found = false;
        locations[i].path[0] = '\0';
        locations[i].relativePc = pcs[i];
    }
    LocateWalk walk;
    walk.pcs = pcs;
    walk.count = count;
    walk.locations = locations;
    walk.basePath[0] = '\0';
    walk.basePathLength = 0;
    walk.base = 0;
    forEachLine(fd, &locateInLine, &walk);
}

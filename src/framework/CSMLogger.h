// framework/CSMLogger.h
#pragma once

// The leveled log of the core. Each line goes to the platform log under the tag "CSMLOG" (kTag,
// the one tag of the core's own lines; the crash reporter keeps a tag of its own),
// prefixed "CSMLog-<level>[<file name>(<line>)]: ". A source path may carry a minimum level;
// lines below it are dropped. Texts longer than the working buffers are cut, never overrun.
// For the engine's thread only: the working buffers are shared.

#include <cstdarg>
#include <map>
#include <string>

// How much a line matters; the number is what the line's prefix shows.
enum CSMLogLevel : int {
    CSMLOG_DEBUG = 0,   // detail for whoever follows a computation step by step
    CSMLOG_INFO = 1,    // something optional is missing, or a debug tool's output
    CSMLOG_WARNING = 2, // input that was ignored
    CSMLOG_ERROR = 3,   // something that should have worked did not
};

class CSMLogger {
public:
    static CSMLogger& shared();

    void print(const char* file, int level, int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    void vprint(const char* file, int level, int line, const char* format, va_list arguments);

    // The minimum level of lines from `file` (the full path as the caller passes it).
    void setMinimumLevel(const std::string& file, int level);
    void clearMinimumLevels();

    static constexpr const char* kTag = "CSMLOG";
    static constexpr std::size_t kPrefixBytes = 2048;
    static constexpr std::size_t kMessageBytes = 16384;

private:
    CSMLogger() = default;

    std::map<std::string, int> minimumLevels;
    char prefix[kPrefixBytes] = {};
    char message[kMessageBytes] = {};
};

#define CSMLOG(level, ...) CSMLogger::shared().print(__FILE__, (level), __LINE__, __VA_ARGS__)

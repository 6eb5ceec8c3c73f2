// support/LogCapture.h
#pragma once

// Collects every platform log entry while it lives, so a test can read what the core logged.

#include "platform/android/Log.h"

#include <string>
#include <vector>

struct LogEntry {
    platform::LogPriority priority;
    std::string tag;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return captured; }
    // How many entries under `tag` contain `fragment`.
    std::size_t count(const std::string& tag, const std::string& fragment) const;
    void clear() { captured.clear(); }

private:
    std::vector<LogEntry> captured;
};

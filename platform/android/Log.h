// platform/android/Log.h
#pragma once

// The Android log as this core sees it: one entry per call, a priority, a tag and a text.
// Entries go to standard error unless a sink is installed; tests install one to read them.

#include <functional>
#include <string>

namespace platform {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

using LogSink = std::function<void(LogPriority priority, const std::string& tag, const std::string& text)>;

// Writes `text` as data (never as a format) under `tag`.
void logWrite(LogPriority priority, const char* tag, const char* text);

// The letter that marks an entry's priority on standard error ('D' for Debug); async-signal-safe.
char logPriorityLetter(LogPriority priority);

// Replaces the destination of every entry; an empty sink restores standard error.
void setLogSink(LogSink sink);

} // namespace platform

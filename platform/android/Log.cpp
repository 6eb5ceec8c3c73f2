/*
 * Hands each entry to one process-wide sink, or to standard error while that sink is empty.
 */
#include "platform/android/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

// Built on first call, so static initialisers in other files can already log.
LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

} // namespace

char logPriorityLetter(LogPriority priority)
{
    switch (priority) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
    case LogPriority::Fatal: return 'F';
    }
    // Reached only by a value cast from outside the enumerators, such as 9.
    return '?';
}

void logWrite(LogPriority priority, const char* tag, const char* text)
{
    // A std::string cannot be built from null, so the sink gets empty strings instead.
    const char* safeTag = tag ? tag : "";
    const char* safeText = text ? text : "";
    if (const LogSink& sink = currentSink()) {
        sink(priority, safeTag, safeText);
        return;
    }
    std::fprintf(stderr, "%c/%s: %s\n", logPriorityLetter(priority), safeTag, safeText);
}

void setLogSink(LogSink sink)
{
    currentSink() = std::move(sink);
}

} // namespace platform

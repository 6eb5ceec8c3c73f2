// platform/android/AsyncSafeLog.h
#pragma once

// The Android log for code that runs inside a signal handler: one entry per call, written
// without allocating, locking or formatting. On the desktop the entry goes to standard error
// as "P/tag: text"; a sink installed with setLogSink does not see these entries, because
// calling it could allocate.

#include "platform/android/Log.h"

#include <cstddef>

namespace platform {

void logWriteAsyncSafe(LogPriority priority, const char* tag, const char* text, std::size_t length);

} // namespace platform

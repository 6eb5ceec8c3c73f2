/*
 * Sends an entry to the Android log, or on other platforms to standard error as consecutive raw
 * writes, restoring errno afterwards.
 */
#include "platform/android/AsyncSafeLog.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace platform {

namespace {

// write may take only part of the bytes: if 4 of 10 go out, the loop resumes at data + 4 with 6
// left. EINTR retries; another error drops the rest.
[[maybe_unused]] void writeFully(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

} // namespace

void logWriteAsyncSafe(LogPriority priority, const char* tag, const char* text, std::size_t length)
{
    const char* safeTag = tag ? tag : "";
    const char* safeText = text ? text : "";
#if defined(__ANDROID__)
    (void)length;
    // length is unused here, so text must end with a NUL.
    __android_log_write(static_cast<int>(priority), safeTag, safeText);
#else
    // The errno of the interrupted code must survive the handler.
    const int savedErrno = errno;
    const char prefix[2] = {logPriorityLetter(priority), '/'};
    writeFully(STDERR_FILENO, prefix, sizeof prefix);
    writeFully(STDERR_FILENO, safeTag, std::strlen(safeTag));
    writeFully(STDERR_FILENO, ": ", 2);
    // Null text counts as zero bytes, or length would run past the empty literal.
    writeFully(STDERR_FILENO, safeText, text ? length : 0);
    writeFully(STDERR_FILENO, "\n", 1);
    errno = savedErrno;
#endif
}

} // namespace platform

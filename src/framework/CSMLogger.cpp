/*
 * Formats log lines and passes them to the platform log. `print` only wraps its arguments for
 * `vprint`, which looks up the file's minimum level first, so a dropped line costs no formatting,
 * and then builds prefix and message in the logger's two member buffers.
 */
#include "framework/CSMLogger.h"

#include "platform/android/Log.h"

#include <cstdio>
#include <string>

namespace {

// The last non-empty piece of a slash-separated path; the whole path when it has none.
std::string fileNameOf(const std::string& path)
{
    // Trailing slashes are skipped first: for "a/b/" `end` is 2 and `start` becomes 2, giving "b".
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) {
        return path;
    }
    std::size_t start = path.find_last_of('/', end);
    start = (start == std::string::npos) ? 0 : start + 1;
    return path.substr(start, end - start + 1);
}

} // namespace

CSMLogger& CSMLogger::shared()
{
    static CSMLogger logger;
    return logger;
}

void CSMLogger::print(const char* file, int level, int line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vprint(file, level, line, format, arguments);
    va_end(arguments);
}

void CSMLogger::vprint(const char* file, int level, int line, const char* format, va_list arguments)
{
    const std::string path = file ? file : "";
    // The lookup needs the exact path given to `setMinimumLevel`; other files have minimum 0,
    // which lets CSMLOG_DEBUG through.
    auto it = minimumLevels.find(path);
    const int minimum = (it == minimumLevels.end()) ? 0 : it->second;
    if (level < minimum) {
        return;
    }

    std::snprintf(prefix, sizeof prefix, "CSMLog-%i[%s(%d)]: ", level, fileNameOf(path).c_str(), line);
    std::vsnprintf(message, sizeof message, format ? format : "", arguments);

    std::string entry(prefix);
    entry += message;
    // The platform priority is the same for each line; the level shows only in the prefix.
    platform::logWrite(platform::LogPriority::Debug, kTag, entry.c_str());
}

void CSMLogger::setMinimumLevel(const std::string& file, int level)
{
    minimumLevels[file] = level;
}

void CSMLogger::clearMinimumLevels()
{
    minimumLevels.clear();
}

/*
 * Routes the platform log through a sink that appends to this object's list. The destructor resets
 * the sink, because its lambda holds a bare `this`.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture()
{
    platform::setLogSink([this](platform::LogPriority priority, const std::string& tag, const std::string& text) {
        captured.push_back({priority, tag, text});
    });
}

LogCapture::~LogCapture()
{
    platform::setLogSink(nullptr);
}

std::size_t LogCapture::count(const std::string& tag, const std::string& fragment) const
{
    std::size_t n = 0;
    for (const auto& entry : captured) {
        if (entry.tag == tag && entry.text.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

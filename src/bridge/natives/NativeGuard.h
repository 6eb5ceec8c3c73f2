// bridge/natives/NativeGuard.h
#pragma once

// The boundary every native keeps: no C++ exception may cross into the virtual machine. What a
// native's body lets escape is written to the log with the native's name and dropped.

#include "framework/CSMLogger.h"

#include "platform/android/Log.h"

#include <string>

template <typename Body>
void guarded(const char* native, Body body)
{
    try {
        body();
    } catch (...) {
        const std::string line = std::string("uncaught exception in native ") + native;
        platform::logWrite(platform::LogPriority::Error, CSMLogger::kTag, line.c_str());
    }
}

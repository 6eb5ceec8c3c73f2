// app/CrashReporter.h
#pragma once

// Leaves a report of a native crash: on a fatal signal the handler writes the build
// fingerprint, the process and thread, the signal with its code and fault address and the
// symbolised backtrace (at most ten frames) of the crashed thread to the log (tag
// "QuillNative") and to "crash.report" in the directory set up, followed by a hash that
// identifies the crash by its frames in "libgame.so". Then the signal goes on to whatever
// handled it before.
//
// Everything the handler needs is prepared by `setup`; the handler itself only opens, reads,
// writes and closes files, asks for the process and thread ids and passes the signal on, so a
// crash inside the allocator or on a broken heap still leaves its report and ends the process.
// One report per process: when threads crash together, the first writes it; the others wait
// until it is written and then pass their own signals on.

#include <string>

class CrashReporter {
public:
    // Installs the handlers (only the first call in a process has any effect). The report
    // file is "<directory>/crash.report"; an empty directory, or one that makes the path too
    // long, leaves the report in the log only.
    static void setup(const std::string& directory);

    // Gives the calling thread an alternate signal stack when it has none, so that a stack
    // overflow on that thread still leaves a report. `setup` does this for its own thread.
    static void prepareThread();
};

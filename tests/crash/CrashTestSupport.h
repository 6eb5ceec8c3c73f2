// tests/crash/CrashTestSupport.h
#pragma once

// What the crash tests share: a child process run in a fresh directory of its own, and a crash
// report taken apart, with its lines checked in their order as they are read.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <vector>

extern const char* const kCrashReportHeader;

// A directory under /tmp, removed with everything in it at the end.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    std::string path;
};

std::string readFile(const std::string& path);
std::size_t occurrences(const std::string& text, const std::string& needle);

struct Child {
    TempDirectory directory;  // where the child is told to leave its report
    pid_t pid = 0;
    int status = 0;
    std::string output;  // the child's standard output
    std::string log;     // the child's standard error

    std::string reportPath() const { return directory.path + "/crash.report"; }
    bool hasReport() const;
    std::string report() const { return readFile(reportPath()); }
    bool killedBy(int signal) const { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }
};

// Runs `arguments` (the program first) with `extraEnvironment` added, and waits for it to end.
void runChild(Child& child, const std::vector<std::string>& arguments,
              const std::vector<std::string>& extraEnvironment = {});

struct CrashFrame {
    int index = 0;
    unsigned long long pc = 0;
    std::string library;
    std::string symbol;
    std::string text;  // the line as hashed, without its indentation
};

struct CrashReport {
    std::string processLine;
    std::string signalLine;
    std::vector<CrashFrame> frames;
    unsigned long long hash = 0;
};

// The hash of the frame lines that lie in libgame.so, computed the way the report states it.
std::uint32_t recomputeCrashHash(const std::vector<CrashFrame>& frames);

// Takes a report apart, failing the current test where a line is out of place: the set-up
// lines, the frame count, the separator, the fingerprint, the process line of `pid`, the signal
// line, the backtrace and the hash trailer (which must equal the recomputed hash).
CrashReport parseCrashReport(const std::string& text, pid_t pid);

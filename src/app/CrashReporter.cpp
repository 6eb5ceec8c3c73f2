#include "app/CrashReporter.h"

#include "app/CrashFormat.h"
#include "app/CrashProcessMaps.h"
#include "app/CrashSymbolTable.h"
#include "app/CrashText.h"
#include "app/CrashUnwinder.h"

#include "platform/android/AsyncSafeLog.h"
#include "platform/android/Log.h"
#include "platform/android/SystemProperties.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kLogTag = "QuillNative";
const char* const kReportFileName = "crash.report";
const char* const kGameLibrary = "libgame.so";

// SIGPIPE is left alone: a write to a closed pipe or socket is an error the caller sees, not
// a crash, and the process's own choice for it (usually to ignore it) must stay in force.
const int kCrashSignals[] = {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSTKFLT};

constexpr int kMaxFrames = 10;
constexpr std::size_t kDumpCapacity = 32 * 1024;
constexpr std::size_t kNameCapacity = 1024;
constexpr std::size_t kAlternateStackSize = 64 * 1024;

enum ReportState { kIdle, kReporting, kDone };

// Everything below is prepared at set-up; the handler only fills the buffers.
char crashDumpStorage[kDumpCapacity];
CrashText crashDump(crashDumpStorage, sizeof crashDumpStorage);
std::size_t crashDumpHeaderLength = 0;
std::string crashDirectory;
char reportPath[PATH_MAX];
bool hasReportPath = false;
struct sigaction previousActions[NSIG];
char fingerprint[256];
char gameLibraryPath[CrashProcessMaps::kPathCapacity];
CrashSymbolTable gameSymbols;
bool installed = false;

char lineStorage[CrashFormat::kFrameLineCapacity];
char logStorage[kDumpCapacity + 64];
char nameStorage[kNameCapacity];
char pathStorage[64];
std::uintptr_t framePcs[kMaxFrames];
CrashProcessMaps::Location frameLocations[kMaxFrames];

std::atomic<int> reportState{kIdle};
std::atomic<pid_t> reportOwner{0};

void logText(platform::LogPriority priority, const CrashText& text)
{
    platform::logWriteAsyncSafe(priority, kLogTag, text.text(), text.length());
}

void logLiteral(platform::LogPriority priority, const char* text)
{
    platform::logWriteAsyncSafe(priority, kLogTag, text, std::strlen(text));
}

// Logs the line under construction and adds it to the dump.
void logAndDump(platform::LogPriority priority, const CrashText& line)
{
    logText(priority, line);
    crashDump.append(line.text(), line.length()).append('\n');
}

bool writeFully(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads the start of a small /proc file into `into`, stopping at a zero byte or a newline;
// false when the file cannot be read.
bool readProcText(const CrashText& path, CrashText& into)
{
    into.clear();
    const int fd = ::open(path.text(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char chunk[256];
    bool ended = false;
    bool readSomething = false;
    while (!ended) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        readSomething = true;
        for (ssize_t i = 0; i < got; ++i) {
            if (chunk[i] == '\0' || chunk[i] == '\n') {
                into.append(chunk, static_cast<std::size_t>(i));
                ended = true;
                break;
            }
        }
        if (!ended) {
            into.append(chunk, static_cast<std::size_t>(got));
        }
        ended = ended || into.length() + 1 >= kNameCapacity;
    }
    ::close(fd);
    return readSomething;
}

const char* baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void dumpProcessLine(CrashText& line)
{
    const pid_t pid = ::getpid();
    const pid_t tid = ::gettid();
    CrashText path(pathStorage, sizeof pathStorage);
    CrashText name(nameStorage, sizeof nameStorage);
    line.clear();
    line.append("pid: ").appendSigned(pid).append(", tid: ").appendSigned(tid).append(", name: ");
    path.append("/proc/").appendSigned(tid).append("/comm");
    line.append(readProcText(path, name) ? name.text() : "UNKNOWN");
    line.append("  >>> ");
    path.clear();
    path.append("/proc/").appendSigned(pid).append("/cmdline");
    line.append(readProcText(path, name) ? name.text() : "UNKNOWN");
    line.append(" <<<");
    logAndDump(platform::LogPriority::Error, line);
}

void dumpSignalLine(CrashText& line, int signal, const siginfo_t* info)
{
    const bool hasFaultAddress = signal == SIGILL || signal == SIGBUS || signal == SIGFPE || signal == SIGSEGV;
    const std::uintptr_t faultAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
    line.clear();
    line.append("signal ").appendSigned(signal).append(" (").append(CrashFormat::signalName(signal));
    line.append("), code ").appendSigned(info->si_code).append(" (");
    line.append(CrashFormat::signalCodeName(signal, info->si_code)).append("), fault addr ");
    const std::size_t addressAt = line.length();
    if (!hasFaultAddress) {
        line.append("--------");
        crashDump.append(line.text(), line.length()).append('\n');
        return;
    }
    line.appendHex(faultAddress, 8);
    logText(platform::LogPriority::Error, line);
    line.truncate(addressAt);
    line.appendPointer(faultAddress);
    crashDump.append(line.text(), line.length()).append('\n');
}

std::uint32_t dumpBacktrace(CrashText& line, int frameCount)
{
    // Without the maps (an unreadable /proc) every frame reads as an unknown library.
    const int mapsFd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    CrashProcessMaps::locate(mapsFd, framePcs, frameCount, frameLocations);
    if (mapsFd >= 0) {
        ::close(mapsFd);
    }
    logLiteral(platform::LogPriority::Error, "backtrace:");
    crashDump.append("BACKTRACE:\n");
    std::uint32_t hash = 0;
    for (int i = 0; i < frameCount; ++i) {
        const CrashProcessMaps::Location& location = frameLocations[i];
        const char* symbol = nullptr;
        std::uintptr_t symbolStart = 0;
        if (location.path[0] != '\0' && std::strcmp(location.path, gameLibraryPath) == 0) {
            // A return address can lie just past the end of the call's function (a call that
            // never returns ends it), so later frames look up the byte before.
            const std::uintptr_t probe = i == 0 ? location.relativePc : location.relativePc - 1;
            if (!gameSymbols.lookup(probe, symbol, symbolStart)) {
                symbol = nullptr;
            }
        }
        CrashFormat::formatFrame(line, i, location.relativePc,
                                 location.path[0] != '\0' ? baseName(location.path) : nullptr, symbol,
                                 symbol ? location.relativePc - symbolStart : 0);
        if (line.contains(kGameLibrary)) {
            hash = CrashFormat::crashHash(hash, line.text(), line.length());
        }
        CrashText logLine(logStorage, sizeof logStorage);
        logLine.append("    ").append(line.text(), line.length());
        logText(platform::LogPriority::Error, logLine);
        crashDump.append("    ").append(line.text(), line.length()).append('\n');
    }
    return hash;
}

std::uint32_t printSignalStack(int signal, const siginfo_t* info, const void* context)
{
    CrashText line(lineStorage, sizeof lineStorage);
    const int frameCount = CrashUnwinder::unwind(context, framePcs, kMaxFrames);
    line.append("unwind_backtrace_signal_arch returned ").appendSigned(frameCount);
    logAndDump(platform::LogPriority::Debug, line);

    line.clear();
    line.append("*** *** *** *** *** *** *** *** *** *** *** *** *** *** *** ***");
    logAndDump(platform::LogPriority::Error, line);

    line.clear();
    line.append("Build fingerprint: '").append(fingerprint).append('\'');
    logAndDump(platform::LogPriority::Error, line);

    dumpProcessLine(line);
    if (info) {
        dumpSignalLine(line, signal, info);
    }
    return dumpBacktrace(line, frameCount);
}

void writeReportFile()
{
    if (!hasReportPath) {
        logLiteral(platform::LogPriority::Error, "No crash report path; the report is in the log only.");
        return;
    }
    CrashText line(logStorage, sizeof logStorage);
    line.append("filePath is ").append(reportPath);
    logText(platform::LogPriority::Info, line);
    // Never through a link someone planted, and readable by this application alone.
    const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        logLiteral(platform::LogPriority::Error, "crashfile could not be created.");
        return;
    }
    const bool written = writeFully(fd, crashDump.text(), crashDump.length());
    ::close(fd);
    logLiteral(written ? platform::LogPriority::Info : platform::LogPriority::Error,
               written ? "crashfile written." : "crashfile could not be written.");
}

void handleCrash(std::uint32_t hash)
{
    logLiteral(platform::LogPriority::Info, "In HandleCrash.");
    CrashText line(lineStorage, sizeof lineStorage);
    line.append("CrashHash is ").appendUnsigned(hash).append('.');
    logText(platform::LogPriority::Info, line);
    crashDump.append(" | ").appendUnsigned(hash);
    CrashText dumpLog(logStorage, sizeof logStorage);
    dumpLog.append("CrashDump is ").append(crashDump.text(), crashDump.length());
    logText(platform::LogPriority::Info, dumpLog);
    writeReportFile();
}

// Passes the signal on in the form the previous action was installed in. The default action
// is put back and the signal raised again; it is delivered once this handler returns.
void invokePreviousAction(int signal, siginfo_t* info, void* context)
{
    const struct sigaction& previous = previousActions[signal];
    if (previous.sa_handler == SIG_DFL || previous.sa_handler == SIG_IGN) {
        ::sigaction(signal, &previous, nullptr);
        if (previous.sa_handler == SIG_DFL) {
            ::tgkill(::getpid(), ::gettid(), signal);
        }
        return;
    }
    if (previous.sa_flags & SA_RESETHAND) {
        // The kernel would have put the default back on entry to that handler. Without this a
        // handler that counts on it and returns would meet its fault again here, forever.
        struct sigaction reset{};
        reset.sa_handler = SIG_DFL;
        sigemptyset(&reset.sa_mask);
        ::sigaction(signal, &reset, nullptr);
    }
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
    } else {
        previous.sa_handler(signal);
    }
}

void waitWhileReporting()
{
    const timespec pause{0, 1000 * 1000};
    while (reportState.load() == kReporting) {
        ::nanosleep(&pause, nullptr);
    }
}

void crashSignalHandler(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    const struct sigaction& previous = previousActions[signal];
    // A signal the process ignores is no crash unless a fault raised it (a positive code).
    if (previous.sa_handler == SIG_IGN && (!info || info->si_code <= 0)) {
        ::sigaction(signal, &previous, nullptr);
        errno = savedErrno;
        return;
    }
    const pid_t tid = ::gettid();
    int expected = kIdle;
    if (!reportState.compare_exchange_strong(expected, kReporting)) {
        // A fault inside this handler on its own thread cannot wait for itself.
        if (reportOwner.load() != tid) {
            waitWhileReporting();
        }
        invokePreviousAction(signal, info, context);
        errno = savedErrno;
        return;
    }
    reportOwner.store(tid);

    CrashText line(lineStorage, sizeof lineStorage);
    line.append("android_sigaction ").appendSigned(signal).append(' ');
    line.appendPointer(reinterpret_cast<std::uintptr_t>(info)).append(' ');
    line.appendPointer(reinterpret_cast<std::uintptr_t>(context));
    logText(platform::LogPriority::Error, line);

    crashDump.truncate(crashDumpHeaderLength);
    const std::uint32_t hash = printSignalStack(signal, info, context);
    logLiteral(platform::LogPriority::Info, "Returned from AndroidPrintSignalStack.");
    handleCrash(hash);
    reportState.store(kDone);

    logLiteral(platform::LogPriority::Info, "Crash - Invoking original signal handler!");
    invokePreviousAction(signal, info, context);
    logLiteral(platform::LogPriority::Info, "Crash - Original signal handler complete!");
    errno = savedErrno;
}

struct GameLibrarySearch {
    char* path;
    std::size_t capacity;
};

bool findGameLibrary(const CrashProcessMaps::Line& line, void* context)
{
    GameLibrarySearch& search = *static_cast<GameLibrarySearch*>(context);
    const std::size_t nameLength = std::strlen(kGameLibrary);
    if (line.pathLength < nameLength + 1 || line.pathLength >= search.capacity ||
        std::memcmp(line.path + line.pathLength - nameLength - 1, "/", 1) != 0 ||
        std::memcmp(line.path + line.pathLength - nameLength, kGameLibrary, nameLength) != 0) {
        return true;
    }
    std::memcpy(search.path, line.path, line.pathLength);
    search.path[line.pathLength] = '\0';
    return false;
}

void loadGameSymbols()
{
    gameLibraryPath[0] = '\0';
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    GameLibrarySearch search{gameLibraryPath, sizeof gameLibraryPath};
    CrashProcessMaps::forEachLine(fd, &findGameLibrary, &search);
    ::close(fd);
    if (gameLibraryPath[0] != '\0' && !gameSymbols.load(gameLibraryPath)) {
        platform::logWrite(platform::LogPriority::Warn, kLogTag, "The symbols of libgame.so could not be read.");
    }
}

bool buildReportPath(const std::string& directory)
{
    const std::string path = directory + "/" + kReportFileName;
    if (directory.empty() || directory.find('\0') != std::string::npos || path.size() >= sizeof reportPath) {
        return false;
    }
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

void CrashReporter::prepareThread()
{
    stack_t current;
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) {
        return;
    }
    // A guard page below the stack turns an overflow of the handler itself into a clean fault.
    const std::size_t pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* mapping = ::mmap(nullptr, kAlternateStackSize + pageSize, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return;
    }
    ::mprotect(mapping, pageSize, PROT_NONE);
    stack_t alternate{};
    alternate.ss_sp = static_cast<char*>(mapping) + pageSize;
    alternate.ss_size = kAlternateStackSize;
    // The stack belongs to the thread for the rest of the process's life.
    if (::sigaltstack(&alternate, nullptr) != 0) {
        ::munmap(mapping, kAlternateStackSize + pageSize);
    }
}

void CrashReporter::setup(const std::string& directory)
{
    platform::logWrite(platform::LogPriority::Info, kLogTag, "Setting up crash reporter.");
    if (installed) {
        platform::logWrite(platform::LogPriority::Info, kLogTag, "Crash reporter is already set up.");
        return;
    }
    installed = true;

    crashDirectory = directory;
    hasReportPath = buildReportPath(crashDirectory);
    if (!hasReportPath) {
        platform::logWrite(platform::LogPriority::Error, kLogTag,
                           "The crash report directory is empty or too long; crashes go to the log only.");
    }
    const std::string property = platform::getSystemProperty("ro.build.fingerprint");
    CrashText fingerprintText(fingerprint, sizeof fingerprint);
    fingerprintText.append(property.empty() ? "unknown" : property.c_str());
    loadGameSymbols();
    CrashUnwinder::warmUp();
    prepareThread();

    crashDump.clear();
    crashDump.append("Setup Complete... CrashDump begins below...\n");
    crashDump.append("===========================================\n");
    crashDumpHeaderLength = crashDump.length();

    // No SA_RESETHAND: it would hand a second thread that faults while the first one reports
    // straight to the default action, before any report exists. A fault of the same signal
    // inside the handler still ends the process, because the signal is blocked there.
    struct sigaction action{};
    action.sa_sigaction = &crashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kCrashSignals) {
        ::sigaction(signal, &action, &previousActions[signal]);
    }
    platform::logWrite(platform::LogPriority::Info, kLogTag, "Crash reporter setup complete.");
}

// The child process of the crash tests: `crash_helper <scenario> <directory>` sets the crash
// reporter up for <directory>, as the host does, and then crashes (or does not) the way the
// scenario says. Nothing here reports results; the test reads the report, the log on standard
// error and how the process ended.

#include "MallocWatch.h"
#include "fixture/CrashFixture.h"

#include "app/CrashReporter.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeText(const char* text)
{
    (void)!write(STDERR_FILENO, text, std::strlen(text));
}

void writeHex(unsigned long value)
{
    char digits[2 + 16 + 1] = "0x";
    int count = 0;
    char reversed[16];
    do {
        reversed[count++] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value != 0);
    for (int i = 0; i < count; ++i) {
        digits[2 + i] = reversed[count - 1 - i];
    }
    digits[2 + count] = '\0';
    writeText(digits);
}

// Previous handlers in both forms, as another library could have installed them: each leaves a
// marker and hands the signal back to the default action.
void previousInformationHandler(int signal, siginfo_t* info, void*)
{
    writeText(signal == SIGSEGV ? "prev 11 " : "prev ? ");
    writeHex(reinterpret_cast<unsigned long>(info->si_addr));
    writeText("\n");
    std::signal(signal, SIG_DFL);
}

void previousPlainHandler(int signal)
{
    writeText(signal == SIGSEGV ? "prev 11\n" : "prev ?\n");
    std::signal(signal, SIG_DFL);
}

// A handler that relies on the kernel's reset on entry and simply returns: the fault then comes
// again and meets the default action.
void previousResettingHandler(int signal, siginfo_t* info, void*)
{
    writeText(signal == SIGSEGV ? "prev-reset 11 " : "prev-reset ? ");
    writeHex(reinterpret_cast<unsigned long>(info->si_addr));
    writeText("\n");
}

void installPrevious(bool withInformation, bool resetOnEntry = false)
{
    struct sigaction action{};
    sigemptyset(&action.sa_mask);
    if (resetOnEntry) {
        action.sa_sigaction = &previousResettingHandler;
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    } else if (withInformation) {
        action.sa_sigaction = &previousInformationHandler;
        action.sa_flags = SA_SIGINFO;
    } else {
        action.sa_handler = &previousPlainHandler;
    }
    sigaction(SIGSEGV, &action, nullptr);
}

pthread_barrier_t startTogether;

void* crashTogether(void* name)
{
    pthread_setname_np(pthread_self(), static_cast<const char*>(name));
    pthread_barrier_wait(&startTogether);
    crash_segv_null();
    return nullptr;
}

void* crashNamed(void*)
{
    pthread_setname_np(pthread_self(), "crasher");
    crash_segv_null();
    return nullptr;
}

int writeToClosedPipe()
{
    int ends[2];
    if (pipe(ends) != 0) {
        return 2;
    }
    close(ends[0]);
    const ssize_t written = write(ends[1], "x", 1);
    return written < 0 ? 0 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: crash_helper <scenario> <directory>\n");
        return 64;
    }
    // A handler that deadlocks ends the process by SIGALRM instead of hanging the test.
    alarm(10);
    // Crashing is what this program is for; it leaves no core files behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    umask(0);
    const std::string scenario = argv[1];
    const std::string directory = argv[2];

    if (scenario == "previous-information" || scenario == "previous-plain") {
        installPrevious(scenario == "previous-information");
    } else if (scenario == "previous-resetting") {
        installPrevious(true, true);
    } else if (scenario == "sigpipe-ignored") {
        std::signal(SIGPIPE, SIG_IGN);
    } else if (scenario == "stkflt-ignored") {
        std::signal(SIGSTKFLT, SIG_IGN);
    }

    CrashReporter::setup(scenario == "empty-directory" ? std::string()
                         : scenario == "long-directory" ? std::string(5000, 'd')
                                                        : directory);
    if (scenario == "setup-twice") {
        CrashReporter::setup(directory + "/second");
    }

    if (scenario == "segv-null" || scenario == "previous-information" || scenario == "previous-plain" ||
        scenario == "previous-resetting" ||
        scenario == "setup-twice" || scenario == "empty-directory" || scenario == "long-directory") {
        crash_segv_null();
    } else if (scenario == "segv-ro") {
        crash_segv_ro();
    } else if (scenario == "bus") {
        crash_bus(directory.c_str());
    } else if (scenario == "fpe") {
        crash_fpe();
    } else if (scenario == "ill") {
        crash_ill();
    } else if (scenario == "abort") {
        crash_abort();
    } else if (scenario == "recurse") {
        // The main thread's stack grows up to this limit however the test was started.
        const rlimit stack{1 << 20, 1 << 20};
        setrlimit(RLIMIT_STACK, &stack);
        recurse_forever(0);
    } else if (scenario == "malloc") {
        crashInsideNextAllocation();
        void* volatile block = std::malloc(16);
        std::free(block);
    } else if (scenario == "named-thread") {
        pthread_t thread;
        pthread_create(&thread, nullptr, &crashNamed, nullptr);
        pthread_join(thread, nullptr);
    } else if (scenario == "two-threads") {
        pthread_barrier_init(&startTogether, nullptr, 2);
        pthread_t first;
        pthread_t second;
        pthread_create(&first, nullptr, &crashTogether, const_cast<char*>("crasher-a"));
        pthread_create(&second, nullptr, &crashTogether, const_cast<char*>("crasher-b"));
        pthread_join(first, nullptr);
        pthread_join(second, nullptr);
    } else if (scenario == "sigpipe-ignored") {
        return writeToClosedPipe();
    } else if (scenario == "sigpipe-default") {
        writeToClosedPipe();
    } else if (scenario == "stkflt-ignored") {
        raise(SIGSTKFLT);
        raise(SIGSTKFLT);
        return 0;
    } else {
        std::fprintf(stderr, "crash_helper: unknown scenario %s\n", scenario.c_str());
        return 64;
    }
    // Reaching this line means the scenario did not end the process.
    return 1;
}

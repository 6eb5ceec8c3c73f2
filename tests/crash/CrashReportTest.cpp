// Real crashes: each test runs the crash helper as a child process, lets it crash the way a
// scenario says and reads what it left behind: the report file, the log on standard error and
// how the process ended.

#include "CrashTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Runs `crash_helper <scenario> <directory>` with `extraEnvironment` added, and waits for it.
void runHelper(Child& child, const std::string& scenario, const std::vector<std::string>& extraEnvironment = {})
{
    // The first argument is both the program to start and its argv[0], the name the tests look for
    // between >>> and <<<.
    runChild(child, {CRASH_HELPER_PATH, scenario, child.directory.path}, extraEnvironment);
}

// The function addr2line names for `address` in `file`.
std::string addr2line(const std::string& file, unsigned long long address)
{
    char command[1024];
    // The quotes keep blanks in the path from splitting it in the shell.
    std::snprintf(command, sizeof command, "addr2line -f -e '%s' 0x%llx", file.c_str(), address);
    std::FILE* pipe = popen(command, "r");
    if (!pipe) {
        return "<addr2line failed>";
    }
    char line[512] = {};
    // With -f the function name comes on the first line and the source position on the second, so
    // one line is enough.
    const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string name = got ? line : "<no output>";
    if (!name.empty() && name.back() == '\n') {
        name.pop_back();
    }
    // The compiler's local alias of a recursive function names the same code.
    const std::string alias = ".localalias";
    // Only a suffix with something before it is cut: "recurse_forever.localalias" becomes
    // "recurse_forever".
    if (name.size() > alias.size() && name.compare(name.size() - alias.size(), alias.size(), alias) == 0) {
        name.resize(name.size() - alias.size());
    }
    return name;
}

// Returns a pointer into the report's own frames, so the report must outlive it. The library name
// has to match exactly, and frames are searched from the innermost outwards.
const CrashFrame* firstFrameIn(const CrashReport& report, const std::string& library)
{
    for (const CrashFrame& frame : report.frames) {
        if (frame.library == library) {
            return &frame;
        }
    }
    return nullptr;
}

// Checks that the report names `function` in `file` and that addr2line agrees. Frames after the
// first hold return addresses, which belong to the call one byte before.
void expectFrameOf(const CrashReport& report, const std::string& library, const std::string& file, const std::string& function,
                   bool reportNamesIt)
{
    const CrashFrame* frame = firstFrameIn(report, library);
    // A fatal failure here leaves only this function; the calling test goes on with its next
    // check.
    ASSERT_NE(nullptr, frame) << "no frame in " << library;
    if (reportNamesIt) {
        EXPECT_EQ(function, frame->symbol) << frame->text;
    }
    // A call can be the last instruction of a function, and its return address then lies in the
    // next one. Frame 0 holds the faulting instruction itself; taking one off there could land in
    // the function before. The counter goes to addr2line as it stands, so it must be relative to
    // the load address.
    const unsigned long long probe = frame->index == 0 ? frame->pc : frame->pc - 1;
    EXPECT_EQ(function, addr2line(file, probe)) << frame->text;
}

// One row of the parameterised test below: the scenario given to the helper, and what the process
// and its report must then show.
struct CrashCase {
    const char* scenario;
    int signal;
    const char* signalLine;  // a prefix of the report's signal line
    const char* function;    // the function the first frame in `library` lies in
    bool inGame;             // that frame lies in libgame.so (else in the helper, and the hash is 0)
};

// The signal lines are cut where the rest may vary. An address given as 0x7 is only the leading
// digit of a mapped address that changes from run to run, and for the recursion neither code nor
// address is fixed. Code -6 marks a signal sent by a thread rather than raised by a fault, so the
// abort row has dashes for an address.
const CrashCase kCrashCases[] = {
    {"segv-null", SIGSEGV, "signal 11 (SIGSEGV), code 1 (SEGV_MAPERR), fault addr 0x10", "crash_segv_null", true},
    {"segv-ro", SIGSEGV, "signal 11 (SIGSEGV), code 2 (SEGV_ACCERR), fault addr 0x7", "crash_segv_ro", true},
    {"bus", SIGBUS, "signal 7 (SIGBUS), code 2 (BUS_ADRERR), fault addr 0x7", "crash_bus", true},
    {"fpe", SIGFPE, "signal 8 (SIGFPE), code 1 (FPE_INTDIV), fault addr 0x7", "crash_fpe", true},
    {"ill", SIGILL, "signal 4 (SIGILL), code 2 (ILL_ILLOPN), fault addr 0x7", "crash_ill", true},
    {"abort", SIGABRT, "signal 6 (SIGABRT), code -6 (?), fault addr --------", "crash_abort", true},
    {"recurse", SIGSEGV, "signal 11 (SIGSEGV), code ", "recurse_forever", true},
    {"malloc", SIGSEGV, "signal 11 (SIGSEGV), code 1 (SEGV_MAPERR), fault addr 0x10", "malloc", false},
};

class CrashScenarioTest : public ::testing::TestWithParam<CrashCase> {};

// Runs once for each row of the table. How the process ended is checked first, then the report
// file, then the log, which must repeat the file's contents.
TEST_P(CrashScenarioTest, LeavesAReportAndDiesByTheSignal)
{
    const CrashCase& c = GetParam();
    Child child;
    runHelper(child, c.scenario);
    EXPECT_TRUE(child.killedBy(c.signal)) << "status " << child.status << "\n" << child.log;
    // A crash can interrupt malloc while it holds its lock, and a handler that allocated would
    // then wait for itself. The log must therefore be free of this marker in every scenario, not
    // just the malloc one.
    EXPECT_EQ(std::string::npos, child.log.find("MALLOC-IN-HANDLER")) << "the handler allocated";
    ASSERT_TRUE(child.hasReport()) << child.log;

    // Parsing also checks the layout line by line and recomputes the hash, so the checks below
    // cover only what differs between scenarios.
    const CrashReport report = parseCrashReport(child.report(), child.pid);
    // Finding the text at position 0 means that the line starts with it.
    EXPECT_EQ(0u, report.signalLine.find(c.signalLine)) << report.signalLine;
    // The main thread carries the name of the executable, cut by the kernel to 15 characters;
    // "crash_helper" has 12 and stays whole.
    EXPECT_NE(std::string::npos, report.processLine.find("name: crash_helper  >>> " CRASH_HELPER_PATH " <<<"))
        << report.processLine;
    if (c.inGame) {
        expectFrameOf(report, "libgame.so", CRASH_FIXTURE_LIBRARY, c.function, true);
        EXPECT_NE(0u, report.hash);
    } else {
        // The hash covers only frames that mention libgame.so. With no such frame nothing is
        // added, and it stays at 0.
        EXPECT_EQ(nullptr, firstFrameIn(report, "libgame.so"));
        expectFrameOf(report, "crash_helper", CRASH_HELPER_PATH, c.function, false);
        EXPECT_EQ(0u, report.hash);
    }
    // The log carries the same report.
    EXPECT_NE(std::string::npos, child.log.find("I/QuillNative: CrashHash is " + std::to_string(report.hash) + "."));
    // The whole report, header and line breaks included, is expected as a single log entry
    // followed by one newline.
    EXPECT_NE(std::string::npos, child.log.find("I/QuillNative: CrashDump is " + child.report() + "\n"));
    EXPECT_NE(std::string::npos, child.log.find("E/QuillNative: android_sigaction " + std::to_string(c.signal) + " 0x"));
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashScenarioTest, ::testing::ValuesIn(kCrashCases),
                         [](const ::testing::TestParamInfo<CrashCase>& info) {
                             std::string name = info.param.scenario;
                             // GoogleTest does not accept a hyphen in a test name, so "segv-null"
                             // becomes "segv_null".
                             for (char& ch : name) {
                                 ch = ch == '-' ? '_' : ch;
                             }
                             return name;
                         });

TEST(CrashReportTest, AStackOverflowReportsTheRecursingFrames)
{
    Child child;
    runHelper(child, "recurse");
    ASSERT_TRUE(child.hasReport()) << child.log;
    const CrashReport report = parseCrashReport(child.report(), child.pid);
    // Ten is the most frames a report may hold, and a runaway recursion fills them all. As each
    // one must be the recursing function, a frame of the signal handler on top would fail the
    // test.
    ASSERT_EQ(10u, report.frames.size());
    for (const CrashFrame& frame : report.frames) {
        EXPECT_EQ("recurse_forever", frame.symbol) << frame.text;
    }
}

TEST(CrashReportTest, NamesTheCrashedThread)
{
    Child child;
    runHelper(child, "named-thread");
    EXPECT_TRUE(child.killedBy(SIGSEGV));
    ASSERT_TRUE(child.hasReport()) << child.log;
    const CrashReport report = parseCrashReport(child.report(), child.pid);
    // The match refers to the characters of processLine, so the report has to stay alive while the
    // groups are read.
    std::smatch match;
    ASSERT_TRUE(std::regex_match(report.processLine, match,
                                 std::regex("pid: (\\d+), tid: (\\d+), name: crasher  >>> (.*) <<<")))
        << report.processLine;
    // On Linux the main thread's tid equals the pid, so two different numbers prove that another
    // thread was named.
    EXPECT_NE(match[1], match[2]) << "the tid is the crashed thread's, not the process's";
    EXPECT_EQ(CRASH_HELPER_PATH, match[3].str());
}

TEST(CrashReportTest, TwoThreadsCrashingTogetherLeaveOneReport)
{
    Child child;
    runHelper(child, "two-threads");
    EXPECT_TRUE(child.killedBy(SIGSEGV)) << "status " << child.status << "\n" << child.log;
    ASSERT_TRUE(child.hasReport()) << child.log;
    const CrashReport report = parseCrashReport(child.report(), child.pid);
    // A barrier releases both threads at once and either may get to the handler first, so both
    // names are accepted.
    EXPECT_TRUE(std::regex_search(report.processLine, std::regex("name: crasher-[ab]  >>> "))) << report.processLine;
    EXPECT_EQ(1u, occurrences(child.log, "CrashDump is "));
    // The separator belongs to the closing hash line, so a second report written to the same file
    // would show as a second match.
    EXPECT_EQ(1u, occurrences(child.report(), " | "));
}

TEST(CrashReportTest, PassesTheSignalToThePreviousHandlerInItsForm)
{
    struct Case {
        const char* scenario;
        const char* marker;
    };
    // Each marker runs up to its newline, which keeps "prev 11\n" from matching the longer line
    // "prev 11 0x10\n". The address in the first and last marker proves that the signal
    // information came through; the plain form has no way to receive it.
    const Case cases[] = {
        {"previous-information", "prev 11 0x10\n"},  // called with the signal information
        {"previous-plain", "prev 11\n"},
        // installed to be reset on entry, so it runs once and the repeated fault meets the default
        {"previous-resetting", "prev-reset 11 0x10\n"},
    };
    for (const Case& c : cases) {
        Child child;
        runHelper(child, c.scenario);
        EXPECT_TRUE(child.killedBy(SIGSEGV)) << c.scenario << " status " << child.status << "\n" << child.log;
        // Exactly one marker means that the previous handler was neither skipped nor entered again
        // when the fault repeated.
        EXPECT_EQ(1u, occurrences(child.log, c.marker)) << c.scenario << "\n" << child.log;
        ASSERT_TRUE(child.hasReport()) << c.scenario;
        // The report was written before the previous handler ran.
        EXPECT_LT(child.log.find("crashfile written."), child.log.find(c.marker)) << c.scenario;
        // Called for the checks it makes; the parsed result is not needed.
        parseCrashReport(child.report(), child.pid);
    }
}

// The helper calls setup again with a subdirectory that does not exist. The report must still land
// in the first directory, and the second must not even be created.
TEST(CrashReportTest, ASecondSetupChangesNothing)
{
    Child child;
    runHelper(child, "setup-twice");
    EXPECT_TRUE(child.killedBy(SIGSEGV)) << "status " << child.status << "\n" << child.log;
    ASSERT_TRUE(child.hasReport()) << child.log;
    EXPECT_FALSE(std::filesystem::exists(child.directory.path + "/second"));
    EXPECT_FALSE(std::filesystem::exists(child.directory.path + "/second/crash.report"));
    EXPECT_EQ(1u, occurrences(child.report(), "Setup Complete..."));
    expectFrameOf(parseCrashReport(child.report(), child.pid), "libgame.so", CRASH_FIXTURE_LIBRARY, "crash_segv_null", true);
}

TEST(CrashReportTest, RefusedDirectoriesLeaveTheReportInTheLogOnly)
{
    // An empty directory joined with the file name would give this path. A file left there earlier
    // must not be blamed on the reporter, so its presence is noted before the helper runs.
    const bool rootHadReport = std::filesystem::exists("/crash.report");
    // The helper replaces the directory by an empty string or by 5000 characters, more than the
    // 4096 Linux allows for a path. The child's own directory still receives its output and log.
    for (const char* scenario : {"empty-directory", "long-directory"}) {
        Child child;
        runHelper(child, scenario);
        EXPECT_TRUE(child.killedBy(SIGSEGV)) << scenario << "\n" << child.log;
        EXPECT_FALSE(child.hasReport()) << scenario;
        EXPECT_NE(std::string::npos, child.log.find("The crash report directory is empty or too long")) << scenario;
        // The header in the log shows that the report was still built although there was no file
        // to put it in.
        EXPECT_NE(std::string::npos, child.log.find("CrashDump is " + std::string(kCrashReportHeader))) << scenario;
        EXPECT_EQ(std::string::npos, child.log.find("filePath is")) << scenario;
    }
    if (!rootHadReport) {
        EXPECT_FALSE(std::filesystem::exists("/crash.report"));
    }
}

TEST(CrashReportTest, ReportFileIsPrivateAndNeverFollowsALink)
{
    Child plain;
    runHelper(plain, "segv-null");
    struct stat info{};
    // lstat looks at the directory entry itself, so a link in the report's place would fail the
    // regular-file check instead of being followed.
    ASSERT_EQ(0, lstat(plain.reportPath().c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The helper runs with umask 0, so only the reporter's own mode keeps others out.
    EXPECT_EQ(0600u, info.st_mode & 07777u);

    Child linked;
    const std::string target = linked.directory.path + "/target";
    { std::ofstream(target) << "untouched"; }
    // The link has to be in place before the helper starts, so that the reporter meets it when it
    // creates its file.
    std::filesystem::create_symlink(target, linked.reportPath());
    runHelper(linked, "segv-null");
    EXPECT_TRUE(linked.killedBy(SIGSEGV));
    EXPECT_EQ("untouched", readFile(target));
    // The link must survive as a link: the reporter may neither write through it nor replace it by
    // a file of its own.
    EXPECT_TRUE(std::filesystem::is_symlink(linked.reportPath()));
    EXPECT_NE(std::string::npos, linked.log.find("crashfile could not be created."));
}

TEST(CrashReportTest, SignalsThatAreNoCrashLeaveNoReport)
{
    struct Case {
        const char* scenario;
        int signal;  // 0: the process exits normally
    };
    const Case cases[] = {
        {"sigpipe-ignored", 0},   // a write to a closed pipe fails with EPIPE and the program goes on
        {"sigpipe-default", SIGPIPE},
        {"stkflt-ignored", 0},   // an ignored signal stays ignored, even twice
    };
    for (const Case& c : cases) {
        Child child;
        runHelper(child, c.scenario);
        if (c.signal == 0) {
            // Exit code 0 is specific here: the helper returns 3 if the write to the closed pipe
            // succeeds, and 1 if a scenario that should have ended the process did not.
            EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0)
                << c.scenario << " status " << child.status << "\n" << child.log;
        } else {
            EXPECT_TRUE(child.killedBy(c.signal)) << c.scenario << " status " << child.status;
        }
        EXPECT_FALSE(child.hasReport()) << c.scenario;
        // The handler logs this text for a signal it takes, so its absence shows that the reporter
        // stayed out of it.
        EXPECT_EQ(std::string::npos, child.log.find("android_sigaction")) << c.scenario;
    }
}

TEST(CrashReportTest, ReportsTheBuildFingerprint)
{
    Child child;
    // The value given in the environment must come out as the report's fingerprint.
    // parseCrashReport cannot be used in this test, because it insists on 'unknown' in that line.
    runHelper(child, "segv-null", {"QUILL_PROP_ro_build_fingerprint=quill/phone:14/AB12.3/456:user/release-keys"});
    ASSERT_TRUE(child.hasReport());
    EXPECT_NE(std::string::npos,
              child.report().find("\nBuild fingerprint: 'quill/phone:14/AB12.3/456:user/release-keys'\n"));
}

} // namespace

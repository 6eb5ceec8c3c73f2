// The reporter inside a real JVM, which takes SIGSEGV for its own purposes (null checks in
// compiled code, safepoint polls). On the device the runtime chains signals so that it sees
// them first; here the JDK's signal-chaining library, preloaded, does the same. Each JVM runs
// as a child process, never inside this test program.

#include "CrashTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> javaCommand(const Child& child, const std::string& mode)
{
    return {CRASH_JAVA,
            "-Xcheck:jni",
            "-XX:-CreateCoredumpOnCrash",
            "-XX:ErrorFile=" + child.directory.path + "/hs_err.log",
            "-cp",
            CRASH_JVM_CLASSPATH,
            "CrashInJvm",
            CRASH_LIBGAME,
            CRASH_PROBE_LIBRARY,
            child.directory.path,
            mode};
}

// What CrashInJvm prints after 50 rounds of 200000 reads, one in 1024 of them through null.
const char* const kExceptionsDone = "exceptions 9750 sum 9990250 report ";

} // namespace

TEST(CrashInJvmTest, WithSignalChainingTheJvmKeepsItsFaultsAndANativeCrashIsReported)
{
    Child child;
    runChild(child, javaCommand(child, "crash"), {"LD_PRELOAD=" CRASH_LIBJSIG});

    EXPECT_NE(std::string::npos, child.output.find(std::string(kExceptionsDone) + "false\n"))
        << child.output << child.log;
    EXPECT_EQ(std::string::npos, child.output.find("finished"));
    EXPECT_FALSE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.log;
    // The crash went on to the JVM's own crash handling, which wrote its error log.
    EXPECT_TRUE(std::filesystem::exists(child.directory.path + "/hs_err.log")) << child.log;
    // The native crash is the only signal that reached the reporter.
    EXPECT_EQ(1u, occurrences(child.log, "android_sigaction ")) << child.log;
    ASSERT_TRUE(child.hasReport()) << child.log;
    const CrashReport report = parseCrashReport(child.report(), child.pid);
    EXPECT_EQ("signal 11 (SIGSEGV), code 1 (SEGV_MAPERR), fault addr 0x10", report.signalLine);
    ASSERT_FALSE(report.frames.empty());
    EXPECT_EQ("libcrash_probe.so", report.frames[0].library);
}

// Without the chaining the reporter replaces the JVM's handler and sees the JVM's own faults
// first: it takes a null check for a crash. That the JVM still survives shows the signal was
// handed on to its handler in the form it was installed in.
TEST(CrashInJvmTest, WithoutSignalChainingTheJvmsOwnFaultsReachTheReporter)
{
    Child child;
    runChild(child, javaCommand(child, "survive"));

    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << "status " << child.status << child.log;
    EXPECT_NE(std::string::npos, child.output.find(std::string(kExceptionsDone) + "true\n")) << child.output;
    EXPECT_NE(std::string::npos, child.output.find("finished"));
    ASSERT_TRUE(child.hasReport());
    EXPECT_EQ(0u, parseCrashReport(child.report(), child.pid).signalLine.find("signal 11 (SIGSEGV)"));
}

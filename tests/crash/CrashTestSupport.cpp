/*
 * Starts a child process with its streams sent to files in a temporary directory, waits for it,
 * and takes apart the crash report it left. runChild fills in the pid, wait status, output and log
 * of a Child, so it must have returned before those are examined or the report is parsed. The
 * parser records layout errors as test failures and mostly carries on, so one run can show several
 * mismatches.
 */
#include "CrashTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>

extern char** environ;

const char* const kCrashReportHeader =
    "Setup Complete... CrashDump begins below...\n"
    "===========================================\n";

TempDirectory::TempDirectory()
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array. If it fails
    // the path stays empty, and runChild refuses to start.
    char pattern[] = "/tmp/quill-crash-XXXXXX";
    const char* made = mkdtemp(pattern);
    path = made ? made : "";
}

TempDirectory::~TempDirectory()
{
    // With an error code remove_all reports failures through it rather than throwing a filesystem
    // error out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// A file that cannot be opened reads as empty text.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Child::hasReport() const
{
    std::error_code ignored;
    return std::filesystem::exists(reportPath(), ignored);
}

void runChild(Child& child, const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment)
{
    ASSERT_FALSE(child.directory.path.empty());
    ASSERT_FALSE(arguments.empty());
    const std::string outputPath = child.directory.path + "/stdout.txt";
    const std::string logPath = child.directory.path + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        environment.emplace_back(*variable);
    }
    // Additions go after the inherited variables and do not replace them; a name that is already
    // set then appears twice, the inherited entry first.
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    // The pointers lead into the strings, so they are collected only once the vector is complete;
    // growing it afterwards could move them.
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment) {
        environmentPointers.push_back(variable.data());
    }
    environmentPointers.push_back(nullptr);
    std::vector<std::string> argumentCopies = arguments;
    std::vector<char*> argumentPointers;
    for (std::string& argument : argumentCopies) {
        argumentPointers.push_back(argument.data());
    }
    argumentPointers.push_back(nullptr);

    // posix_spawn does not search PATH, so the first argument must be a path to the program. It
    // returns an error number directly and does not report through errno.
    const int spawned = posix_spawn(&child.pid, argumentPointers[0], &actions, nullptr, argumentPointers.data(),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(0, spawned);
    // Waiting comes before reading: only after the child has ended are both files complete.
    ASSERT_EQ(child.pid, waitpid(child.pid, &child.status, 0));
    child.output = readFile(outputPath);
    child.log = readFile(logPath);
}

namespace {

// Text after the last newline is a line too, even when empty: "a\n" gives "a" and "". The parser
// relies on this to notice a newline after the trailer.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

std::uint32_t recomputeCrashHash(const std::vector<CrashFrame>& frames)
{
    std::uint32_t hash = 0;
    for (const CrashFrame& frame : frames) {
        if (frame.text.find("libgame.so") == std::string::npos) {
            continue;
        }
        // The hash runs on from frame to frame with no separator and wraps at 32 bits. A text
        // starting "#0" gives 35 after the first character, then 35 * 65599 + 48 = 2296013. Bytes
        // are taken as unsigned, so values above 127 add rather than subtract.
        for (unsigned char c : frame.text) {
            hash = hash * 65599u + c;
        }
    }
    return hash;
}

CrashReport parseCrashReport(const std::string& text, pid_t pid)
{
    CrashReport report;
    EXPECT_EQ(0u, text.find(kCrashReportHeader)) << text;
    const std::vector<std::string> lines = splitLines(text.substr(std::string(kCrashReportHeader).size()));
    std::size_t at = 0;
    // Past the end this yields a text that fits no expected line, so a report cut short fails its
    // checks without reading out of range.
    auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : std::string("<missing>"); };

    std::smatch match;
    const std::string countLine = next();
    EXPECT_TRUE(std::regex_match(countLine, match, std::regex("unwind_backtrace_signal_arch returned (\\d+)"))) << countLine;
    const int count = match.empty() ? 0 : std::stoi(match[1]);
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 10);
    EXPECT_EQ("*** *** *** *** *** *** *** *** *** *** *** *** *** *** *** ***", next());
    EXPECT_EQ("Build fingerprint: 'unknown'", next());
    report.processLine = next();
    EXPECT_EQ(0u, report.processLine.find("pid: " + std::to_string(pid) + ", tid: ")) << report.processLine;
    report.signalLine = next();
    EXPECT_EQ(0u, report.signalLine.find("signal ")) << report.signalLine;
    EXPECT_EQ("BACKTRACE:", next());

    // Group 1 leaves out the four blanks of indentation, because the hash is taken over the text
    // without them. The part in brackets is optional, and so is the offset within it; without it
    // the symbol is empty.
    const std::regex frameForm("    (#(\\d\\d)  pc ([0-9a-f]{8,16})  (\\S+)(?: \\(([^+)]+)(?:\\+(\\d+))?\\))?)");
    for (int i = 0; i < count; ++i) {
        const std::string line = next();
        if (!std::regex_match(line, match, frameForm)) {
            ADD_FAILURE() << "frame line " << i << ": " << line;
            continue;
        }
        CrashFrame frame;
        frame.text = match[1];
        frame.index = std::stoi(match[2]);
        frame.pc = std::stoull(match[3], nullptr, 16);
        frame.library = match[4];
        frame.symbol = match[5];
        EXPECT_EQ(i, frame.index);
        report.frames.push_back(frame);
    }
    const std::string trailer = next();
    EXPECT_TRUE(std::regex_match(trailer, match, std::regex(" \\| (\\d+)"))) << "trailer: " << trailer;
    // A missing trailer gives a value wider than 32 bits, which no recomputed hash can equal.
    report.hash = match.empty() ? ~0ull : std::stoull(match[1]);
    EXPECT_EQ(lines.size(), at) << "text after the trailer:\n" << text;
    EXPECT_EQ(recomputeCrashHash(report.frames), report.hash);
    return report;
}

std::size_t occurrences(const std::string& text, const std::string& needle)
{
    std::size_t count = 0;
    // The search resumes one character further on, so overlapping matches count: "aa" occurs twice
    // in "aaa".
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}


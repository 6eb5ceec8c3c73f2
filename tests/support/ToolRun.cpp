/*
 * Runs a tool through the shell and collects its output from a pipe and its errors from a file, so
 * just one pipe has to be drained. expectRows() drives run() over a table. The stream files have
 * fixed names, so simultaneous runs need different folders.
 */
#include "support/ToolRun.h"

#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

std::string ToolRun::firstLine() const
{
    const std::string& text = status != 0 && !err.empty() ? err : out;
    // Without a newline, find() gives npos and substr() returns the whole text.
    return text.substr(0, text.find('\n'));
}

std::vector<std::string> ToolRun::lines(const std::string& text)
{
    std::vector<std::string> out;
    // A line counts once its newline is found: "a\nb" gives just "a".
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

ToolRun ToolRun::run(const std::string& tool, const std::string& arguments, const std::string& folder,
                     const std::string& input)
{
    std::string standardInput = "/dev/null";
    if (!input.empty()) {
        standardInput = folder + "/.stdin";
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the shell opens it.
        std::ofstream(standardInput, std::ios::binary) << input;
    }
    const std::string errPath = folder + "/.stderr";
    const std::string command = "cd '" + folder + "' && '" + tool + "' " + arguments + " <'" + standardInput +
                                "' 2>'" + errPath + "'";
    ToolRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        result.out.append(chunk, count);
    }
    const int status = pclose(pipe);
    // Without a normal exit the status is -1, as when popen() fails.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::vector<unsigned char> err = readFileBytes(errPath);
    result.err.assign(err.begin(), err.end());
    std::remove(errPath.c_str());
    return result;
}

void ToolRun::expectRows(const std::string& tool, const std::string& folder, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        const ToolRun result = run(tool, row.arguments, folder, row.input);
        EXPECT_EQ(result.status, row.status) << row.arguments << "\n" << result.err;
        const std::string first = row.onStandardError ? result.err.substr(0, result.err.find('\n')) : result.firstLine();
        EXPECT_EQ(first, row.firstLine) << row.arguments;
    }
}

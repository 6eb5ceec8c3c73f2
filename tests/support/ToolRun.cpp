#include "support/ToolRun.h"

#include "support/FileContents.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

std::string ToolRun::firstLine() const
{
    const std::string& text = status != 0 && !err.empty() ? err : out;
    return text.substr(0, text.find('\n'));
}

ToolRun ToolRun::run(const std::string& tool, const std::string& arguments, const std::string& folder,
                     const std::string& standardInput)
{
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
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::vector<unsigned char> err = readFileBytes(errPath);
    result.err.assign(err.begin(), err.end());
    std::remove(errPath.c_str());
    return result;
}

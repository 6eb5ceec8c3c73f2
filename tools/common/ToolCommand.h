// common/ToolCommand.h
#pragma once

// One command of a tool ("quill-track verify", "quill-words build"): its name, its help text, the
// options it declares and what runs it. `dispatch` picks the command named first on the command
// line, answers --help with the command's help, and names what is wrong with the rest of the line
// in the same words for every tool (`usageError`), never with the whole usage.

#include "CommandLine.h"

#include <string>
#include <vector>

struct ToolCommand {
    static constexpr int kUsage = 2;

    const char* name;
    const char* help;
    CommandLine line;
    int (*run)(const CommandLine&);

    // The command's exit status, or kUsage when the command or its arguments are wrong.
    static int dispatch(const char* tool, std::vector<ToolCommand>& commands, const std::string& command,
                        const std::vector<std::string>& args);
    // Prints "TOOL COMMAND: error" and where its usage is; returns kUsage.
    static int usageError(const char* tool, const char* command, const std::string& error);
};

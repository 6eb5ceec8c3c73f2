/*
 * Finds a command by its name, parses the arguments into that command's own CommandLine and passes
 * it to the run function, whose result is returned. Errors go to standard error, help to standard
 * output.
 */
#include "ToolCommand.h"

#include <iostream>

int ToolCommand::usageError(const char* tool, const char* command, const std::string& error)
{
    std::cerr << tool << " " << command << ": " << error << "\n"
              << "run " << tool << " " << command << " --help for its usage\n";
    return kUsage;
}

int ToolCommand::dispatch(const char* tool, std::vector<ToolCommand>& commands, const std::string& command,
                          const std::vector<std::string>& args)
{
    for (ToolCommand& c : commands) {
        if (command != c.name) {
            continue;
        }
        if (!c.line.parse(args)) {
            return usageError(tool, c.name, c.line.getError());
        }
        // Help is looked for only after a successful parse, so a wrong option beside --help is
        // still reported as an error.
        if (c.line.wantsHelp()) {
            std::cout << c.help;
            return 0;
        }
        return c.run(c.line);
    }
    std::cerr << tool << ": unknown command " << command << "\n"
              << "run " << tool << " --help for the commands\n";
    return kUsage;
}

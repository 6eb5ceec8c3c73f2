// support/ToolRun.h
#pragma once

// Runs one of the command-line tools as a user would, in a folder of the test's choosing and
// optionally with a text as its standard input, and keeps what it answered: the exit status and
// both output streams. Table-driven tests compare the status and the first line a user reads.

#include <string>
#include <vector>

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;

    // The first line of standard error when the tool failed and said why there, else of standard
    // output.
    std::string firstLine() const;

    // `arguments` go to the shell as they are (quote what needs it). A non-empty `input` is the
    // tool's standard input (kept in the folder as ".stdin"); else it reads /dev/null.
    static ToolRun run(const std::string& tool, const std::string& arguments, const std::string& folder,
                       const std::string& input = "");

    // The lines of a text, without their line ends.
    static std::vector<std::string> lines(const std::string& text);

    // One invocation of a command-line table: what is typed and fed in, what must come back
    // (the first line as firstLine() picks it, or of standard error whatever the status).
    struct Row {
        std::string arguments;
        std::string input;
        int status;
        std::string firstLine;
        bool onStandardError = false;
    };
    // Runs every row in `folder` and checks its status and first line, naming the row that fails.
    static void expectRows(const std::string& tool, const std::string& folder, const std::vector<Row>& rows);
};

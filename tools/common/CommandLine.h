// common/CommandLine.h
#pragma once

// The arguments of one tool command, read against the options the command declares: flags, and
// options that take a value either as the next argument ("--fps 30", "-o FILE") or after an
// equals sign ("--fps=30"). Every other argument is an operand, in order; "-" (standard input or
// output) is an operand, and "--" makes every argument after it one. "--help" and "-h" are always
// known flags. An undeclared option, a value missing or given to a flag is an error that names
// the option; nothing is guessed.

#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine& flag(const std::string& name);
    CommandLine& option(const std::string& name);

    // False with `getError` saying which argument is wrong.
    bool parse(const std::vector<std::string>& args);

    bool has(const std::string& name) const;
    bool wantsHelp() const { return has("--help") || has("-h"); }
    // The last value given to the option; empty when none.
    std::string get(const std::string& name) const;
    // Every value given to the option, in order.
    std::vector<std::string> getAll(const std::string& name) const;
    const std::vector<std::string>& getOperands() const { return operands; }
    const std::string& getError() const { return error; }

private:
    struct Declared {
        std::string name;
        bool takesValue;
    };
    struct Given {
        std::string name;
        std::string value;
    };

    const Declared* find(const std::string& name) const;

    std::vector<Declared> declared{{"--help", false}, {"-h", false}};
    std::vector<Given> given;
    std::vector<std::string> operands;
    std::string error;
};

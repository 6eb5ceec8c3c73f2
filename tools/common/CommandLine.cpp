/*
 * Sorts a tool's arguments into given options and operands, checking each option against the
 * declared ones. The flag and option calls come first and return the object so that they can be
 * chained; parse then fills the two lists that the lookups and getOperands read. A new parse
 * clears the previous results but keeps the declarations.
 */
#include "CommandLine.h"

CommandLine& CommandLine::flag(const std::string& name)
{
    declared.push_back({name, false});
    return *this;
}

CommandLine& CommandLine::option(const std::string& name)
{
    declared.push_back({name, true});
    return *this;
}

const CommandLine::Declared* CommandLine::find(const std::string& name) const
{
    for (const Declared& d : declared) {
        if (d.name == name) {
            return &d;
        }
    }
    return nullptr;
}

bool CommandLine::parse(const std::vector<std::string>& args)
{
    given.clear();
    operands.clear();
    error.clear();
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument are shorter than two characters, so they become
        // operands here and are never looked up as options.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only a word starting with two dashes is split: "--fps=30" gives the name "--fps" and,
        // below, the value "30". Without an equals sign, npos makes substr keep the whole word.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const Declared* d = find(name);
        if (d == nullptr) {
            error = "unknown option " + name;
            return false;
        }
        if (!d->takesValue) {
            if (equals != std::string::npos) {
                error = "option " + name + " takes no value";
                return false;
            }
            given.push_back({name, ""});
        } else if (equals != std::string::npos) {
            given.push_back({name, arg.substr(equals + 1)});
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, even "--", and ++i keeps the
            // loop from reading it a second time.
            given.push_back({name, args[++i]});
        } else {
            error = "option " + name + " needs a value";
            return false;
        }
    }
    return true;
}

bool CommandLine::has(const std::string& name) const
{
    for (const Given& g : given) {
        if (g.name == name) {
            return true;
        }
    }
    return false;
}

std::string CommandLine::get(const std::string& name) const
{
    std::string value;
    for (const Given& g : given) {
        if (g.name == name) {
            value = g.value;
        }
    }
    return value;
}

std::vector<std::string> CommandLine::getAll(const std::string& name) const
{
    std::vector<std::string> values;
    for (const Given& g : given) {
        if (g.name == name) {
            values.push_back(g.value);
        }
    }
    return values;
}

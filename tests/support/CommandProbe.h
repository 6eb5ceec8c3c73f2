// support/CommandProbe.h
#pragma once

// Commands and responder targets that write what happens to them into one journal, so a
// test can compare the whole order of starts, outcomes, returns and deletions in one check.

#include "framework/CSMAsyncResponder.h"
#include "framework/CSMCommand.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace probe {

inline std::vector<std::string> journal;

enum class Outcome { None, Success, Fail, Timeout };

// A command that reports `atExecute` inside its own `execute` (None: it waits for `finish`,
// as work that comes in some frames later), then goes on using itself, as real handlers do.
class ProbeCommand : public CSMCommand {
public:
    explicit ProbeCommand(std::string commandName = "command", Outcome outcome = Outcome::None)
        : atExecute(outcome)
    {
        name = std::move(commandName);
    }
    ~ProbeCommand() override { journal.push_back(name + " deleted"); }

    void execute() override
    {
        journal.push_back(name + " execute");
        if (atExecute != Outcome::None) {
            finish(atExecute);
        }
    }

    void finish(Outcome outcome, void* data = nullptr)
    {
        // Copied first: the journal line must not depend on this command still existing.
        const std::string returned = name + " returned";
        switch (outcome) {
        case Outcome::Success: commandSuccess(data); break;
        case Outcome::Fail: commandFail(data); break;
        case Outcome::Timeout: commandTimeout(data); break;
        case Outcome::None: break;
        }
        journal.push_back(returned);
        ++finishCalls;
    }

    void copyExecuteData(void* data) override
    {
        copied.push_back(data);
        storedWhenCopied = executeData;
    }

    void* getExecuteData() const { return executeData; }

    std::vector<void*> copied;
    void* storedWhenCopied = nullptr;
    int finishCalls = 0;

private:
    Outcome atExecute;
};

// The party that asked for the work; `then` runs after each handler has written its line.
struct Listener {
    explicit Listener(std::string listenerName) : name(std::move(listenerName)) {}

    void onSuccess(void* data) { heard("success", data); }
    void onFail(void* data) { heard("fail", data); }
    void onTimeout(void* data) { heard("timeout", data); }

    std::shared_ptr<CSMAsyncResponder> responder()
    {
        return CSMAsyncResponder::create(this, &Listener::onSuccess, &Listener::onFail, &Listener::onTimeout);
    }

    std::string name;
    void* lastData = nullptr;
    std::function<void()> then;

private:
    void heard(const char* outcome, void* data)
    {
        journal.push_back(name + " " + outcome);
        lastData = data;
        if (then) {
            then();
        }
    }
};

} // namespace probe

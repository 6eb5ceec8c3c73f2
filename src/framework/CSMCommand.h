// framework/CSMCommand.h
#pragma once

// A unit of asynchronous work that reports one outcome: success, failure or time-out.
// The outcome goes first to the command's responder (the party that asked for the work), then
// to `finishDelegate` (the party that runs it: the command controller or a compound command,
// which bind it before starting the command). Only the first outcome counts: a later report,
// such as a time-out after the work came in or the work coming in after a time-out, is
// dropped, so neither the responder nor the runner hears about a command twice.
//
// Commands are reference counted by the engine's scheme; whoever runs a command takes over
// its creator's reference. The framework starts no timers: a command with a deadline
// measures its own time (for instance from the scheduler's frame updates) and reports
// `commandTimeout` itself.

#include "framework/CSMAsyncResponder.h"
#include "framework/CSMRefCountObj.h"
#include "framework/Delegate.h"

#include <memory>
#include <string>

class CSMCommand : public CSMRefCountObj {
public:
    ~CSMCommand() override = default;

    virtual void execute() = 0;
    virtual void setAsyncResponder(std::shared_ptr<CSMAsyncResponder> responder);
    // Lets a command take its own copy of the data before it is stored in `executeData`.
    virtual void copyExecuteData(void* data);

    void setExecuteData(void* data);

    void commandSuccess(void* data);
    void commandFail(void* data);
    void commandTimeout(void* data);

    Delegate1<void, CSMCommand*> finishDelegate;

protected:
    CSMCommand() = default;

    std::shared_ptr<CSMAsyncResponder> responder;
    void* executeData = nullptr;
    std::string name;

private:
    void report(void (CSMAsyncResponder::*outcome)(void*) const, void* data);

    bool outcomeReported = false;
};

// Lets `boost::intrusive_ptr<CSMCommand>` hold one retain of a command.
inline void intrusive_ptr_add_ref(CSMCommand* command)
{
    command->retain();
}

inline void intrusive_ptr_release(CSMCommand* command)
{
    command->release();
}

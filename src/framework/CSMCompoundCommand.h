// framework/CSMCompoundCommand.h
#pragma once

// A command made of sub-commands; its kinds decide how they run (side by side or one after
// the other) and finish once all sub-commands have finished. A sub-command's failure or
// time-out reaches only its own responder; to the compound it is just a finish, so a
// compound reports only success.
//
// The compound holds the only reference to each sub-command. A sub-command that finishes is
// still inside its own call (its report, the handler that made it, perhaps its `execute`),
// so the compound never releases it on the spot: it hands that reference to the autorelease
// pool, and the sub-command lives until the end of the frame.

#include "framework/CSMCommand.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <vector>

class CSMCompoundCommand : public CSMCommand {
public:
    void execute() override;

    virtual void onSubCommandFinish(CSMCommand* command);
    // Takes over the caller's reference to `command` and prepares it to run as a part of
    // this compound, with its own responder and data.
    virtual void addConcreteCommand(
        CSMCommand* command, std::shared_ptr<CSMAsyncResponder> responder, void* data);

protected:
    CSMCompoundCommand() = default;

    // Releases a finished sub-command's reference at the end of the frame, not now.
    static void releaseLater(boost::intrusive_ptr<CSMCommand>& command);

    std::vector<boost::intrusive_ptr<CSMCommand>> subCommands;
    boost::intrusive_ptr<CSMCommand> currentCommand;
};

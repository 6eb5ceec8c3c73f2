/*
 * Takes in sub-commands and lets go of finished ones; `execute` and `onSubCommandFinish` do
 * nothing until a derived class overrides them.
 */
#include "framework/CSMCompoundCommand.h"

#include "framework/CSMLogger.h"

#include <utility>

void CSMCompoundCommand::execute() {}

void CSMCompoundCommand::onSubCommandFinish(CSMCommand*) {}

void CSMCompoundCommand::addConcreteCommand(
    CSMCommand* command, std::shared_ptr<CSMAsyncResponder> commandResponder, void* data)
{
    if (command == nullptr) {
        CSMLOG(CSMLOG_ERROR, "compound command '%s' was given no sub-command", name.c_str());
        return;
    }
    command->finishDelegate.Bind(this, &CSMCompoundCommand::onSubCommandFinish);
    command->setExecuteData(data);
    command->setAsyncResponder(std::move(commandResponder));
    // `false` adopts the caller's reference without another retain.
    subCommands.emplace_back(command, false);
}

void CSMCompoundCommand::releaseLater(boost::intrusive_ptr<CSMCommand>& command)
{
    if (command) {
        // `detach` empties the pointer without a release, so the pool drops that one reference.
        command.detach()->autorelease();
    }
}

/*
 * Takes sub-commands off the front of the list; each finish leads back to `next`, and an empty
 * list means success.
 */
#include "framework/CSMSequentialCompoundCommand.h"

void CSMSequentialCompoundCommand::execute()
{
    next();
}

void CSMSequentialCompoundCommand::onSubCommandFinish(CSMCommand*)
{
    next();
}

void CSMSequentialCompoundCommand::next()
{
    if (subCommands.empty()) {
        commandSuccess(nullptr);
        return;
    }
    releaseLater(currentCommand);
    currentCommand = subCommands.front();
    // Removed before it executes, because a sub-command finishing at once re-enters `next`.
    subCommands.erase(subCommands.begin());
    currentCommand->execute();
}

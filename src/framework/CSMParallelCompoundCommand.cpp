/*
 * Starts the sub-commands in a batch and uses the shrinking `subCommands` list as the count of
 * those still running: each finish removes one entry, and the removal that empties the list
 * reports success.
 */
#include "framework/CSMParallelCompoundCommand.h"

#include <algorithm>
#include <vector>

void CSMParallelCompoundCommand::execute()
{
    // Sub-commands that finish at once leave `subCommands` while it is walked: walk a copy.
    const std::vector<boost::intrusive_ptr<CSMCommand>> starting = subCommands;
    for (const auto& command : starting) {
        command->execute();
    }
}

void CSMParallelCompoundCommand::onSubCommandFinish(CSMCommand* command)
{
    const auto found = std::find_if(subCommands.begin(), subCommands.end(),
        [command](const boost::intrusive_ptr<CSMCommand>& sub) { return sub.get() == command; });
    // A command no longer in the list is ignored, so a repeated finish cannot report success
    // twice.
    if (found == subCommands.end()) {
        return;
    }
    // Comes before the erase, which drops the list's reference and invalidates `found`.
    releaseLater(*found);
    subCommands.erase(found);
    if (subCommands.empty()) {
        commandSuccess(nullptr);
    }
}

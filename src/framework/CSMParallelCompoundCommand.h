// framework/CSMParallelCompoundCommand.h
#pragma once

// Starts all its sub-commands at once, in the order they were added, and reports success
// when the last of them has finished, whatever the order of their finishes, also when they
// finish inside their own `execute`. With no sub-commands it never reports.

#include "framework/CSMCompoundCommand.h"

class CSMParallelCompoundCommand : public CSMCompoundCommand {
public:
    void execute() override;
    void onSubCommandFinish(CSMCommand* command) override;
};

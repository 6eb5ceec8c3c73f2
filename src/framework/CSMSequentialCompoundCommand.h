// framework/CSMSequentialCompoundCommand.h
#pragma once

// Runs its sub-commands one after the other, in the order they were added, starting each
// only once the one before it has finished, and reports success after the last. With no
// sub-commands it reports success as soon as it executes.

#include "framework/CSMCompoundCommand.h"

class CSMSequentialCompoundCommand : public CSMCompoundCommand {
public:
    void execute() override;
    void onSubCommandFinish(CSMCommand* command) override;
    virtual void next();
};

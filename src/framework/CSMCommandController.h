// framework/CSMCommandController.h
#pragma once

// Starts commands for the whole process and disposes of them when they finish. The
// controller takes over the creator's reference to a command without retaining it, and
// autoreleases the command once it has reported its outcome, so the command is deleted when
// the engine next drains its autorelease pool (at the end of the frame). A command that never
// reports is never released.

#include "framework/CSMAsyncResponder.h"
#include "framework/CSMCommand.h"

#include <memory>
#include <utility>

class CSMCommandController {
public:
    static CSMCommandController* sharedController();
    static void destroy();

    void executeCommand(CSMCommand* command, void* data = nullptr,
        std::shared_ptr<CSMAsyncResponder> responder = nullptr);

    template <class T>
    void execute(std::shared_ptr<CSMAsyncResponder> responder = nullptr)
    {
        // The new command's one reference passes to the controller.
        executeCommand(new T(), nullptr, std::move(responder));
    }

    void onCommandFinish(CSMCommand* command);

private:
    CSMCommandController() = default;
};

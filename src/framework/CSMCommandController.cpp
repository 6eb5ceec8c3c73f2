/*
 * Keeps one lazily made controller that prepares a command, starts it and, through the finish
 * delegate, autoreleases it once it reports.
 */
#include "framework/CSMCommandController.h"

#include "framework/CSMLogger.h"

#include <utility>

namespace {

std::unique_ptr<CSMCommandController>& instance()
{
    static std::unique_ptr<CSMCommandController> controller;
    return controller;
}

} // namespace

CSMCommandController* CSMCommandController::sharedController()
{
    if (!instance()) {
        instance().reset(new CSMCommandController());
    }
    return instance().get();
}

void CSMCommandController::destroy()
{
    instance().reset();
}

void CSMCommandController::executeCommand(
    CSMCommand* command, void* data, std::shared_ptr<CSMAsyncResponder> responder)
{
    if (command == nullptr) {
        CSMLOG(CSMLOG_ERROR, "the command controller was given no command");
        return;
    }
    // Bound before `execute`, since a command may report from inside that call and would otherwise
    // miss its release.
    command->finishDelegate.Bind(this, &CSMCommandController::onCommandFinish);
    // Null data leaves in place whatever the creator stored earlier with `setExecuteData`.
    if (data != nullptr) {
        command->setExecuteData(data);
    }
    command->setAsyncResponder(std::move(responder));
    command->execute();
}

void CSMCommandController::onCommandFinish(CSMCommand* command)
{
    command->autorelease();
}

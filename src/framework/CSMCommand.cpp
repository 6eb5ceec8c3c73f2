#include "framework/CSMCommand.h"

#include "framework/CSMLogger.h"

#include <memory>
#include <utility>

void CSMCommand::setAsyncResponder(std::shared_ptr<CSMAsyncResponder> asyncResponder)
{
    responder = std::move(asyncResponder);
}

void CSMCommand::copyExecuteData(void*) {}

void CSMCommand::setExecuteData(void* data)
{
    copyExecuteData(data);
    executeData = data;
}

void CSMCommand::commandSuccess(void* data)
{
    report(&CSMAsyncResponder::success, data);
}

void CSMCommand::commandFail(void* data)
{
    report(&CSMAsyncResponder::fail, data);
}

void CSMCommand::commandTimeout(void* data)
{
    report(&CSMAsyncResponder::timeout, data);
}

void CSMCommand::report(void (CSMAsyncResponder::*outcome)(void*) const, void* data)
{
    // A second report would reach the runner again, which releases the command once per
    // report: the flag is set before anyone is called, so a handler that reports again is
    // dropped too.
    if (outcomeReported) {
        CSMLOG(CSMLOG_ERROR, "command '%s' reported a second outcome; dropped", name.c_str());
        return;
    }
    outcomeReported = true;
    // Held here so that a handler replacing the responder does not free the one being called.
    if (const std::shared_ptr<CSMAsyncResponder> asked = responder) {
        ((*asked).*outcome)(data);
    }
    // The runner may release this command here; nothing of it is touched afterwards.
    if (!finishDelegate.empty()) {
        finishDelegate(this);
    }
}

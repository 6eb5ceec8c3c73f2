/*
 * Checks how a single command reports its outcome and how long it lives. A ProbeCommand writes its
 * steps to a shared journal, a Listener writes what its responder passes on, and the tests compare
 * the whole sequence of lines. Some tests call finish() on a command directly, others hand the
 * command to the controller, which then owns it. Draining the autorelease pool plays the part of
 * the end of a frame and is the point where finished commands are deleted.
 */
#include "framework/CSMAsyncResponder.h"
#include "framework/CSMCommand.h"
#include "framework/CSMCommandController.h"
#include "platform/engine/AutoreleasePool.h"
#include "support/CommandProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using probe::journal;
using probe::Listener;
using probe::Outcome;
using probe::ProbeCommand;
using Lines = std::vector<std::string>;

namespace {

// Takes the place of whoever runs the command. It shares the journal with the listener, so the
// order of the two notifications can be read from it.
struct FinishRecorder {
    void onFinish(CSMCommand* command)
    {
        journal.push_back("finished");
        finished = command;
    }
    CSMCommand* finished = nullptr;
};

class CSMCommandTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // The pool is drained first, so commands still waiting for deletion go while the controller
    // exists. Destroying the controller gives the next test a new one.
    void TearDown() override
    {
        engine::AutoreleasePool::shared().drain();
        CSMCommandController::destroy();
    }
    static void endFrame() { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(CSMCommandTest, ResponderCallsOnlyTheHandlersBoundToItsTarget)
{
    using Method = CSMAsyncResponder::Method<Listener>;
    // One row per binding. A handler may be left null, and a null target switches off all three
    // even when handlers are given.
    struct Case {
        const char* label;
        bool withTarget;
        Method success, fail, timeout;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"all three", true, &Listener::onSuccess, &Listener::onFail, &Listener::onTimeout,
            {"L success", "L fail", "L timeout"}},
        {"success only", true, &Listener::onSuccess, nullptr, nullptr, {"L success"}},
        {"fail and timeout", true, nullptr, &Listener::onFail, &Listener::onTimeout, {"L fail", "L timeout"}},
        {"null target", false, &Listener::onSuccess, &Listener::onFail, &Listener::onTimeout, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        journal.clear();
        Listener listener("L");
        auto responder = CSMAsyncResponder::create(c.withTarget ? &listener : nullptr, c.success, c.fail, c.timeout);
        // The delegate must be empty if either half is missing, the target or the handler.
        EXPECT_EQ(responder->successDelegate.empty(), !c.withTarget || !c.success);
        int data = 0;
        responder->success(&data);
        responder->fail(&data);
        responder->timeout(&data);
        EXPECT_EQ(journal, c.expected);
        // With no handler called, lastData must still be null. Otherwise it must be the very
        // pointer passed in.
        EXPECT_EQ(listener.lastData, c.expected.empty() ? nullptr : &data);
    }
}

TEST_F(CSMCommandTest, SetTargetForgetsThePreviousHandlers)
{
    Listener first("A");
    Listener second("B");
    auto responder = first.responder();
    // Names a fail handler alone, so the success and timeout bindings to the first listener must
    // go too. Otherwise "A success" or "A timeout" would show up below.
    responder->setTarget(&second, nullptr, &Listener::onFail);
    responder->success(nullptr);
    responder->fail(nullptr);
    responder->timeout(nullptr);
    // The type is spelled out because it can't be deduced from nullptr. With no target the fail
    // that follows must reach nobody, which leaves the single "B fail" from before.
    responder->setTarget<Listener>(nullptr, &Listener::onSuccess, &Listener::onFail);
    responder->fail(nullptr);
    EXPECT_EQ(journal, Lines({"B fail"}));
}

// The responder must hear of the outcome before the runner does, and both calls happen inside the
// command's own report: "command returned" is written after them. Without a responder the runner
// must still be told.
TEST_F(CSMCommandTest, EachOutcomeReachesTheResponderThenTheRunner)
{
    struct Case {
        Outcome outcome;
        bool withResponder;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {Outcome::Success, true, {"L success", "finished", "command returned"}},
        {Outcome::Fail, true, {"L fail", "finished", "command returned"}},
        {Outcome::Timeout, true, {"L timeout", "finished", "command returned"}},
        {Outcome::Fail, false, {"finished", "command returned"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.front());
        journal.clear();
        Listener listener("L");
        FinishRecorder runner;
        ProbeCommand command;
        command.finishDelegate.Bind(&runner, &FinishRecorder::onFinish);
        if (c.withResponder) {
            command.setAsyncResponder(listener.responder());
        }
        int data = 0;
        command.finish(c.outcome, &data);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(runner.finished, &command);
        EXPECT_EQ(listener.lastData, c.withResponder ? &data : nullptr);
    }
}

// A command run by the controller is released once per report it makes, so a second report,
// even one made from inside the first one's handler, must reach nobody.
TEST_F(CSMCommandTest, OnlyTheFirstOutcomeCounts)
{
    struct Case {
        Outcome first, second;
        bool fromHandler;
        Lines expected;
    };
    // Each row reports twice, so "command returned" appears twice, but the listener is heard once
    // and with the first outcome. In the last row the second report is made from inside the
    // handler of the first, so the two "command returned" lines come from nested calls.
    const std::vector<Case> cases = {
        {Outcome::Success, Outcome::Timeout, false, {"command execute", "L success", "command returned", "command returned"}},
        {Outcome::Timeout, Outcome::Success, false, {"command execute", "L timeout", "command returned", "command returned"}},
        {Outcome::Fail, Outcome::Fail, false, {"command execute", "L fail", "command returned", "command returned"}},
        {Outcome::Success, Outcome::Fail, true, {"command execute", "L success", "command returned", "command returned"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Listener listener("L");
        auto* command = new ProbeCommand();
        if (c.fromHandler) {
            listener.then = [command, &c] { command->finish(c.second); };
        }
        // The controller takes over the reference made by new, so the test doesn't release the
        // command. It can still be read after finish(), since deletion waits for the pool to be
        // drained.
        CSMCommandController::sharedController()->executeCommand(command, nullptr, listener.responder());
        command->finish(c.first);
        if (!c.fromHandler) {
            command->finish(c.second);
        }
        EXPECT_EQ(command->finishCalls, 2);
        EXPECT_EQ(journal, c.expected);
        endFrame();
        // A second frame gives a surplus release the chance to show. The command must be deleted
        // exactly once.
        endFrame();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "command deleted"), 1);
    }
}

// On the second call the copy step must still see the old pointer as the stored one, so a command
// can compare or free the old data before it is replaced.
TEST_F(CSMCommandTest, SetExecuteDataLetsTheCommandCopyBeforeItIsStored)
{
    int before = 0;
    int data = 0;
    ProbeCommand command;
    command.setExecuteData(&before);
    command.setExecuteData(&data);
    EXPECT_EQ(command.copied, std::vector<void*>({&before, &data}));
    EXPECT_EQ(command.storedWhenCopied, &before);
    EXPECT_EQ(command.getExecuteData(), &data);
}

TEST_F(CSMCommandTest, ControllerSetsDataOnlyWhenThereIsSome)
{
    int data = 0;
    // A null pointer must not reach the copy step at all, which the empty copied list shows. The
    // command finishes inside execute but can be inspected until endFrame().
    for (void* given : {static_cast<void*>(&data), static_cast<void*>(nullptr)}) {
        auto* command = new ProbeCommand("command", Outcome::Success);
        CSMCommandController::sharedController()->executeCommand(command, given);
        EXPECT_EQ(command->getExecuteData(), given);
        EXPECT_EQ(command->copied.size(), given ? 1u : 0u);
        endFrame();
    }
}

TEST_F(CSMCommandTest, ControllerDeletesACommandAtTheEndOfTheFrameItFinishedIn)
{
    Listener listener("L");
    int data = 0;
    auto* command = new ProbeCommand();
    CSMCommandController::sharedController()->executeCommand(command, &data, listener.responder());
    endFrame();
    // The command hasn't reported yet, so the end of a frame must leave it alone.
    EXPECT_EQ(command->getReferenceCount(), 1u);
    command->finish(Outcome::Success, &data);
    EXPECT_EQ(listener.lastData, &data);
    // The release is deferred and not made at once: the count stays at 1 until the pool is
    // drained. This lets the command finish its own method, so "command returned" comes before
    // "command deleted".
    EXPECT_EQ(command->getReferenceCount(), 1u);
    endFrame();
    EXPECT_EQ(journal, Lines({"command execute", "L success", "command returned", "command deleted"}));
}

TEST_F(CSMCommandTest, ControllerCreatesAndRunsACommandOfTheGivenClass)
{
    // The controller constructs the object itself from the type alone, so the class needs a
    // default constructor, and this one passes on the name and the outcome.
    struct Immediate : ProbeCommand {
        Immediate() : ProbeCommand("immediate", Outcome::Success) {}
    };
    Listener listener("L");
    CSMCommandController::sharedController()->execute<Immediate>(listener.responder());
    EXPECT_EQ(journal, Lines({"immediate execute", "L success", "immediate returned"}));
    endFrame();
    EXPECT_EQ(journal.back(), "immediate deleted");
}

TEST_F(CSMCommandTest, ACommandThatNeverReportsIsNeverReleased)
{
    auto* command = new ProbeCommand();
    CSMCommandController::sharedController()->executeCommand(command);
    endFrame();
    endFrame();
    EXPECT_EQ(journal, Lines({"command execute"}));
    // The remaining reference is the one from new, which the controller gives up when the command
    // reports. As that never happens here, the test drops it itself.
    EXPECT_EQ(command->getReferenceCount(), 1u);
    command->release();
}

} // namespace

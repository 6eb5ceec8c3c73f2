/*
 * Checks commands made of other commands, run side by side or one after another. The add() helper
 * gives each sub-command a listener of its own, run() hands the compound to the controller, and
 * one journal records executions, reports, returns and deletions. The position of "P success"
 * between those lines shows from inside which report the compound finished. As in real use,
 * deletion waits for the end of a frame, which endFrame() imitates by draining the pool.
 */
#include "framework/CSMCommandController.h"
#include "framework/CSMParallelCompoundCommand.h"
#include "framework/CSMSequentialCompoundCommand.h"
#include "platform/engine/AutoreleasePool.h"
#include "support/CommandProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using probe::journal;
using probe::Listener;
using probe::Outcome;
using probe::ProbeCommand;
using Lines = std::vector<std::string>;

namespace {

// A compound kind that notes its deletion in the journal.
template <class Kind>
struct Journaled : Kind {
    // The base class depends on the template parameter, so its member has to be reached through
    // this.
    explicit Journaled(std::string label) { this->name = std::move(label); }
    ~Journaled() override { journal.push_back(this->name + " deleted"); }
};
using Parallel = Journaled<CSMParallelCompoundCommand>;
using Sequential = Journaled<CSMSequentialCompoundCommand>;

class CSMCompoundCommandTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void TearDown() override
    {
        endFrame();
        CSMCommandController::destroy();
    }
    static void endFrame() { engine::AutoreleasePool::shared().drain(); }

    // Adds a probe with a listener of its own, named after it in upper case.
    ProbeCommand* add(CSMCompoundCommand& compound, const std::string& label, Outcome atExecute = Outcome::None)
    {
        auto* command = new ProbeCommand(label, atExecute);
        listeners.push_back(std::make_unique<Listener>(std::string(1, char(label[0] - 'a' + 'A'))));
        compound.addConcreteCommand(command, listeners.back()->responder(), nullptr);
        return command;
    }

    void run(CSMCommand* command, Listener& listener)
    {
        CSMCommandController::sharedController()->executeCommand(command, nullptr, listener.responder());
    }

    // Held by pointer because the responders refer to the listeners. Storing them by value would
    // move them when the vector grows.
    std::vector<std::unique_ptr<Listener>> listeners;
    Listener compoundListener{"P"};
};

// A compound reports success even when sub-commands fail or time out. After "a" has reported,
// nothing started is still pending, yet the compound must not finish: it has to count the
// sub-commands added and not those begun so far.
TEST_F(CSMCompoundCommandTest, ParallelSucceedsOnceWhenSubCommandsFinishInsideExecute)
{
    struct Case {
        Outcome a, b, c;
        Lines heard;
    };
    const std::vector<Case> cases = {
        {Outcome::Success, Outcome::Success, Outcome::Success, {"A success", "B success", "C success"}},
        {Outcome::Success, Outcome::Fail, Outcome::Timeout, {"A success", "B fail", "C timeout"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard[1] + ", " + c.heard[2]);
        journal.clear();
        // The commands of the previous round were deleted by its endFrame(), so no responder
        // refers to these listeners any more.
        listeners.clear();
        auto* parallel = new Parallel("P");
        add(*parallel, "a", c.a);
        add(*parallel, "b", c.b);
        add(*parallel, "c", c.c);
        run(parallel, compoundListener);
        endFrame();
        EXPECT_EQ(journal, Lines({"a execute", c.heard[0], "a returned", "b execute", c.heard[1], "b returned",
                               "c execute", c.heard[2], "P success", "c returned",
                               "a deleted", "b deleted", "c deleted", "P deleted"}));
    }
}

// Each sub-command finishes in a frame of its own and keeps running after its report:
// the compound must not delete it under its feet.
TEST_F(CSMCompoundCommandTest, ParallelWaitsForTheLastSubCommandWhateverTheOrder)
{
    auto* parallel = new Parallel("P");
    ProbeCommand* a = add(*parallel, "a");
    ProbeCommand* b = add(*parallel, "b");
    ProbeCommand* c = add(*parallel, "c");
    run(parallel, compoundListener);
    endFrame();
    // The last one added finishes first. The compound stays silent through this report and the
    // next, and "P success" comes inside the report of "b", the last one outstanding.
    c->finish(Outcome::Success);
    endFrame();
    a->finish(Outcome::Fail);
    endFrame();
    b->finish(Outcome::Timeout);
    endFrame();
    EXPECT_EQ(journal, Lines({"a execute", "b execute", "c execute",
                           "C success", "c returned", "c deleted",
                           "A fail", "a returned", "a deleted",
                           "B timeout", "P success", "b returned", "b deleted", "P deleted"}));
}

// The failure of "a" doesn't stop the sequence. "b" starts from inside the report of "a", which is
// why "b execute" comes before "a returned", and "a" must therefore outlive the start of its
// successor.
TEST_F(CSMCompoundCommandTest, SequentialStartsEachSubCommandAfterThePreviousFinished)
{
    auto* sequential = new Sequential("P");
    ProbeCommand* a = add(*sequential, "a");
    ProbeCommand* b = add(*sequential, "b");
    run(sequential, compoundListener);
    endFrame();
    a->finish(Outcome::Fail);
    endFrame();
    b->finish(Outcome::Success);
    endFrame();
    EXPECT_EQ(journal, Lines({"a execute",
                           "A fail", "b execute", "a returned", "a deleted",
                           "B success", "P success", "b returned", "P deleted", "b deleted"}));
}

// Each sub-command starts the next from inside its own report, so the calls nest and return in
// reverse: c, b, a. Every sub-command that finishes at once adds another level to the stack.
TEST_F(CSMCompoundCommandTest, SequentialGoesOnThroughSubCommandsThatFinishInsideExecute)
{
    auto* sequential = new Sequential("P");
    add(*sequential, "a", Outcome::Success);
    add(*sequential, "b", Outcome::Timeout);
    add(*sequential, "c", Outcome::Fail);
    run(sequential, compoundListener);
    endFrame();
    EXPECT_EQ(journal, Lines({"a execute", "A success", "b execute", "B timeout", "c execute", "C fail",
                           "P success", "c returned", "b returned", "a returned",
                           "a deleted", "b deleted", "P deleted", "c deleted"}));
}

// Unlike the controller, which skips null data, adding to a compound passes even a null pointer to
// the copy step. The second command has no responder either, but its report still counts towards
// the end of the compound.
TEST_F(CSMCompoundCommandTest, AddingASubCommandSetsItsDataEvenWhenNull)
{
    int data = 0;
    Listener listener("L");
    auto* parallel = new Parallel("P");
    auto* given = new ProbeCommand("given", Outcome::Success);
    auto* none = new ProbeCommand("none", Outcome::Success);
    parallel->addConcreteCommand(given, listener.responder(), &data);
    parallel->addConcreteCommand(none, nullptr, nullptr);
    EXPECT_EQ(given->copied, std::vector<void*>({&data}));
    EXPECT_EQ(given->getExecuteData(), &data);
    EXPECT_EQ(none->copied, std::vector<void*>({nullptr}));
    run(parallel, compoundListener);
    EXPECT_EQ(journal, Lines({"given execute", "L success", "given returned", "none execute", "P success",
                           "none returned"}));
}

// An empty sequence has nothing left to start and succeeds within execute. An empty parallel
// compound has no sub-command whose report could complete it, so it stays silent.
TEST_F(CSMCompoundCommandTest, EmptyCompounds)
{
    auto* sequential = new Sequential("S");
    run(sequential, compoundListener);
    EXPECT_EQ(journal, Lines({"P success"}));
    endFrame();
    EXPECT_EQ(journal.back(), "S deleted");

    journal.clear();
    auto* parallel = new Parallel("P");
    run(parallel, compoundListener);
    endFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(parallel->getReferenceCount(), 1u);
    // It never reported, so the controller still hasn't released it and the test has to.
    parallel->release();
}

// "P" runs "S" and "c" side by side, and "S" runs "a" and then "b". The report of "b" finishes
// "S", whose report finishes "P", so all three listeners are heard before "b returned".
TEST_F(CSMCompoundCommandTest, CompoundsNest)
{
    auto* parallel = new Parallel("P");
    auto* sequential = new Sequential("S");
    Listener sequentialListener("LS");
    // The sequence joins its parent while still empty. That works because its sub-commands are
    // needed only once it is executed.
    parallel->addConcreteCommand(sequential, sequentialListener.responder(), nullptr);
    ProbeCommand* a = add(*sequential, "a");
    ProbeCommand* b = add(*sequential, "b");
    ProbeCommand* c = add(*parallel, "c");
    run(parallel, compoundListener);
    c->finish(Outcome::Success);
    endFrame();
    a->finish(Outcome::Success);
    endFrame();
    b->finish(Outcome::Success);
    endFrame();
    EXPECT_EQ(journal, Lines({"a execute", "c execute",
                           "C success", "c returned", "c deleted",
                           "A success", "b execute", "a returned", "a deleted",
                           "B success", "LS success", "P success", "b returned",
                           "S deleted", "b deleted", "P deleted"}));
}

} // namespace

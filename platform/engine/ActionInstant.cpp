/*
 * Carries out an effect in a single step: step ignores the frame time and calls update(1), and
 * isDone is true throughout, so the action manager drops the action after that step. Sequence and
 * Spawn call update directly instead. The node actions do nothing when there is no target.
 */
#include "platform/engine/ActionInstant.h"

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

#include <utility>

namespace engine {

bool ActionInstant::isDone() const
{
    return true;
}

void ActionInstant::step(float)
{
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function)
{
    callback = std::move(function);
    // An empty function fails init, because calling one would throw.
    return static_cast<bool>(callback);
}

void CallFunc::update(float)
{
    // Held for the call: the call-back may stop this very action and release it.
    RefPtr<CallFunc> keep(this);
    // A copy is run, so state that a mutable lambda changes doesn't carry over to a later run.
    std::function<void()> call = callback;
    call();
}

Show* Show::create()
{
    return createAutoreleased<Show>();
}

void Show::update(float)
{
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

Hide* Hide::create()
{
    return createAutoreleased<Hide>();
}

void Hide::update(float)
{
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanupTarget)
{
    return createAutoreleased<RemoveSelf>(cleanupTarget);
}

bool RemoveSelf::init(bool cleanupTarget)
{
    cleanup = cleanupTarget;
    return true;
}

void RemoveSelf::update(float)
{
    if (Node* target = getTarget()) {
        target->removeFromParentAndCleanup(cleanup);
    }
}

} // namespace engine

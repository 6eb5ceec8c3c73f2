/*
 * Gives actions inert defaults: starting records the target twice, stopping clears one, and the
 * action counts as done.
 */
#include "platform/engine/Action.h"

namespace engine {

Action::Action() = default;
Action::~Action() = default;

void Action::startWithTarget(Node* node)
{
    target = node;
    originalTarget = node;
}

void Action::stop()
{
    target = nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

} // namespace engine

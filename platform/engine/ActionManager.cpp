/*
 * Steps the actions of each unpaused target once per frame, with one entry per node. Since a step
 * may call back into the manager, removals during update only empty their slots, and additions go
 * to the end, which keeps the loop's indices valid. When the loop is over, compact closes the gaps
 * and drops entries left without actions; outside update, a removal compacts at once.
 */
#include "platform/engine/ActionManager.h"

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Entry {
    // Keeps the node alive as long as the entry exists, so findEntry can't match a new node at a
    // reused address.
    RefPtr<Node> target;
    // A removed action leaves a null slot until the frame's step is over.
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    // Stops the remaining actions instead of merely releasing them.
    removeAllActions();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const
{
    for (const auto& entry : entries) {
        if (entry->target.get() == target) {
            return entry.get();
        }
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        return;
    }
    // The search covers every target, because an action can run on only one at a time.
    for (const auto& entry : entries) {
        if (std::find(entry->actions.begin(), entry->actions.end(), RefPtr<Action>(action)) !=
            entry->actions.end()) {
            return; // already running somewhere
        }
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        // The argument counts only for a new entry; a target that already has one keeps its
        // current pause state.
        created->paused = paused;
        entry = created.get();
        entries.push_back(std::move(created));
    }
    entry->actions.emplace_back(action);
    // When added during update, an action whose slot lies ahead of the loop is stepped in the same
    // frame, unless paused; otherwise it waits for the next frame.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, std::size_t index)
{
    // This reference keeps the action alive through stop, after its slot is emptied. Emptying
    // first means that a call back into the manager no longer finds it.
    RefPtr<Action> action = entry.actions[index];
    entry.actions[index].reset();
    action->stop();
    if (!updating) {
        compact();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    for (const auto& entry : entries) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i].get() == action) {
                removeAt(*entry, i);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    if (Entry* entry = findEntry(target)) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            // Only the first match is removed; others with the same tag keep running.
            if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
                removeAt(*entry, i);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    // The whole list is taken out before stopping anything, so calls made from stop don't see
    // these actions.
    std::vector<RefPtr<Action>> stopping;
    stopping.swap(entry->actions);
    if (updating) {
        entry->actions.resize(stopping.size()); // keeps the step loop's indices valid
    }
    for (const RefPtr<Action>& action : stopping) {
        if (action) {
            action->stop();
        }
    }
    if (!updating) {
        compact();
    }
}

void ActionManager::removeAllActions()
{
    // Copied out first, because a removal can erase entries from the list being walked. The raw
    // pointers are only compared afterwards, not dereferenced.
    std::vector<Node*> targets;
    for (const auto& entry : entries) {
        targets.push_back(entry->target.get());
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (Entry* entry = findEntry(target)) {
        for (const RefPtr<Action>& action : entry->actions) {
            if (action && action->getTag() == tag) {
                return action.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    Entry* entry = findEntry(target);
    if (!entry) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(const Node* target)
{
    // Without an entry this has no effect, so a pause isn't remembered for actions added later.
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt)
{
    updating = true;
    // Indices throughout: steps may append targets and actions.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The reference survives growth of the list, because entries are held by pointer.
        Entry& entry = *entries[i];
        // The pause flag is read on every pass, so a step that pauses its own target also holds
        // back the actions after it.
        for (std::size_t j = 0; j < entry.actions.size() && !entry.paused; ++j) {
            // Holds the action in case its own step removes it from the slot.
            RefPtr<Action> action = entry.actions[j];
            if (!action) {
                continue;
            }
            action->step(dt);
            // If the step removed the action, it was already stopped, and the slot no longer
            // matches.
            if (j < entry.actions.size() && entry.actions[j] == action && action->isDone()) {
                entry.actions[j].reset();
                action->stop();
            }
        }
    }
    updating = false;
    compact();
}

// Must not run while update is looping, since it shifts the indices that loop relies on.
void ActionManager::compact()
{
    // Moved out before release: a target's destructor may call back into the manager.
    std::vector<std::unique_ptr<Entry>> finished;
    for (auto& entry : entries) {
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), RefPtr<Action>()),
                             entry->actions.end());
    }
    // The stable form preserves the order in which targets were added, and so the stepping order.
    auto kept = std::stable_partition(entries.begin(), entries.end(),
                                      [](const auto& e) { return !e->actions.empty(); });
    std::move(kept, entries.end(), std::back_inserter(finished));
    entries.erase(kept, entries.end());
}

} // namespace engine

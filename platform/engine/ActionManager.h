// platform/engine/ActionManager.h
#pragma once

// Runs the actions of every node: each frame it steps every action of every target that is
// not paused, in the order they were added, and stops and drops the ones that are done.
// Targets and actions are retained while an action runs. Actions may be added or removed
// from inside a step (a call-back that removes its own node, or starts a new action); a removed
// action is stopped and never stepped again. The director schedules it before every update.

#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"

#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void update(float dt) override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

private:
    struct Entry;

    Entry* findEntry(const Node* target) const;
    void removeAt(Entry& entry, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries;
    bool updating = false;
};

} // namespace engine

/*
 * Keeps a stack of screens and shows the top one under a single root node, switching at once or
 * with a slide. `setNode`, `pushNode` and `popNode` change the stack first, then `switchNodes`
 * brings the new node in and `finishSwitch` takes the old one out and tells both. `inTransition`
 * is true from the stack change until the hooks have run. A request made in that time waits in
 * `pending` and runs at the end.
 */
#include "ui/NavigationController.h"

#include "framework/CSMLogger.h"
#include "ui/INavigationNode.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"

#include <functional>
#include <utility>

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// This pointer does not keep the controller alive. The destructor clears it, so the next call for
// the shared controller makes a new one.
NavigationController* sharedInstance = nullptr;

// Gives null for a node without the interface, so callers test the result before using it.
INavigationNode* hooks(Node* node)
{
    return dynamic_cast<INavigationNode*>(node);
}

// The root tells its controller when it is cleaned up (taken out of a scene for good, or with
// the scene it is in): that stops the slide's actions, so the switch must end at once.
class NavigationRoot : public Node {
public:
    std::function<void()> onCleanup;

    void cleanup() override
    {
        // The base clean-up goes first, so the slide's actions are already stopped when the
        // callback ends the switch.
        Node::cleanup();
        if (onCleanup) {
            onCleanup();
        }
    }
};

} // namespace

NavigationController* NavigationController::sharedNavigationController()
{
    if (!sharedInstance) {
        sharedInstance = engine::createAutoreleased<NavigationController>();
    }
    return sharedInstance;
}

NavigationController::NavigationController() = default;

NavigationController::~NavigationController()
{
    if (sharedInstance == this) {
        sharedInstance = nullptr;
    }
    if (root) {
        // A scene may still hold the root after the controller is gone. The callback and the
        // slide's action both capture `this`, so both are dropped here.
        static_cast<NavigationRoot*>(root.get())->onCleanup = nullptr;
        root->stopAllActions();
    }
}

bool NavigationController::init()
{
    NavigationRoot* created = engine::createAutoreleased<NavigationRoot>();
    created->onCleanup = [this] { finishSlide(); };
    root = created;
    root->setContentSize(engine::Director::sharedDirector()->getWinSize());
    return true;
}

Node* NavigationController::getCurrentNode() const
{
    return nodeList.empty() ? nullptr : nodeList.back().get();
}

bool NavigationController::isOnStack(const Node* node) const
{
    for (const RefPtr<Node>& entry : nodeList) {
        if (entry.get() == node) {
            return true;
        }
    }
    return false;
}

// Returns true when the request was stored, and the caller must then do nothing more. There is one
// slot, so a later request replaces an earlier one still waiting.
bool NavigationController::defer(RequestKind kind, Node* node, int transition)
{
    if (!inTransition) {
        return false;
    }
    pending.kind = kind;
    pending.node = node;
    pending.transition = transition;
    return true;
}

void NavigationController::setNode(Node* node, int transition)
{
    if (!node || defer(RequestKind::Set, node, transition)) {
        return;
    }
    // Emptying the stack could release the last reference to the node being set, or to the one
    // still on screen.
    RefPtr<Node> keep(node);
    RefPtr<Node> previous(getCurrentNode());
    inTransition = true;
    // Nodes below the top go without a call, as they were told of their disappearance when another
    // was pushed over them.
    while (!nodeList.empty()) {
        nodeList.pop_back();
        CSMLOG(CSMLOG_INFO, "Remove: nodeList->count(): %d", static_cast<int>(nodeList.size()));
    }
    nodeList.push_back(keep);
    // The node is already showing, so nothing moves; it only hears that it appears again.
    if (previous.get() == node) {
        if (INavigationNode* shown = hooks(node)) {
            shown->screenWillAppear();
            shown->screenDidAppear();
        }
        inTransition = false;
        runPendingRequest();
        return;
    }
    switchNodes(previous.get(), node, transition);
}

void NavigationController::pushNode(Node* node, bool animated)
{
    const int transition = animated ? kNodeTransitionSlideFromRight : kNodeTransitionNone;
    if (!node || defer(RequestKind::Push, node, transition)) {
        return;
    }
    // The stack holds a node once at most, because a node can have only one place under the root.
    if (isOnStack(node)) {
        CSMLOG(CSMLOG_ERROR, "navigation: a node already on the stack was pushed again; ignored");
        return;
    }
    RefPtr<Node> previous(getCurrentNode());
    inTransition = true;
    nodeList.push_back(node);
    switchNodes(previous.get(), node, transition);
}

void NavigationController::popNode(bool animated)
{
    const int transition = animated ? kNodeTransitionSlideFromLeft : kNodeTransitionNone;
    // A pop during a transition is stored before the size is looked at, so the size is judged when
    // it runs. The last node is never popped.
    if (defer(RequestKind::Pop, nullptr, transition) || nodeList.size() < 2) {
        return;
    }
    RefPtr<Node> previous(getCurrentNode());
    inTransition = true;
    nodeList.pop_back();
    switchNodes(previous.get(), getCurrentNode(), transition);
}

void NavigationController::switchNodes(Node* oldNode, Node* newNode, int transition)
{
    RefPtr<Node> keepOld(oldNode);
    RefPtr<Node> keepNew(newNode);
    if (oldNode) {
        if (INavigationNode* leaving = hooks(oldNode)) {
            leaving->screenWillDisappear();
        }
    }
    if (INavigationNode* coming = hooks(newNode)) {
        coming->screenWillAppear();
    }
    if (newNode->getParent() && newNode->getParent() != root.get()) {
        // No clean-up here, so the actions and timers the node already has are kept.
        newNode->removeFromParentAndCleanup(false);
    }
    // A root outside the running scene would hold the slide's actions (and the controller) still.
    const bool slide = oldNode && root->isRunning() && (transition == kNodeTransitionSlideFromRight ||
                                   transition == kNodeTransitionSlideFromLeft);
    if (!slide) {
        newNode->setPosition(0, 0);
        if (!newNode->getParent()) {
            root->addChild(newNode);
        }
        // Without a slide the whole switch, hooks included, ends before this call returns.
        finishSwitch(oldNode);
        return;
    }
    const float width = root->getContentSize().width;
    // With a width of 320, a slide from the right starts the new node at 320 and sends the old one
    // to -320; from the left the signs are swapped.
    const float direction = transition == kNodeTransitionSlideFromRight ? 1.0f : -1.0f;
    newNode->setPosition(direction * width, 0);
    if (!newNode->getParent()) {
        root->addChild(newNode);
    }
    newNode->runAction(engine::MoveTo::create(kSlideSeconds, Vec2(0, 0)));
    oldNode->runAction(engine::MoveTo::create(kSlideSeconds, Vec2(-direction * width, 0)));
    // The clean-up rides on the root, which nothing but this controller stops, so a screen that
    // stops its own actions cannot leave the controller stuck in its transition.
    slidingOut = keepOld;
    sliding = true;
    root->runAction(engine::Sequence::create({
        engine::DelayTime::create(kSlideSeconds),
        engine::CallFunc::create([this] { finishSlide(); }),
    }));
}

void NavigationController::finishSlide()
{
    // Both the timed action and the root's clean-up call this, and whichever comes second finds
    // nothing to do.
    if (!sliding) {
        return;
    }
    // The slide's state is cleared before finishing, because a pending request run from
    // `finishSwitch` may start the next slide and set it again.
    sliding = false;
    RefPtr<Node> oldNode = std::move(slidingOut);
    finishSwitch(oldNode.get());
}

void NavigationController::finishSwitch(Node* oldNode)
{
    RefPtr<Node> keep(oldNode);
    if (oldNode && oldNode != getCurrentNode()) {
        if (oldNode->getParent()) {
            // The old node leaves the tree, its actions stopped, before it hears that it has
            // disappeared.
            oldNode->removeFromParentAndCleanup(true);
        }
        if (INavigationNode* left = hooks(oldNode)) {
            left->screenDidDisappear();
        }
    }
    if (Node* current = getCurrentNode()) {
        // A slide cut short leaves the new node part of the way across, so it is put in place
        // here.
        current->setPosition(0, 0);
        if (INavigationNode* shown = hooks(current)) {
            shown->screenDidAppear();
        }
    }
    // Cleared only after the hooks, so a screen that navigates from `screenDidAppear` has its
    // request stored and then run by the next line.
    inTransition = false;
    runPendingRequest();
}

void NavigationController::runPendingRequest()
{
    if (inTransition || pending.kind == RequestKind::None) {
        return;
    }
    Request request = pending;
    // The slot is emptied before the request runs, since running it may store a new one that must
    // not be lost.
    pending = Request();
    switch (request.kind) {
    case RequestKind::Set:
        setNode(request.node.get(), request.transition);
        break;
    case RequestKind::Push:
        // Push and pop each have one slide direction, so knowing whether there was a transition is
        // enough to restore it.
        pushNode(request.node.get(), request.transition != kNodeTransitionNone);
        break;
    case RequestKind::Pop:
        popNode(request.transition != kNodeTransitionNone);
        break;
    case RequestKind::None:
        break;
    }
}

// ui/NavigationController.h
#pragma once

// Shows one node at a time in a root node the size of the window, from a stack of nodes whose
// last is the current one. Switching from the current node to another tells both (when they
// implement INavigationNode) in this order: old will-disappear, new will-appear; once the new
// node is in place, old did-disappear, new did-appear.
//
// Transitions: 0 none; 1 the new node slides in from the right while the old one slides out to
// the left; 2 the reverse. A slide takes 0.3 s, linear, and needs the root in the running scene
// (outside it, the switch is made at once);
// when the root is cleaned up during a slide (removed with cleanup, or its scene replaced), the
// switch ends at once, so the controller never stays stuck in it.
//
// A request that arrives while a switch is under way is not lost: the latest such request is
// kept and carried out as soon as the switch has finished, so the node shown always matches
// the last request made.
//
// One process-wide instance (`sharedNavigationController`), autoreleased when it is made, so
// whoever keeps it retains it; when it goes, the next call makes a new one.

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

#include <vector>

enum NodeTransitionType : int {
    kNodeTransitionNone = 0,
    kNodeTransitionSlideFromRight = 1,
    kNodeTransitionSlideFromLeft = 2,
};

class NavigationController : public engine::Ref {
public:
    static constexpr float kSlideSeconds = 0.3f;

    static NavigationController* sharedNavigationController();
    ~NavigationController() override;

    engine::Node* getRootNode() const { return root.get(); }
    // The node shown (or being shown), null when the stack is empty.
    engine::Node* getCurrentNode() const;
    std::size_t getNodeCount() const { return nodeList.size(); }
    bool isInTransition() const { return inTransition; }

    // Makes `node` the only node. Asked for the node that is already current, it tells it
    // will-appear and did-appear again, and nothing else.
    void setNode(engine::Node* node, int transition);
    // Shows `node` on top of the current one; a node already on the stack is refused.
    void pushNode(engine::Node* node, bool animated);
    // Back to the node below the current one; needs two nodes.
    void popNode(bool animated);

private:
    enum class RequestKind { None, Set, Push, Pop };
    struct Request {
        RequestKind kind = RequestKind::None;
        engine::RefPtr<engine::Node> node;
        int transition = 0;
    };

    NavigationController();
    bool init();
    bool defer(RequestKind kind, engine::Node* node, int transition);
    void switchNodes(engine::Node* oldNode, engine::Node* newNode, int transition);
    void finishSlide();
    void finishSwitch(engine::Node* oldNode);
    void runPendingRequest();
    bool isOnStack(const engine::Node* node) const;

    engine::RefPtr<engine::Node> root;
    std::vector<engine::RefPtr<engine::Node>> nodeList;
    bool inTransition = false;
    bool sliding = false;
    engine::RefPtr<engine::Node> slidingOut;
    Request pending;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

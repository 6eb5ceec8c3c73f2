/*
 * Implements the scene graph's tree, with its life cycle, transforms, colour cascade and drawing
 * walk. Adding a child sets its back pointer and, if the parent is running, enters it at once;
 * removal runs the exit hooks first, then optional cleanup, then unlinks. Children are sorted
 * lazily, when someone asks for them in order, while transforms are computed afresh on each call
 * from position, anchor, scale and rotation. Shown colours are stored and pushed down the tree on
 * change. Actions and schedules live in the director's managers, keyed by the node, and follow its
 * running state.
 */
#include "platform/engine/Node.h"

#include "platform/engine/Action.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Shared by every node, so a reorder moves a child above all equal-z siblings.
unsigned long long nextOrderOfArrival()
{
    static unsigned long long counter = 0;
    return ++counter;
}

constexpr float kPi = 3.14159265358979323846f;

std::size_t liveNodes = 0;

std::uint8_t multiply(std::uint8_t a, std::uint8_t b)
{
    // 255 is the neutral factor; other products truncate, so 128 by 128 gives 16384 / 255 = 64.
    return static_cast<std::uint8_t>(a * b / 255);
}

Scheduler& scheduler()
{
    return Director::sharedDirector()->getScheduler();
}

ActionManager& actionManager()
{
    return Director::sharedDirector()->getActionManager();
}

} // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

Node::Node()
{
    ++liveNodes;
}

Node::~Node()
{
    --liveNodes;
    // Children held by another owner outlive this node, and `parent` is a plain pointer that would
    // be left dangling.
    for (const RefPtr<Node>& child : children) {
        child->parent = nullptr;
    }
}

std::size_t Node::getLiveCount()
{
    return liveNodes;
}

bool Node::init()
{
    return true;
}

// --- Children

void Node::addChild(Node* child)
{
    addChild(child, child ? child->zOrder : 0);
}

void Node::addChild(Node* child, int z)
{
    addChild(child, z, child ? child->tag : kInvalidTag);
}

void Node::addChild(Node* child, int z, int childTag)
{
    assert(child && child->parent == nullptr && child != this);
    // Where the assert is compiled out, a null child, one that still has a parent or the node
    // itself is ignored. A child must leave its old parent before it is added elsewhere.
    if (!child || child->parent || child == this) {
        return;
    }
    child->zOrder = z;
    child->tag = childTag;
    child->orderOfArrival = nextOrderOfArrival();
    child->parent = this;
    children.emplace_back(child);
    childrenNeedSorting = true;
    // The shown colour and opacity are brought up to date before the enter hooks run, so a hook
    // already sees the cascaded values.
    child->updateDisplayedColor(cascadeColor ? displayedColor : Color3B());
    child->updateDisplayedOpacity(cascadeOpacity ? displayedOpacity : 255);
    // A parent that is not running leaves this to its own `onEnter`, which enters the children it
    // finds.
    if (running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    if (!child || child->parent != this) {
        return;
    }
    detachChild(child, cleanupChild);
}

void Node::detachChild(Node* child, bool cleanupChild)
{
    // The list may hold the last reference, and the child is still used after it is erased.
    RefPtr<Node> keep(child);
    // The child's own state, not ours: we may be half-way through our own exit.
    if (child->running) {
        // The hooks and the cleanup run while `parent` is still set, so the child can reach its
        // parent from them.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanupChild) {
        child->cleanup();
    }
    // onExit may have removed the child already (a node that leaves its parent on exit).
    auto found = std::find(children.begin(), children.end(), keep);
    if (found != children.end()) {
        child->parent = nullptr;
        children.erase(found);
        child->showOwnColor();
    }
}

void Node::removeChildByTag(int childTag, bool cleanupChild)
{
    if (Node* child = getChildByTag(childTag)) {
        removeChild(child, cleanupChild);
    }
}

void Node::removeFromParentAndCleanup(bool cleanupNode)
{
    if (parent) {
        parent->removeChild(this, cleanupNode);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren)
{
    std::vector<RefPtr<Node>> leaving;
    // Emptying the list first keeps the loop clear of changes made by hooks: a child that a hook
    // adds here goes into the new list and stays.
    leaving.swap(children);
    for (const RefPtr<Node>& child : leaving) {
        if (child->running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanupChildren) {
            child->cleanup();
        }
        child->parent = nullptr;
        child->showOwnColor();
    }
}

void Node::reorderChild(Node* child, int z)
{
    if (!child || child->parent != this) {
        return;
    }
    child->zOrder = z;
    child->orderOfArrival = nextOrderOfArrival();
    // Sorting waits until the children are next asked for, so many reorders in a row cost one
    // sort.
    childrenNeedSorting = true;
}

Node* Node::getChildByTag(int childTag) const
{
    // Untagged nodes carry this value, so a search for it would return an arbitrary one of them.
    if (childTag == kInvalidTag) {
        return nullptr;
    }
    // With duplicate tags the first in the list wins, and that depends on whether the list has
    // been sorted since the last change.
    for (const RefPtr<Node>& child : children) {
        if (child->tag == childTag) {
            return child.get();
        }
    }
    return nullptr;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const
{
    sortChildren();
    return children;
}

void Node::sortChildren() const
{
    if (!childrenNeedSorting) {
        return;
    }
    // Arrival numbers differ between siblings, so the result is fully determined although
    // `std::sort` is not stable. Children with (z, arrival) of (0, 5), (0, 3) and (-1, 9) end up
    // as (-1, 9), (0, 3), (0, 5).
    std::sort(children.begin(), children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->zOrder != b->zOrder ? a->zOrder < b->zOrder : a->orderOfArrival < b->orderOfArrival;
    });
    childrenNeedSorting = false;
}

// --- Life cycle. Children are walked over a copy: a hook may add or remove nodes.

void Node::onEnter()
{
    // Set before the children are walked, so a child that a hook adds to this node is entered by
    // `addChild` itself.
    running = true;
    resumeSchedulerAndActions();
    const std::vector<RefPtr<Node>> snapshot = getChildren();
    for (const RefPtr<Node>& child : snapshot) {
        // A sibling's hook may have removed this child, or removed it and added it again, in which
        // case it has already entered. The snapshot's reference keeps it alive either way.
        if (child->parent == this && !child->running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish()
{
    const std::vector<RefPtr<Node>> snapshot = getChildren();
    for (const RefPtr<Node>& child : snapshot) {
        if (child->parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart()
{
    const std::vector<RefPtr<Node>> snapshot = getChildren();
    for (const RefPtr<Node>& child : snapshot) {
        if (child->parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child added by an exit hook is not entered into a node that is
    // leaving.
    running = false;
    const std::vector<RefPtr<Node>> snapshot = getChildren();
    for (const RefPtr<Node>& child : snapshot) {
        if (child->parent == this && child->running) {
            child->onExit();
        }
    }
}

void Node::cleanup()
{
    // Does not depend on the running state, so a node that was never entered also drops its
    // actions and schedules.
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<RefPtr<Node>> snapshot = getChildren();
    for (const RefPtr<Node>& child : snapshot) {
        child->cleanup();
    }
}

// --- Geometry

void Node::setPosition(const Vec2& value)
{
    position = value;
}

void Node::setAnchorPoint(const Vec2& value)
{
    anchorPoint = value;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return Vec2(anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height);
}

void Node::setContentSize(const Size& value)
{
    contentSize = value;
}

void Node::setScale(float value)
{
    scaleX = value;
    scaleY = value;
}

void Node::setScaleX(float value)
{
    scaleX = value;
}

void Node::setScaleY(float value)
{
    scaleY = value;
}

void Node::setRotation(float degrees)
{
    rotation = degrees;
}

void Node::setVisible(bool value)
{
    visible = value;
}

AffineTransform Node::nodeToParentTransform() const
{
    // Clockwise degrees in a y-up space are a negative mathematical angle.
    const float radians = -rotation * kPi / 180.0f;
    // An unrotated node skips the trigonometry and gets exact factors.
    const float cosine = rotation == 0 ? 1.0f : std::cos(radians);
    const float sine = rotation == 0 ? 0.0f : std::sin(radians);
    // (a, b) is where the node's x axis points in the parent and (c, d) its y axis. At 90 degrees
    // and scale 1 they are about (0, -1) and (1, 0): x points down, a clockwise turn.
    const float a = cosine * scaleX;
    const float b = sine * scaleX;
    const float c = -sine * scaleY;
    const float d = cosine * scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    // Subtracting the transformed anchor makes it land on `position`. For a 100 by 50 node with
    // anchor (0.5, 0.5), scale 2 and position (200, 100), the anchor (50, 25) becomes (100, 50),
    // so the box's corner lands at (100, 50).
    return AffineTransform::make(a, b, c, d, position.x - (a * anchor.x + c * anchor.y),
                                 position.y - (b * anchor.x + d * anchor.y));
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(Rect(0, 0, contentSize.width, contentSize.height));
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform transform = nodeToParentTransform();
    for (const Node* ancestor = parent; ancestor; ancestor = ancestor->parent) {
        // Each ancestor is applied after what has been gathered so far, from the parent up to the
        // root. Nothing is cached, so the cost grows with the depth.
        transform = ancestor->nodeToParentTransform().after(transform);
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // The result of `convertToNodeSpace` counts from the box's corner; taking off the anchor makes
    // the anchor the origin.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return convertToNodeSpaceAR(touch->getLocation());
}

// --- Colour and opacity

void Node::setColor(const Color3B& value)
{
    color = value;
    // Without a cascading parent the default colour is passed as the neutral factor, just as
    // `addChild` and `showOwnColor` do.
    const Color3B parentColor =
        parent && parent->cascadeColor ? parent->displayedColor : Color3B();
    updateDisplayedColor(parentColor);
}

void Node::setOpacity(std::uint8_t value)
{
    opacity = value;
    const std::uint8_t parentOpacity =
        parent && parent->cascadeOpacity ? parent->displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    displayedColor = color3B(multiply(color.r, parentColor.r), multiply(color.g, parentColor.g),
                             multiply(color.b, parentColor.b));
    // Runs on each update, even one that yields the same value, and before the children get
    // theirs.
    displayedColorChanged();
    // With cascading off the children are still visited, but with the neutral colour, which also
    // clears a tint left from when it was on.
    const Color3B passed = cascadeColor ? displayedColor : Color3B();
    for (const RefPtr<Node>& child : children) {
        child->updateDisplayedColor(passed);
    }
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    displayedOpacity = multiply(opacity, parentOpacity);
    displayedColorChanged();
    const std::uint8_t passed = cascadeOpacity ? displayedOpacity : 255;
    for (const RefPtr<Node>& child : children) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::showOwnColor()
{
    updateDisplayedColor(Color3B());
    updateDisplayedOpacity(255);
}

void Node::setCascadeColorEnabled(bool value)
{
    cascadeColor = value;
    // Setting the unchanged colour again recomputes the subtree under the new flag.
    setColor(color);
}

void Node::setCascadeOpacityEnabled(bool value)
{
    cascadeOpacity = value;
    setOpacity(opacity);
}

// --- Drawing

void Node::visit()
{
    visit(AffineTransform::identity());
}

void Node::visit(const AffineTransform& parentToWorld)
{
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible) {
        return;
    }
    // The node's own transform is applied first, then the parent's.
    const AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
    const std::vector<RefPtr<Node>> snapshot = getChildren();
    // One iterator serves both loops: the list is sorted by z, so the first loop stops at the
    // first child with z of 0 or more, and the second goes on from there above the node's own
    // drawing.
    auto next = snapshot.begin();
    for (; next != snapshot.end() && (*next)->zOrder < 0; ++next) {
        (*next)->visit(toWorld);
    }
    draw(toWorld);
    for (; next != snapshot.end(); ++next) {
        (*next)->visit(toWorld);
    }
}

void Node::draw(const AffineTransform&) {}

// --- Actions

Action* Node::runAction(Action* action)
{
    if (action) {
        // On a node that is not running the action is added paused, and `onEnter` resumes it. The
        // schedule calls below pass `!running` for the same reason.
        actionManager().addAction(action, this, !running);
    }
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // This node is not passed on, unlike in `stopActionByTag`, so the action alone decides what is
    // removed.
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int actionTag)
{
    actionManager().removeActionByTag(actionTag, this);
}

Action* Node::getActionByTag(int actionTag) const
{
    return actionManager().getActionByTag(actionTag, this);
}

std::size_t Node::numberOfRunningActions() const
{
    return actionManager().numberOfRunningActionsInTarget(this);
}

// --- Schedules

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler().scheduleUpdate(this, priority, !running);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay)
{
    scheduler().schedule(selector, this, interval, repeat, delay, !running);
}

void Node::scheduleOnce(ScheduleSelector selector, float delay)
{
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(ScheduleSelector selector)
{
    scheduler().unschedule(selector, this);
}

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned int repeat,
                    float delay)
{
    scheduler().schedule(key, std::move(callback), this, interval, repeat, delay, !running);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay)
{
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(key, this);
}

void Node::unscheduleAllSelectors()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    // Schedules and actions are kept by two separate managers, so both must be told, here and on
    // resuming, or one would run on without the other.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

} // namespace engine

// platform/engine/Node.h
#pragma once

// An element of the scene graph. A node owns (retains) its children, kept in drawing order:
// by z-order, equal z in the order of arrival (a reorder counts as a new arrival). While in the
// running scene it is "running": entering resumes its actions and schedules, leaving pauses
// them, and cleanup stops them for good.
//
// Geometry is in points, y up. The node's transform places its content box (0, 0, width,
// height) in the parent: the anchor (a fraction of the content size) is the point that sits at
// `position`, and scale (negative mirrors) and rotation (degrees, clockwise) turn around it.
//
// Colour and opacity are the node's own; with cascading on, a child shows its own value
// multiplied by the parent's shown value. `updateDisplayedColor` hands subclasses the result.
//
// Drawing: `visit` walks the subtree (children with z < 0, the node itself, then the rest)
// and calls `draw` with each node's world transform. Node draws nothing; visible content
// (sprites, labels) overrides `draw`.

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scheduler.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Action;
class Touch;

constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    // How many nodes exist now, in the scene or not: what a leak of nodes shows in.
    static std::size_t getLiveCount();
    virtual bool init();

    // --- Children
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup);
    void removeChildByTag(int tag, bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // In drawing order.
    const std::vector<RefPtr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return children.size(); }
    Node* getParent() const { return parent; }

    int getZOrder() const { return zOrder; }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }

    // --- Life cycle in the running scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and schedules of this node and its whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running; }

    // --- Geometry
    virtual void setPosition(const Vec2& value);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position; }
    virtual void setAnchorPoint(const Vec2& value);
    const Vec2& getAnchorPoint() const { return anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& value);
    const Size& getContentSize() const { return contentSize; }
    virtual void setScale(float value);
    float getScale() const { return scaleX; }
    virtual void setScaleX(float value);
    float getScaleX() const { return scaleX; }
    virtual void setScaleY(float value);
    float getScaleY() const { return scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation; }
    virtual void setVisible(bool value);
    bool isVisible() const { return visible; }

    // The content box in the parent's space.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, measured from the anchor point rather than the content's corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- Colour and opacity
    virtual void setColor(const Color3B& value);
    const Color3B& getColor() const { return color; }
    const Color3B& getDisplayedColor() const { return displayedColor; }
    virtual void setOpacity(std::uint8_t value);
    std::uint8_t getOpacity() const { return opacity; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity; }
    void setCascadeColorEnabled(bool value);
    bool isCascadeColorEnabled() const { return cascadeColor; }
    void setCascadeOpacityEnabled(bool value);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);

    // --- Drawing
    // Draws the subtree as if its parent's space were the target's space (a render texture
    // visits a node this way); the director visits the running scene with it.
    void visit();
    virtual void visit(const AffineTransform& parentToWorld);
    virtual void draw(const AffineTransform& nodeToWorld);

    // --- Actions (run by the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- Schedules (on the director's scheduler; paused while the node is not running)
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(ScheduleSelector selector, float interval = 0, unsigned int repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(ScheduleSelector selector, float delay);
    void unschedule(ScheduleSelector selector);
    void schedule(const std::string& key, TimerCallback callback, float interval = 0,
                  unsigned int repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

protected:
    // Called when the displayed colour or opacity has changed (a sprite refreshes its quad).
    virtual void displayedColorChanged() {}

private:
    void sortChildren() const;
    // Out of a cascading parent: back to the node's own colour and opacity.
    void showOwnColor();
    void detachChild(Node* child, bool cleanup);

    Node* parent = nullptr;
    mutable std::vector<RefPtr<Node>> children;
    mutable bool childrenNeedSorting = false;
    int zOrder = 0;
    unsigned long long orderOfArrival = 0;
    int tag = kInvalidTag;
    bool running = false;

    Vec2 position;
    Vec2 anchorPoint;
    Size contentSize;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    bool visible = true;

    Color3B color;
    Color3B displayedColor;
    std::uint8_t opacity = 255;
    std::uint8_t displayedOpacity = 255;
    bool cascadeColor = false;
    bool cascadeOpacity = false;
};

} // namespace engine

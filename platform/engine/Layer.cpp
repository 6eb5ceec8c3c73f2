/*
 * Keeps a node's entries in the director's touch and keypad dispatchers in step with two flags and
 * with whether the node is running. The setters store the wish and go to a dispatcher only while
 * the layer runs; otherwise `onEnter` acts on the stored flags later, and `onExit` withdraws both
 * entries.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"
#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

namespace {

TouchDispatcher& touchDispatcher()
{
    return Director::sharedDirector()->getTouchDispatcher();
}

KeypadDispatcher& keypadDispatcher()
{
    return Director::sharedDirector()->getKeypadDispatcher();
}

} // namespace

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

bool Layer::init()
{
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::sharedDirector()->getWinSize());
    return Node::init();
}

void Layer::onEnter()
{
    if (touchEnabled) {
        registerWithTouchDispatcher();
    }
    if (keypadEnabled) {
        keypadDispatcher().addDelegate(this);
    }
    // Registering comes before this call, so the layer is added to the dispatchers ahead of its
    // children, whose own `onEnter` runs inside it.
    Node::onEnter();
}

void Layer::onExit()
{
    // Neither removal looks at the flags, so the dispatchers are asked to remove this layer even
    // if it was not registered.
    unregisterTouches();
    keypadDispatcher().removeDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher()
{
    touchDispatcher().addTargetedDelegate(this, touchPriority, true);
}

void Layer::unregisterTouches()
{
    touchDispatcher().removeDelegate(this);
}

void Layer::setTouchEnabled(bool value)
{
    // An unchanged value must stop here, or a running layer would be registered a second time.
    if (touchEnabled == value) {
        return;
    }
    touchEnabled = value;
    if (isRunning()) {
        if (value) {
            registerWithTouchDispatcher();
        } else {
            unregisterTouches();
        }
    }
}

void Layer::setTouchPriority(int value)
{
    if (touchPriority == value) {
        return;
    }
    touchPriority = value;
    if (touchEnabled && isRunning()) {
        // The dispatcher is given the priority only on registration, so a live entry has to be
        // removed and added again to pick up the new one.
        unregisterTouches();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool value)
{
    if (keypadEnabled == value) {
        return;
    }
    keypadEnabled = value;
    if (isRunning()) {
        if (value) {
            keypadDispatcher().addDelegate(this);
        } else {
            keypadDispatcher().removeDelegate(this);
        }
    }
}

} // namespace engine

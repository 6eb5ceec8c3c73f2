/*
 * Makes the root node, which reads the director's window size once, when it is initialised.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::sharedDirector()->getWinSize());
    return Node::init();
}

} // namespace engine

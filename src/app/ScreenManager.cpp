#include "app/ScreenManager.h"

#include "framework/CSMLogger.h"
#include "screens/AbstractScreen.h"
#include "ui/NavigationController.h"

namespace {

ScreenManager* instance = nullptr;

} // namespace

ScreenManager* ScreenManager::sharedManager()
{
    if (!instance) {
        instance = new ScreenManager();
        instance->init();
    }
    return instance;
}

ScreenManager* ScreenManager::existingManager()
{
    return instance;
}

void ScreenManager::destroy()
{
    ScreenManager* dying = instance;
    instance = nullptr;
    delete dying;
}

ScreenManager::ScreenManager() = default;

bool ScreenManager::init()
{
    setNavController(NavigationController::sharedNavigationController());
    return navController != nullptr;
}

ScreenManager::~ScreenManager()
{
    if (navController) {
        navController->getRootNode()->removeFromParentAndCleanup(true);
    }
    navController.reset();
    // The screens go last: a reference of ours, not a delete, so a screen still held by the
    // autorelease pool or an action dies when they let go.
    screens.clear();
}

void ScreenManager::setNavController(NavigationController* controller)
{
    navController = controller;
}

void ScreenManager::registerScreen(ScreenID::ID id, Factory create)
{
    factories[id] = create;
}

AbstractScreen* ScreenManager::getScreen(ScreenID::ID id)
{
    auto found = screens.find(id);
    if (found != screens.end()) {
        return found->second.get();
    }
    auto factory = factories.find(id);
    AbstractScreen* screen = factory != factories.end() && factory->second ? factory->second() : nullptr;
    if (!screen) {
        CSMLOG(CSMLOG_INFO, "ScreenManager: no screen %u", unsigned(id));
    }
    screens[id] = screen;
    return screen;
}

AbstractScreen* ScreenManager::getCreatedScreen(ScreenID::ID id) const
{
    auto found = screens.find(id);
    return found == screens.end() ? nullptr : found->second.get();
}

AbstractScreen* ScreenManager::setScreen(ScreenID::ID id, int transition)
{
    AbstractScreen* screen = getScreen(id);
    if (!screen) {
        return nullptr;
    }
    // The shown screen is only told again, and the stack stays as it is. During a switch the
    // navigation controller takes the request, so that it overtakes one made before it.
    if (screen == navController->getCurrentNode() && !navController->isInTransition()) {
        screen->screenWillAppear();
        screen->screenDidAppear();
    } else {
        navController->setNode(screen, transition);
    }
    return screen;
}

AbstractScreen* ScreenManager::setScreen(ScreenID::ID id, bool animated)
{
    return setScreen(id, animated ? kNodeTransitionSlideFromRight : kNodeTransitionNone);
}

void ScreenManager::pushScreen(ScreenID::ID id, bool animated)
{
    AbstractScreen* screen = getScreen(id);
    if (screen && screen != navController->getCurrentNode()) {
        navController->pushNode(screen, animated);
    }
}

void ScreenManager::popScreen(bool animated)
{
    navController->popNode(animated);
}

AbstractScreen* ScreenManager::preloadScreen(ScreenID::ID id)
{
    return getScreen(id);
}

// app/ScreenManager.h
#pragma once

// Full-window screens by number, shown one at a time through the navigation controller, whose
// root node lives in the game view's scene. A screen is created on its first request and kept
// (one reference held here) until the manager goes, so the same object is shown each time its
// number is asked for. A number without a factory yields no screen, and a request for it
// changes nothing. Engine thread only; one process-wide instance.

#include "app/ScreenID.h"

#include "platform/engine/RefPtr.h"

#include <map>

class AbstractScreen;
class NavigationController;

class ScreenManager {
public:
    using Factory = AbstractScreen* (*)();

    static ScreenManager* sharedManager();
    static void destroy();
    // Null when none exists (nothing is created).
    static ScreenManager* existingManager();

    virtual ~ScreenManager();
    virtual NavigationController* getNavController() const { return navController.get(); }
    virtual void setNavController(NavigationController* controller);

    // `create` returns an autoreleased screen or null; it replaces an earlier factory of `id`,
    // which matters only until the screen is first asked for.
    void registerScreen(ScreenID::ID id, Factory create);

    // The screen of `id` as the only one shown; null when `id` has no screen. Asked for the
    // screen already shown (the top of the stack), it tells it will-appear and did-appear again
    // and nothing else: the stack below stays. During a switch every request goes to the
    // navigation controller, whose latest request wins.
    AbstractScreen* setScreen(ScreenID::ID id, int transition);
    AbstractScreen* setScreen(ScreenID::ID id, bool animated);
    void pushScreen(ScreenID::ID id, bool animated);
    void popScreen(bool animated);
    AbstractScreen* preloadScreen(ScreenID::ID id);

    // The screen of `id` if it was created.
    AbstractScreen* getCreatedScreen(ScreenID::ID id) const;

private:
    ScreenManager();
    bool init();
    AbstractScreen* getScreen(ScreenID::ID id);

    std::map<ScreenID::ID, Factory> factories;
    // Screens created, and the numbers whose factory gave none (never asked again).
    std::map<ScreenID::ID, engine::RefPtr<AbstractScreen>> screens;
    engine::RefPtr<NavigationController> navController;
};

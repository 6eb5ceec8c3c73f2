// app/GameView.h
#pragma once

// The owner of the game scene. Created, it shows the loading scene (the director runs with it,
// or replaces whatever runs). `start`, once the atlases are in, builds the game scene with its
// tiled background and mirrored gradient (hidden until a screen shows it), cross-fades to it,
// makes the game's one drawing area (the window's width, its height without the top bar and the
// footer) for SharedDrawingArea and registers the screens; later calls do nothing. An area that
// cannot be made (no drawing surface) is logged as a start-up failure and left null. The
// background is built only from frames that exist with a positive size, so missing art leaves a
// gap, never a hang. Engine thread only; one process-wide instance.

#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"

#include <string>

namespace engine {
class Node;
class Scene;
}

class GameView : public engine::Ref {
public:
    static constexpr float kCrossFadeSeconds = 0.6f;

    static GameView* sharedView();
    // Null when none exists (nothing is created).
    static GameView* existingView();
    // Destroys the screen manager, then the view.
    static void destroy();

    ~GameView() override;

    void start();
    bool getIsStarted() const { return started; }
    void setBGVisible(bool visible);
    void registerScreens();

    engine::Scene* getScene() const { return scene.get(); }
    engine::Node* getBackgroundNode() const { return backgroundNode.get(); }
    // The GL vendor, renderer, version and extensions, as taken when the view was made.
    const std::string& getOpenGLInfo() const { return openGLInfo; }

private:
    GameView();
    bool init();
    void createDrawingArea();
    void addTiledPattern();
    void addGradient();

    engine::RefPtr<engine::Scene> scene;
    std::string openGLInfo;
    bool started = false;
    engine::RefPtr<engine::Node> backgroundNode;
};

// bench/ReplayStage.h
#pragma once

// Where the frame benchmarks replay: a headless GL ES context with the engine on it, quill-track's
// stand-in host, and a drawing area of the canvas's size on a device surface of the given kind,
// alone in the director's running scene and drawn once. Leaving takes the scene's nodes down
// while the context is still there.

#include "HeadlessEngine.h"
#include "RenderHost.h"
#include "TrackRender.h"
#include "drawing/GLDrawingSurface.h"
#include "screens/DrawingArea.h"

#include "platform/engine/Director.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"

#include <string>

class ReplayStage {
    // First made, last gone: the context outlives every node and surface below.
    HeadlessEngine headless;
    RenderHost host{"", "{}"};

public:
    ReplayStage() = default;
    ReplayStage(const ReplayStage&) = delete;
    ReplayStage& operator=(const ReplayStage&) = delete;

    ~ReplayStage()
    {
        if (scene) {
            scene->removeAllChildrenWithCleanup(true);
        }
    }

    // False with `error` saying why when the context or the surface cannot be made.
    bool start(TrackRender::Surface kind, const engine::Size& canvas, std::string& error)
    {
        if (!headless.start(static_cast<int>(canvas.width), static_cast<int>(canvas.height))) {
            error = headless.getError();
            return false;
        }
        surface = TrackRender::createSurface(kind, canvas, error);
        if (!surface) {
            return false;
        }
        area = DrawingArea::drawingAreaWithSurface(canvas, surface.get());
        scene = engine::Scene::create();
        scene->addChild(area.get());
        director = engine::Director::sharedDirector();
        director->runWithScene(scene.get());
        director->mainLoop(0.0f);
        return true;
    }

    engine::RefPtr<GLDrawingSurface> surface;
    engine::RefPtr<DrawingArea> area;
    engine::Director* director = nullptr;

private:
    engine::RefPtr<engine::Scene> scene;
};

// bench/ReplayStage.h
#pragma once

// Where the frame benchmarks replay: a headless GL ES context with the engine on it, quill-track's
// stand-in host, and a drawing area of the canvas's size on a device surface of the given kind,
// alone in the director's running scene and drawn once. Leaving takes the scene's nodes down
// while the context is still there. A frame benchmark runs once on each device surface.

#include "HeadlessEngine.h"
#include "RenderHost.h"
#include "TrackRender.h"
#include "drawing/GLDrawingSurface.h"
#include "screens/DrawingArea.h"

#include "platform/engine/Director.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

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

    // Registers `run` as <name>/cpu_surface and <name>/fetch_surface, one run each (a whole
    // replay) timed in milliseconds; `run` is given the surface and its short name.
    static void registerOnEachSurface(const char* name,
                                      void (*run)(benchmark::State&, TrackRender::Surface, const char*))
    {
        const std::pair<TrackRender::Surface, const char*> surfaces[] = {{TrackRender::Surface::Cpu, "cpu"},
                                                                          {TrackRender::Surface::Fetch, "fetch"}};
        for (const auto& [kind, label] : surfaces) {
            benchmark::RegisterBenchmark((std::string(name) + "/" + label + "_surface").c_str(), run, kind, label)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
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

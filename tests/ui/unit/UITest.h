// ui/UITest.h
#pragma once

// A fresh engine per test with a running scene of 320 x 480 points, and touches sent the way
// the host sends them: through the director (view pixels, y down) into the touch dispatcher.

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

class UITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director* director = engine::Director::sharedDirector();
        director->setRenderingEnabled(false);
        director->setFrameSize(engine::Size(320, 480));
        scene = engine::Scene::create();
        director->runWithScene(scene.get());
        director->mainLoop(0);
    }
    void TearDown() override
    {
        scene.reset();
        engine::Director::destroy();
        engine::NotificationCenter::purgeNotificationCenter();
        engine::AutoreleasePool::shared().drain();
    }

public:
    static void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) {
            engine::Director::sharedDirector()->mainLoop(dt);
        }
    }
    // Scene points (y up).
    static void touch(engine::TouchPhase phase, float x, float y, int id = 1)
    {
        engine::Director* director = engine::Director::sharedDirector();
        director->handleTouch(phase, id, director->convertToUI(engine::Vec2(x, y)));
    }
    static void press(float x, float y, int id = 1) { touch(engine::TouchPhase::Began, x, y, id); }
    static void moveTo(float x, float y, int id = 1) { touch(engine::TouchPhase::Moved, x, y, id); }
    static void release(float x, float y, int id = 1) { touch(engine::TouchPhase::Ended, x, y, id); }
    static void cancel(float x, float y, int id = 1) { touch(engine::TouchPhase::Cancelled, x, y, id); }
    static void tap(float x, float y)
    {
        press(x, y);
        release(x, y);
    }

protected:
    engine::RefPtr<engine::Scene> scene;
};

// engine/EngineTest.h
#pragma once

// A fresh engine for every test: the director (and with it scheduler, action manager and
// dispatchers) is destroyed afterwards, the pool drained, the clock and the notification
// centre reset, so no test sees another's state and every object is freed under ASan.

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"

#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::sharedDirector()->setRenderingEnabled(false);
    }
    void TearDown() override
    {
        engine::Director::destroy();
        engine::NotificationCenter::purgeNotificationCenter();
        engine::Clock::setSource(nullptr);
        engine::AutoreleasePool::shared().drain();
    }

    static engine::Director& director() { return *engine::Director::sharedDirector(); }
    static void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) {
            director().mainLoop(dt);
        }
    }
};

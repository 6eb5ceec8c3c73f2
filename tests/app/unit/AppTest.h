// app/AppTest.h
#pragma once

// A fresh engine and recording host for each test of the game shell: the director runs
// without drawing and is destroyed afterwards, the clock is hand-driven, the pool drained,
// the search paths and the frame cache emptied.

#include "support/RecordingBridge.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cstdint>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::setSource([this] { return clockMicroseconds; });
        engine::Director::sharedDirector()->setRenderingEnabled(false);
    }
    void TearDown() override
    {
        engine::Director::destroy();
        engine::NotificationCenter::purgeNotificationCenter();
        engine::SpriteFrameCache::purge();
        engine::FileUtils::sharedFileUtils()->setSearchPaths({});
        engine::Clock::setSource(nullptr);
        engine::AutoreleasePool::shared().drain();
    }

    static engine::Director& director() { return *engine::Director::sharedDirector(); }
    static void window(float width, float height) { director().setFrameSize(engine::Size(width, height)); }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            director().mainLoop(1.0f / 60);
        }
    }
    void advanceMilliseconds(double ms) { clockMicroseconds += std::int64_t(ms * 1000); }

    RecordingBridge host;
    std::int64_t clockMicroseconds = 1000000;
};

// app/gl/GameShellTest.h
#pragma once

// The real start-up on a headless GL ES 2.0 window: the generated atlases and fonts as the
// resource root, a recording host, the game application made by the engine when the surface
// is created, frames driven as the host's renderer drives them on a hand-driven clock.

#include "support/RecordingBridge.h"

#include "platform/engine/Image.h"
#include "platform/gl/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

struct Pixel {
    std::uint8_t r, g, b, a;
};

class GameShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the window and tells the renderer the surface exists, as the host's renderer does
    // (surface creation ends with the game's appearance).
    void createSurface(int width, int height);
    // The device takes the context away in the background and gives a new one back.
    void loseAndRestoreContext();
    void frames(int count);
    // Frames until the game view has started and its cross-fade is over; false when it never does.
    bool runUntilStarted(int maxFrames = 200);

    engine::Image window() const;
    std::string saveScreenshot(const engine::Image& image, const std::string& name) const;

    platform::gl::HeadlessGLContext context;
    RecordingBridge host;
    std::int64_t clockMicroseconds = 1000000;
    int width = 0;
    int height = 0;
};

Pixel pixelAt(const engine::Image& image, int x, int y);
// A host fixture file's text.
std::string hostFixture(const std::string& name);

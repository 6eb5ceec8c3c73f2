// ui/UIGLTest.h
#pragma once

// A 320 x 480 headless GL window with the engine on it, a small atlas of plain frames for the
// widgets (each a flat colour with a darker one-pixel border, so stretched parts show), and
// touches sent through the director as in the unit tests.

#include "GLTestFixture.h"

#include "platform/engine/Director.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/gl/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <string>

class UIGLTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 480;

    void SetUp() override;
    void TearDown() override;

    // Adds frame `name` of `w` x `h` pixels in `fill` to the sprite-frame cache.
    static void addFrame(const std::string& name, int w, int h, RGBA fill);
    // The 60 x 30 button backgrounds "test/button-<state>" (blue, orange, grey, green) and the
    // 40 x 20 brown "test/row" that the widget pictures are drawn with.
    static void addButtonAndRowFrames();
    // Writes a `w` x `h` PNG of one colour; returns its path.
    static std::string writePNG(const std::string& name, int w, int h, RGBA fill);
    void drawFrame();
    engine::Image window() const;

    static void touch(engine::TouchPhase phase, float x, float y)
    {
        engine::Director* director = engine::Director::sharedDirector();
        director->handleTouch(phase, 1, director->convertToUI(engine::Vec2(x, y)));
    }

    platform::gl::HeadlessGLContext context;
    engine::RefPtr<engine::Scene> scene;
};

extern const RGBA kButtonBlue;
extern const RGBA kButtonOrange;
extern const RGBA kButtonGrey;
extern const RGBA kButtonGreen;
extern const RGBA kRowBrown;
extern const RGBA kTrackGrey;
extern const RGBA kThumbWhite;
extern const RGBA kPlaceholderPink;

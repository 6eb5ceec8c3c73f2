// tests/gl/GLTestFixture.h
#pragma once

// A headless GL window of a fixed size with the engine set up on it as the host's renderer
// would, plus picture helpers: read pixels back and compare them with expectations, writing
// the pictures compared into the build tree when a check fails.

#include "platform/engine/Image.h"
#include "platform/gl/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

struct RGBA {
    std::uint8_t r, g, b, a;
    bool operator==(const RGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& out, const RGBA& c);

class GLTestFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override;
    void TearDown() override;

    // Destroys the context and makes a new one (the device lost it), then tells the engine the
    // surface was created again.
    void loseAndRestoreContext();
    // One frame of the running scene, `dt` seconds after the previous one.
    void drawFrame(float dt = 0);
    engine::Image window() const;

    platform::gl::HeadlessGLContext context;
};

// Pixel (x, y) of an image counted from the bottom-left, as scene points with content scale 1.
RGBA pixelAt(const engine::Image& image, int x, int y);

// Writes `image` under the build tree's picture folder, named after the running test and
// `suffix`; returns the path written.
std::string savePicture(const engine::Image& image, const std::string& suffix);

// A texture of `w` x `h` pixels filled by a rule, top row first.
engine::Image makeImage(int w, int h, RGBA (*colorAt)(int x, int y));

// Compares two images byte for byte; on a difference, both are saved and the failure says where.
::testing::AssertionResult imagesEqual(const engine::Image& expected, const engine::Image& actual,
                                       const std::string& name);

// A file in the running test's own work folder in the build tree (created on demand).
std::string workPath(const std::string& name);
void writeTextFile(const std::string& path, const std::string& text);

// Runs `scene` (or the scene around `node`) as the director's only scene.
namespace engine {
class Node;
class Scene;
}
engine::Scene* runScene(engine::Node* content);

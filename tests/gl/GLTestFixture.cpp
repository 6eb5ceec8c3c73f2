/*
 * Gives each GL test its own context with the engine attached, and supplies the picture helpers
 * the tests share. A test builds nodes, hands them to runScene, advances with drawFrame and reads
 * the result through window(). Images are stored top row first, while pixelAt counts rows from the
 * bottom as scene points do, and the helpers convert between the two.
 */
#include "GLTestFixture.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screenshot.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

std::ostream& operator<<(std::ostream& out, const RGBA& c)
{
    // Without the casts the 8-bit channels would print as characters.
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

void GLTestFixture::SetUp()
{
    // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
    ASSERT_TRUE(context.create(kWidth, kHeight)) << context.getError();
    engine::SurfaceRenderer::shared().surfaceCreated(kWidth, kHeight);
}

void GLTestFixture::TearDown()
{
    // The engine lets go of its objects while the context still exists, because deleting GL
    // objects needs a current one. The pool is drained after the director and the caches, and the
    // context goes last.
    engine::SurfaceRenderer::shared().shutdown();
    engine::Director::destroy();
    engine::TextureCache::purge();
    engine::ShaderCache::purge();
    engine::AutoreleasePool::shared().drain();
    context.destroy();
}

void GLTestFixture::loseAndRestoreContext()
{
    // The pause happens while the old context is alive, and the resume only once the new one
    // exists. ContextLossTest expects exactly one background and one foreground event from this
    // sequence.
    engine::SurfaceRenderer::shared().pause();
    context.destroy();
    ASSERT_TRUE(context.create(kWidth, kHeight)) << context.getError();
    engine::SurfaceRenderer::shared().resume();
    engine::SurfaceRenderer::shared().surfaceCreated(kWidth, kHeight);
}

void GLTestFixture::drawFrame(float dt)
{
    // Time comes from the caller and not from a clock, so a test repeats exactly. The default step
    // of 0 draws without advancing.
    engine::SurfaceRenderer::beginFrame();
    engine::Director::sharedDirector()->mainLoop(dt);
    engine::SurfaceRenderer::endFrame();
}

engine::Image GLTestFixture::window() const
{
    return engine::Screenshot::captureWindow();
}

RGBA pixelAt(const engine::Image& image, int x, int y)
{
    // In the 64 x 48 window, pixel (2, 0) is in stored row 47, at byte (47 * 64 + 2) * 4 = 12040.
    // The coordinates are not checked and must lie inside the image.
    const std::size_t row = static_cast<std::size_t>(image.getHeight() - 1 - y);
    const unsigned char* p = &image.getData()[(row * image.getWidth() + x) * 4];
    return RGBA{p[0], p[1], p[2], p[3]};
}

std::string savePicture(const engine::Image& image, const std::string& suffix)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "picture";
    for (char& c : name) {
        // Names of parameterized tests contain slashes, which would act as folders in the path.
        if (c == '/') {
            c = '_';
        }
    }
    std::filesystem::create_directories(QUILL_PICTURE_DIR);
    const std::string path = std::string(QUILL_PICTURE_DIR) + "/" + name + "-" + suffix + ".png";
    image.saveToPNG(path);
    return path;
}

engine::Image makeImage(int w, int h, RGBA (*colorAt)(int x, int y))
{
    std::vector<unsigned char> pixels;
    // Here y counts down from the top row, the opposite of pixelAt.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const RGBA c = colorAt(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return engine::Image(w, h, std::move(pixels));
}

::testing::AssertionResult imagesEqual(const engine::Image& expected, const engine::Image& actual,
                                       const std::string& name)
{
    // Sizes are compared as well as bytes, because a 2 x 6 and a 3 x 4 image both hold 48 bytes.
    if (expected.getWidth() == actual.getWidth() && expected.getHeight() == actual.getHeight() &&
        expected.getData() == actual.getData()) {
        return ::testing::AssertionSuccess();
    }
    const std::string expectedPath = savePicture(expected, name + "-expected");
    const std::string actualPath = savePicture(actual, name + "-actual");
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << name << ": pictures differ (" << expected.getWidth() << "x" << expected.getHeight() << " vs "
            << actual.getWidth() << "x" << actual.getHeight() << ")";
    // With unequal byte counts, indexing both buffers together would run past the shorter one, so
    // the message then gives only the sizes.
    if (expected.getData().size() == actual.getData().size()) {
        for (std::size_t i = 0; i < expected.getData().size(); i += 4) {
            if (std::equal(&expected.getData()[i], &expected.getData()[i] + 4, &actual.getData()[i])) {
                continue;
            }
            // In an image 8 wide, byte 76 is pixel 19, which is column 3 of row 2.
            const std::size_t index = i / 4;
            failure << "; first at column " << index % expected.getWidth() << ", row from top "
                    << index / expected.getWidth();
            break;
        }
    }
    return failure << "; written to " << expectedPath << " and " << actualPath;
}

std::string workPath(const std::string& name)
{
    // A folder per test: ctest runs the tests of this program in parallel processes.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = std::string(QUILL_GL_WORK_DIR) + "/" +
                               (info ? std::string(info->test_suite_name()) + "." + info->name() : "shared");
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

void writeTextFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps line ends as given. The stream closes on return, so the caller can read
    // the file at once.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

engine::Scene* runScene(engine::Node* content)
{
    engine::Scene* scene = engine::Scene::create();
    // Null content is allowed and runs an empty scene.
    if (content) {
        scene->addChild(content);
    }
    engine::Director::sharedDirector()->runWithScene(scene);
    return scene;
}

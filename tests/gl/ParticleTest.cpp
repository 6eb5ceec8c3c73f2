/*
 * Runs particle effects loaded from plist files and checks that a seed fixes the picture, that a
 * finished effect leaves its scene, and that extreme values stay bounded. Time moves only by the
 * step given to drawFrame and the particles follow the system's own seed, so two runs can be
 * compared byte for byte. SetUp writes the texture and the plist to the test's work folder before
 * a system is created from them.
 */
#include "GLTestFixture.h"

#include "platform/engine/Director.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Scene.h"

#include <cstdlib>
#include <random>

using namespace engine;

namespace {

// The extra text goes in just before the closing dict tag, so it must consist of whole key and
// value pairs. The texture is given by bare name, which is why SetUp puts dot.png beside the
// plist.
std::string effect(const std::string& extra)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
<key>maxParticles</key><integer>60</integer>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>particleLifespan</key><real>1.0</real><key>particleLifespanVariance</key><real>0.3</real>
<key>speed</key><real>40</real><key>speedVariance</key><real>20</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>60</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-30</real>
<key>sourcePositionVariancex</key><real>4</real><key>sourcePositionVariancey</key><real>1</real>
<key>startParticleSize</key><real>3</real><key>startParticleSizeVariance</key><real>2</real>
<key>finishParticleSize</key><real>1</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.6</real><key>startColorBlue</key><real>0.2</real>
<key>startColorAlpha</key><real>1</real><key>startColorGreenVariance</key><real>0.4</real>
<key>finishColorRed</key><real>0.2</real><key>finishColorGreen</key><real>0.2</real><key>finishColorBlue</key><real>1</real>
<key>finishColorAlpha</key><real>0.5</real>
<key>textureFileName</key><string>dot.png</string>
)" + extra + "</dict></plist>\n";
}

class ParticleTest : public GLTestFixture {
protected:
    void SetUp() override
    {
        GLTestFixture::SetUp();
        // A white opaque dot leaves the colours to the effect.
        ASSERT_TRUE(makeImage(4, 4, [](int, int) { return RGBA{255, 255, 255, 255}; }).saveToPNG(workPath("dot.png")));
        writeTextFile(workPath("effect.plist"), effect(""));
    }

    // A fresh effect with `seed` at the bottom centre, run for a second of 30 frames.
    Image run(unsigned seed)
    {
        ParticleSystemQuad* system = ParticleSystemQuad::create(workPath("effect.plist"));
        EXPECT_NE(system, nullptr);
        // The seed is set before the first frame, so it governs the particles from the start.
        system->setSeed(seed);
        system->setPosition(32, 8);
        Scene* scene = Scene::create();
        scene->addChild(system);
        // Each run replaces the previous scene, so the window shows one system even when a test
        // calls this several times.
        Director::sharedDirector()->replaceScene(scene);
        for (int frame = 0; frame < 30; ++frame) {
            drawFrame(1 / 30.0f);
        }
        // Guards against comparing nearly empty pictures.
        EXPECT_GT(system->getParticleCount(), 20u);
        return window();
    }
};

bool anyInk(const Image& image)
{
    // Steps over whole pixels and skips the alpha byte, since an opaque black background is not
    // ink.
    for (std::size_t i = 0; i < image.getData().size(); i += 4) {
        if (image.getData()[i] || image.getData()[i + 1] || image.getData()[i + 2]) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST_F(ParticleTest, FixedSeedRendersTheSamePixelsTwice)
{
    const Image first = run(7);
    ASSERT_TRUE(anyInk(first));
    // Other users of random numbers do not disturb the effect's own generator.
    std::srand(99);
    for (int i = 0; i < 10; ++i) {
        (void)std::rand();
    }
    const Image second = run(7);
    EXPECT_TRUE(imagesEqual(first, second, "same-seed"));
    // The bytes are compared directly because a difference is wanted here, and imagesEqual would
    // save both pictures as a failure.
    EXPECT_FALSE(run(8).getData() == first.getData()) << "the seed decides the particles";
}

TEST_F(ParticleTest, ShortEffectStopsAndRemovesItself)
{
    // The reference keeps the system alive after the scene drops it, so the loop can still ask for
    // its parent.
    RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(workPath("effect.plist"));
    ASSERT_NE(system, nullptr);
    system->setDuration(0.1f);
    system->setAutoRemoveOnFinish(true);
    Scene* scene = runScene(system.get());
    drawFrame();
    // Emission lasts 0.1 s and a particle at most 1.3 s, about 42 frames together, so 60 frames
    // are enough. The limit also ends the loop if the system never leaves.
    for (int frame = 0; frame < 60 && system->getParent(); ++frame) {
        // Three steps of 1/30 s have passed by now, and particles live at least 0.7 s, so some
        // must be present.
        if (frame == 3) {
            EXPECT_GT(system->getParticleCount(), 0u);
        }
        drawFrame(1 / 30.0f);
    }
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, OutlandishNumbersAreBounded)
{
    // 1e300 fits a double but neither a float nor an int, and dividing by a lifespan of 1e-30
    // gives an enormous rate.
    writeTextFile(workPath("wild.plist"),
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                  "<key>maxParticles</key><real>1e300</real><key>particleLifespan</key><real>1e-30</real>"
                  "<key>speed</key><real>-1e300</real><key>blendFuncSource</key><integer>12345</integer>"
                  "</dict></plist>");
    ParticleSystemQuad* system = ParticleSystemQuad::create(workPath("wild.plist"));
    ASSERT_NE(system, nullptr);
    EXPECT_LE(system->getTotalParticles(), ParticleSystemQuad::kMaxParticles);
    runScene(system);
    for (int frame = 0; frame < 5; ++frame) {
        // Each step is far longer than a particle's life.
        drawFrame(1.0f);
    }
    EXPECT_LE(system->getParticleCount(), std::size_t(ParticleSystemQuad::kMaxParticles));
    EXPECT_EQ(ParticleSystemQuad::create(workPath("missing.plist")), nullptr);
}

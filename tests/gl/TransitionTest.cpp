/*
 * Runs cross-fades between plain coloured scenes and checks both the blended pixels and which
 * scenes count as entered. Time moves only by the step given to drawFrame: the first frame after a
 * request starts the fade, and later steps advance it. The parameterised test interrupts a fade
 * halfway with each kind of request and expects the same end state.
 */
#include "GLTestFixture.h"

#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/TransitionCrossFade.h"

using namespace engine;

namespace {

Scene* filled(const Color4B& color)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(color));
    return scene;
}

using TransitionTest = GLTestFixture;

} // namespace

TEST_F(TransitionTest, CrossFadeBlendsOverSixTenthsOfASecond)
{
    Director* director = Director::sharedDirector();
    // The test still asks the scenes for their state after they were replaced, so it holds its own
    // references.
    RefPtr<Scene> red = filled(color4B(255, 0, 0, 255));
    RefPtr<Scene> blue = filled(color4B(0, 0, 255, 255));
    director->runWithScene(red.get());
    drawFrame();
    director->replaceScene(TransitionCrossFade::create(0.6f, blue.get()));

    drawFrame(); // the fade starts: all red
    EXPECT_EQ(pixelAt(window(), 5, 5), (RGBA{255, 0, 0, 255}));
    EXPECT_TRUE(blue->isRunning()) << "the incoming scene enters when the fade starts";

    drawFrame(0.3f);
    const RGBA half = pixelAt(window(), 5, 5);
    // Half of 255 is 127.5, so either channel may be rounded up or down by one.
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.g, 0);
    EXPECT_NEAR(half.b, 127, 1);
    EXPECT_EQ(pixelAt(window(), kWidth - 1, kHeight - 1), half) << "the whole window fades";
    // Both scenes stay entered until the fade is over.
    EXPECT_TRUE(red->isRunning());

    drawFrame(0.3f); // the fade ends and hands over
    drawFrame();
    EXPECT_EQ(director->getRunningScene(), blue.get());
    EXPECT_FALSE(red->isRunning());
    EXPECT_TRUE(blue->isRunning());
    EXPECT_EQ(pixelAt(window(), 5, 5), (RGBA{0, 0, 255, 255}));
}

namespace {

// What is asked for during the fade to blue: green directly, blue itself, which is already fading
// in, or green through a second fade.
enum class Interruption { PlainScene, ItsOwnScene, AnotherFade };

class InterruptedTransitionTest : public GLTestFixture, public ::testing::WithParamInterface<Interruption> {};

} // namespace

// A request that arrives while a fade runs: the last one is what is shown, entered once, and
// no scene that is not shown stays entered.
TEST_P(InterruptedTransitionTest, TheLastRequestWinsAndNoHiddenSceneStaysEntered)
{
    Director* director = Director::sharedDirector();
    RefPtr<Scene> red = filled(color4B(255, 0, 0, 255));
    RefPtr<Scene> blue = filled(color4B(0, 0, 255, 255));
    RefPtr<Scene> green = filled(color4B(0, 255, 0, 255));
    director->runWithScene(red.get());
    drawFrame();
    director->replaceScene(TransitionCrossFade::create(0.6f, blue.get()));
    drawFrame();
    drawFrame(0.3f);

    Scene* expected = GetParam() == Interruption::ItsOwnScene ? blue.get() : green.get();
    if (GetParam() == Interruption::AnotherFade) {
        director->replaceScene(TransitionCrossFade::create(0.6f, green.get()));
        drawFrame();
        // The first fade stood at 0.3 s, so it would now be at 0.7 of its 0.6 s. The second is
        // only at 0.4 s and must still be running.
        drawFrame(0.4f); // the first fade would have ended here
        EXPECT_TRUE(director->getRunningScene()->isTransition());
        // At 0.7 s the second fade is past its end too.
        drawFrame(0.3f);
    } else {
        director->replaceScene(expected);
    }
    drawFrame();
    drawFrame();

    EXPECT_EQ(director->getRunningScene(), expected);
    EXPECT_TRUE(expected->isRunning());
    // The scene that was fading in must be left again when green wins, not just the one that was
    // fading out.
    for (Scene* scene : {red.get(), blue.get(), green.get()}) {
        if (scene != expected) {
            EXPECT_FALSE(scene->isRunning());
        }
    }
    const RGBA shown = pixelAt(window(), 5, 5);
    EXPECT_EQ(shown, GetParam() == Interruption::ItsOwnScene ? (RGBA{0, 0, 255, 255}) : (RGBA{0, 255, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Requests, InterruptedTransitionTest,
                         ::testing::Values(Interruption::PlainScene, Interruption::ItsOwnScene,
                                           Interruption::AnotherFade),
                         [](const ::testing::TestParamInfo<Interruption>& info) {
                             // These names become part of the test names, which must be unique. A
                             // further enumerator needs a case of its own, or it would share the
                             // default name.
                             switch (info.param) {
                             case Interruption::PlainScene:
                                 return "PlainScene";
                             case Interruption::ItsOwnScene:
                                 return "ItsOwnScene";
                             default:
                                 return "AnotherFade";
                             }
                         });

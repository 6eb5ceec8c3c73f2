/*
 * Checks what starting the game view builds: a scene with a hidden background behind the screens,
 * and a start that carries on when the drawing area or a background frame is unusable. Window size
 * and cached frames are set before start where a test needs them, since a repeated start changes
 * nothing. The view is a shared instance, so the fixture destroys it after each test and the next
 * one begins unstarted.
 */
#include "AppTest.h"

#include "app/GameView.h"
#include "app/ScreenManager.h"
#include "screens/SharedDrawingArea.h"
#include "support/LogCapture.h"
#include "ui/NavigationController.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"

namespace {

class GameViewTest : public AppTest {
protected:
    void TearDown() override
    {
        // Comes before the base teardown, which destroys the director and purges the frame cache.
        GameView::destroy();
        AppTest::TearDown();
    }
};

TEST_F(GameViewTest, StartsOnceWithAHiddenBackgroundBehindTheScreens)
{
    GameView* view = GameView::sharedView();
    EXPECT_FALSE(view->getIsStarted());
    EXPECT_EQ(view->getScene(), nullptr) << "only the loading scene until the atlases are in";

    view->start();
    ASSERT_TRUE(view->getIsStarted());
    engine::Scene* scene = view->getScene();
    ASSERT_NE(scene, nullptr);
    engine::Node* background = view->getBackgroundNode();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), scene);
    EXPECT_EQ(background->getZOrder(), -1000);
    EXPECT_FALSE(background->isVisible());
    engine::Node* screensRoot = ScreenManager::sharedManager()->getNavController()->getRootNode();
    EXPECT_EQ(screensRoot->getParent(), scene);
    EXPECT_EQ(screensRoot->getZOrder(), 0);
    // Counted after the first start, so the comparison after the second one would catch a
    // background or screens root added twice.
    const std::size_t children = scene->getChildrenCount();

    view->start();
    EXPECT_EQ(view->getScene(), scene);
    EXPECT_EQ(view->getBackgroundNode(), background);
    EXPECT_EQ(scene->getChildrenCount(), children);

    // The blank screen is registered and shows the background while it is shown.
    ASSERT_NE(ScreenManager::sharedManager()->setScreen(ScreenID::BLANK, false), nullptr);
    EXPECT_TRUE(background->isVisible());
}

TEST_F(GameViewTest, ADrawingAreaWithoutASurfaceIsReportedAndLeftOut)
{
    // No GL context: no drawing surface, so no area; the start goes on and says why.
    LogCapture log;
    window(320, 480);
    GameView::sharedView()->start();
    EXPECT_TRUE(GameView::sharedView()->getIsStarted());
    EXPECT_EQ(SharedDrawingArea::get(), nullptr);
    EXPECT_EQ(log.count("CSMLOG", "the drawing area could not be made"), 1u);
}

TEST_F(GameViewTest, ABackgroundFrameWithoutAreaIsLeftOut)
{
    // Frames of no width or no height (a broken atlas): tiling by them would never advance.
    const struct {
        const char* name;
        engine::Rect rect;
    } frames[] = {
        {"BGAtlas/pattern_swatch.png", engine::Rect(0, 0, 0, 64)},
        {"BGAtlas/BG-gradient-stretcher.png", engine::Rect(0, 0, 32, 0)},
    };
    // The frames must be in the cache before start builds the background; AppTest::TearDown purges
    // the cache, so these entries do not reach later tests.
    for (const auto& frame : frames) {
        engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(nullptr, frame.rect),
                                                          frame.name);
    }
    window(320, 480);
    GameView::sharedView()->start();
    // The background node itself is still made; it just has no children.
    EXPECT_EQ(GameView::sharedView()->getBackgroundNode()->getChildrenCount(), 0u);
}

} // namespace

/*
 * Owns the game scene and moves the application from the loading scene to it. Creating the shared
 * view puts up the loading scene; start() then builds the background, hands the new scene to the
 * director, makes the drawing area and registers the screens. Screens appear under the navigation
 * controller's root node, which is attached to this scene above the background. Destruction goes
 * the other way, with the screens and the drawing area released before the view.
 */
#include "app/GameView.h"

#include "app/BlankScreen.h"
#include "app/GameScreens.h"
#include "app/BridgeTestPanel.h"
#include "app/LoadingScene.h"
#include "app/ScreenManager.h"
#include "framework/CSMLogger.h"
#include "model/ViewMetrics.h"
#include "screens/DrawingArea.h"
#include "screens/SharedDrawingArea.h"
#include "ui/NavigationController.h"

#include "platform/engine/Configuration.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TransitionCrossFade.h"

namespace {

const char* const kPatternFrame = "BGAtlas/pattern_swatch.png";
const char* const kGradientFrame = "BGAtlas/BG-gradient-stretcher.png";
// The background node sits at this depth in the scene, below the navigation root. Inside that node
// the pattern uses the same value and the gradient one more, so the gradient is drawn over the
// pattern.
constexpr int kBackgroundZ = -1000;
constexpr int kGradientZ = -999;

GameView* instance = nullptr;

// The frame when it exists and has an area; null (logged) otherwise.
engine::SpriteFrame* usableFrame(const char* name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    // Written as "not greater than zero" so that NaN is refused too. The size is the step of the
    // tiling loops and the divisor of the gradient's scale: zero would make the loops endless and
    // the scale infinite.
    if (!frame || !(frame->getOriginalSize().width > 0) || !(frame->getOriginalSize().height > 0)) {
        CSMLOG(CSMLOG_INFO, "GameView: no usable frame %s; the background goes without it", name);
        return nullptr;
    }
    return frame;
}

} // namespace

GameView* GameView::sharedView()
{
    if (!instance) {
        // Assigned before init() runs, so a sharedView() call made from inside it finds this
        // object instead of creating another.
        instance = new GameView();
        instance->init();
    }
    return instance;
}

GameView* GameView::existingView()
{
    return instance;
}

void GameView::destroy()
{
    ScreenManager::destroy();
    SharedDrawingArea::set(nullptr);
    GameView* dying = instance;
    // Cleared before the release, so existingView() returns null to anything that runs during the
    // destructor.
    instance = nullptr;
    if (dying) {
        dying->release();
    }
}

GameView::GameView() : openGLInfo(engine::Configuration::shared().getOpenGLDescription()) {}

GameView::~GameView()
{
    if (scene) {
        // The director may still hold the scene, so giving up this view's reference alone need not
        // take the children down.
        scene->removeAllChildrenWithCleanup(true);
    }
    engine::Director::sharedDirector()->getScheduler().unscheduleAllForTarget(this);
}

bool GameView::init()
{
    engine::Director* director = engine::Director::sharedDirector();
    engine::Scene* loading = LoadingScene::scene();
    // A scene that is only queued also counts as present; runWithScene is kept for a director that
    // has neither.
    if (!director->getRunningScene() && !director->getNextScene()) {
        director->runWithScene(loading);
    } else {
        director->replaceScene(loading);
        director->startAnimation();
    }
    return true;
}

void GameView::start()
{
    if (started) {
        return;
    }
    // Set before any work, so a nested call returns at once instead of building a second scene.
    started = true;
    scene = engine::Scene::create();
    backgroundNode = engine::Node::create();
    addTiledPattern();
    addGradient();
    scene->addChild(backgroundNode.get(), kBackgroundZ);
    setBGVisible(false);

    engine::Director* director = engine::Director::sharedDirector();
    // A cross-fade needs an outgoing scene; without one the game scene is put in directly.
    if (director->getRunningScene()) {
        director->replaceScene(engine::TransitionCrossFade::create(kCrossFadeSeconds, scene.get()));
    } else {
        director->replaceScene(scene.get());
    }
    createDrawingArea();
    registerScreens();
}

void GameView::createDrawingArea()
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // With a window of 1024 by 768, a top bar of 60 and a footer of 40, for example, the area is
    // 1024 by 668.
    SharedDrawingArea::set(DrawingArea::drawingAreaWithSize(
        engine::Size(window.width, window.height - ViewMetrics::topBarHeight - ViewMetrics::footerHeight)));
    if (SharedDrawingArea::get() == nullptr) {
        CSMLOG(CSMLOG_ERROR, "GameView: the drawing area could not be made (no drawing surface); nothing can be drawn");
    }
}

void GameView::addTiledPattern()
{
    engine::SpriteFrame* frame = usableFrame(kPatternFrame);
    if (!frame) {
        return;
    }
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const engine::Size tile = frame->getOriginalSize();
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture(), 16);
    // Tiles start at the lower left and may run past the far edges, so no strip stays bare. A
    // window 1000 wide with tiles of 256 gets columns at 0, 256, 512 and 768, the last ending at
    // 1024.
    for (float y = 0; y < window.height; y += tile.height) {
        for (float x = 0; x < window.width; x += tile.width) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
            sprite->setAnchorPoint(engine::Vec2(0, 0));
            sprite->setPosition(x, y);
            sprite->setBlendFunc(engine::kBlendDisable);
            batch->addChild(sprite);
        }
    }
    backgroundNode->addChild(batch, kBackgroundZ);
}

void GameView::addGradient()
{
    engine::SpriteFrame* frame = usableFrame(kGradientFrame);
    if (!frame) {
        return;
    }
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const engine::Size size = frame->getOriginalSize();
    const float scaleX = window.width * 0.5f / size.width;
    const float scaleY = window.height / size.height;
    // The right half is the left one mirrored about the window's centre.
    for (const float side : {1.0f, -1.0f}) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(side > 0 ? 0 : window.width, 0);
        // The negative scale flips the sprite about its left-edge anchor. For a window 800 wide
        // and a frame of 100, scaleX is 4: the first sprite covers 0 to 400, and the second,
        // placed at 800, extends back to 400.
        sprite->setScaleX(side * scaleX);
        sprite->setScaleY(scaleY);
        backgroundNode->addChild(sprite, kGradientZ);
    }
}

void GameView::setBGVisible(bool visible)
{
    // The node is null until start() has created it; earlier calls have no effect.
    if (backgroundNode) {
        backgroundNode->setVisible(visible);
    }
}

void GameView::registerScreens()
{
    ScreenManager* screens = ScreenManager::sharedManager();
    engine::Node* root = screens->getNavController()->getRootNode();
    // A node can have only one parent, so the root is attached only if it has none. This lets the
    // method be called again without adding it twice.
    if (scene && !root->getParent()) {
        scene->addChild(root);
    }
    screens->registerScreen(ScreenID::BLANK, &BlankScreen::create);
    GameScreens::registerAll(*screens);
#ifdef QUILL_DEBUG_ROUTES
    screens->registerScreen(ScreenID::BRIDGE_TEST, &BridgeTestPanel::create);
#endif
}

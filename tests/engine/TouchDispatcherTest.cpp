/*
 * Feeds touches and back-key presses to the dispatchers and compares the log of calls that the
 * delegates write. Receiver is a bare delegate for testing the dispatcher alone, while TouchLayer
 * is a scene node that registers itself and so brings in the scene and the director. Tests either
 * call the dispatcher through the touch() helper or go through the director, which adds coordinate
 * conversion and tracking of touch ids. Hooks on the delegates change registrations while a
 * dispatch is under way.
 */
#include "EngineTest.h"

#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDelegate.h"
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Receiver : public TouchDelegate {
public:
    Receiver(std::vector<std::string>* log, std::string name, bool claims)
        : log(log), name(std::move(name)), claims(claims)
    {
    }
    // The result decides whether this receiver gets the later phases of the touch. claims is read
    // after the hook, so a hook could still change the answer.
    bool touchBegan(Touch*) override
    {
        log->push_back(name + ".began");
        if (onBegan) {
            onBegan();
        }
        return claims;
    }
    void touchMoved(Touch*) override
    {
        log->push_back(name + ".moved");
        if (onMoved) {
            onMoved();
        }
    }
    void touchEnded(Touch*) override { log->push_back(name + ".ended"); }
    void touchCancelled(Touch*) override { log->push_back(name + ".cancelled"); }

    std::vector<std::string>* log;
    std::string name;
    bool claims;
    std::function<void()> onBegan, onMoved;
};

class TouchLayer : public Layer {
public:
    // Name, log and priority are set before touches are enabled, because registration reads the
    // priority. The layer comes back autoreleased: unless a parent takes it, it goes when the pool
    // is next drained.
    static TouchLayer* create(std::vector<std::string>* log, const std::string& name, int priority)
    {
        TouchLayer* layer = createAutoreleased<TouchLayer>();
        layer->log = log;
        layer->name = name;
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Claims each touch it is offered. The location is stored before the hook runs, so it is
    // recorded even if the hook rearranges the scene.
    bool touchBegan(Touch* touch) override
    {
        log->push_back(name + ".began");
        location = touch->getLocation();
        if (onBegan) {
            onBegan();
        }
        return true;
    }
    void touchMoved(Touch* touch) override
    {
        log->push_back(name + ".moved");
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
    }
    // Priority and swallows are read at the moment of registration. A test that wants another
    // value of swallows sets it before adding the layer to the running scene.
    void registerWithTouchDispatcher() override
    {
        Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), swallows);
    }
    void keyBackClicked() override
    {
        log->push_back(name + ".back");
        if (onBack) {
            onBack();
        }
    }

    std::vector<std::string>* log = nullptr;
    std::string name;
    bool swallows = true;
    Vec2 location, previous;
    std::function<void()> onBegan, onBack;
};

class TouchTest : public EngineTest {
protected:
    // Builds a new Touch for each phase, with the same point as current and previous location. The
    // phases of one finger are therefore tied together by the id and not by the object.
    void touch(TouchPhase phase, int id = 1, Vec2 at = Vec2(5, 5))
    {
        RefPtr<Touch> t(Touch::create(id, at, at));
        dispatcher().dispatch(phase, t.get());
    }
    TouchDispatcher& dispatcher() { return director().getTouchDispatcher(); }
    std::vector<std::string> log;
};

} // namespace

// Delegates are added out of order to show that priority decides. The blocker swallows but doesn't
// claim, so it stops nothing. The bar and the palette claim without swallowing, so the touch goes
// on to the canvas, which does both and hides it from the delegate at 300. Had the palette's
// second registration counted, it would have come at 5, ahead of the blocker, and stopped the
// touch there.
TEST_F(TouchTest, LowerPriorityFirstAndOnlyClaimersFollowUntilASwallower)
{
    Receiver canvas(&log, "canvas200", true), bar(&log, "bar0", true), blocker(&log, "blocker110", false),
        palette(&log, "palette110", true), below(&log, "below300", true);
    dispatcher().addTargetedDelegate(&canvas, 200, true);
    dispatcher().addTargetedDelegate(&below, 300, true);
    dispatcher().addTargetedDelegate(&bar, 0, false);
    dispatcher().addTargetedDelegate(&blocker, 110, true);
    dispatcher().addTargetedDelegate(&palette, 110, false);
    dispatcher().addTargetedDelegate(&palette, 5, true); // a second registration is ignored

    touch(TouchPhase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"bar0.began", "blocker110.began", "palette110.began",
                                             "canvas200.began"}));
    log.clear();
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    // Sent after the end of the touch: the claims are gone by then, so it must add nothing to the
    // log.
    touch(TouchPhase::Moved);
    EXPECT_EQ(log, (std::vector<std::string>{"bar0.moved", "palette110.moved", "canvas200.moved", "bar0.ended",
                                             "palette110.ended", "canvas200.ended"}));

    // Claims are per touch: cancelling the second finger leaves the first one claimed.
    log.clear();
    // With the canvas no longer claiming, its swallow setting has no effect and the delegate at
    // 300 is reached. The bar and that delegate are now the two claimers of both fingers.
    canvas.claims = false;
    palette.claims = false;
    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Began, 2);
    touch(TouchPhase::Cancelled, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "bar0.cancelled"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "below300.began"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "below300.cancelled"), 1);
    touch(TouchPhase::Ended, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "bar0.ended"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "below300.ended"), 1);
}

// The first delegate removes one that is still waiting for its turn and adds one with a lower
// priority value. The removal must hold at once, while the newcomer must wait for the next touch,
// where it comes first.
TEST_F(TouchTest, DelegatesChangedDuringDispatchAreDeferredSafely)
{
    Receiver first(&log, "first", true), second(&log, "second", true), newcomer(&log, "newcomer", true);
    dispatcher().addTargetedDelegate(&first, 0, false);
    dispatcher().addTargetedDelegate(&second, 5, false);
    first.onBegan = [&] {
        dispatcher().removeDelegate(&second);
        dispatcher().addTargetedDelegate(&newcomer, -1, false);
    };
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"first.began"}));
    EXPECT_FALSE(dispatcher().isRegistered(&second));
    EXPECT_TRUE(dispatcher().isRegistered(&newcomer));

    log.clear();
    // Without this the next touch would repeat the removal and the registration.
    first.onBegan = nullptr;
    touch(TouchPhase::Began, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"newcomer.began", "first.began"}));

    // A claimer removed before its turn gets no more of the touch.
    log.clear();
    // Both delegates claimed touch 2. The newcomer has its turn first and removes the other, which
    // must then get neither this move nor the end.
    newcomer.onMoved = [&] { dispatcher().removeDelegate(&first); };
    touch(TouchPhase::Moved, 2);
    touch(TouchPhase::Ended, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"newcomer.moved", "newcomer.ended"}));
}

TEST_F(TouchTest, LayersTakeTouchesWhileRunningAndMayBeFreedMidDispatch)
{
    RefPtr<Scene> scene(Scene::create());
    director().runWithScene(scene.get());
    // Runs one frame so that the scene is running before the layers arrive. They are then expected
    // to be registered as soon as they are added.
    director().mainLoop(0);
    TouchLayer* upper = TouchLayer::create(&log, "upper", 0);
    TouchLayer* lower = TouchLayer::create(&log, "lower", 1);
    // Were the upper layer to swallow, the lower one would stay silent in any case, and the
    // missing "lower.began" would prove nothing about the removal.
    upper->swallows = false;
    scene->addChild(upper);
    scene->addChild(lower);
    EXPECT_TRUE(dispatcher().isRegistered(upper));

    // Pressing a button that switches screens: the upper layer drops the lower one (its only
    // owner is the scene) while the touch is being dispatched.
    upper->onBegan = [&] { lower->removeFromParent(); };
    director().mainLoop(0); // the pool lets go of both layers
    // The hook drops the last reference to the lower layer, so that pointer must not be used after
    // this call.
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"upper.began"}));

    upper->removeFromParent();
    EXPECT_FALSE(dispatcher().isRegistered(upper));
    scene.reset();
}

// A frame of 640 by 960 pixels at scale 2 is 320 by 480 points, and y is flipped. Pixel (20, 60)
// is (10, 30) in points from the top, which gives y = 480 - 30 = 450. Pixel (40, 960) lies on the
// bottom edge and gives (20, 0).
TEST_F(TouchTest, DirectorConvertsViewPixelsToScenePoints)
{
    RefPtr<Scene> scene(Scene::create());
    director().setFrameSize(Size(640, 960));
    director().setContentScaleFactor(2);
    director().runWithScene(scene.get());
    director().mainLoop(0);
    TouchLayer* layer = TouchLayer::create(&log, "layer", 0);
    scene->addChild(layer);

    director().handleTouch(TouchPhase::Began, 7, Vec2(20, 60));
    EXPECT_EQ(layer->location, Vec2(10, 450));
    director().handleTouch(TouchPhase::Moved, 7, Vec2(40, 960));
    EXPECT_EQ(layer->previous, Vec2(10, 450));
    EXPECT_EQ(layer->location, Vec2(20, 0));
    director().handleTouch(TouchPhase::Moved, 8, Vec2(0, 0)); // never began: dropped
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "layer.moved"}));
    // The two conversions must undo each other. The point lies off the vertical middle, so a flip
    // made in one direction alone would show.
    EXPECT_EQ(director().convertToUI(director().convertToGL(Vec2(33, 77))), Vec2(33, 77));
    layer->removeFromParent();
    scene.reset();
}

// The second begin with id 3 must first produce a cancel for the claimer, so that each begin it
// sees is closed by exactly one cancel or end.
TEST_F(TouchTest, AnIdThatBeginsAgainCancelsItsLostTouchFirst)
{
    Receiver claimer(&log, "claimer", true);
    dispatcher().addTargetedDelegate(&claimer, 0, true);
    director().handleTouch(TouchPhase::Began, 3, Vec2(1, 1));
    // The up of that touch never arrived; the platform reuses the id for the next finger.
    director().handleTouch(TouchPhase::Began, 3, Vec2(2, 2));
    director().handleTouch(TouchPhase::Ended, 3, Vec2(2, 2));
    director().handleTouch(TouchPhase::Ended, 3, Vec2(2, 2)); // already over: dropped
    EXPECT_EQ(log, (std::vector<std::string>{"claimer.began", "claimer.cancelled", "claimer.began",
                                             "claimer.ended"}));
    dispatcher().removeDelegate(&claimer);
}

// The result of handleBackKey() tells whether a layer was there to take the key: true for the
// pop-up, true for the screen, false once both have left.
TEST_F(TouchTest, BackKeyReachesKeypadLayersInTheRunningScene)
{
    RefPtr<Scene> scene(Scene::create());
    director().runWithScene(scene.get());
    director().mainLoop(0);
    TouchLayer* popup = TouchLayer::create(&log, "popup", 0);
    TouchLayer* screen = TouchLayer::create(&log, "screen", 0);
    screen->setKeypadEnabled(true);
    popup->setKeypadEnabled(true);
    scene->addChild(popup);
    scene->addChild(screen);
    // The pop-up closes on back and keeps the key from the screen for this round.
    popup->onBack = [&] {
        popup->removeFromParent();
        director().getKeypadDispatcher().removeDelegate(screen);
    };
    EXPECT_TRUE(director().handleBackKey());
    EXPECT_EQ(log, (std::vector<std::string>{"popup.back"}));
    // The hook took the screen out of the dispatcher directly, without going through the layer's
    // own setting. Switching that setting off and on registers the layer again.
    screen->setKeypadEnabled(false);
    screen->setKeypadEnabled(true);
    log.clear();
    EXPECT_TRUE(director().handleBackKey());
    EXPECT_EQ(log, (std::vector<std::string>{"screen.back"}));
    screen->removeFromParent();
    EXPECT_FALSE(director().handleBackKey());
    scene.reset();
}

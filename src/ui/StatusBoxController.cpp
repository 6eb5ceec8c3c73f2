/*
 * Keeps at most one current message box and drives it from show to dismissal. A show builds a
 * layer, fills it and adds it to the running scene with a pop-in, whose last step starts the
 * countdown; the scheduler's update then adds up time until it dismisses the box. The shown flag,
 * rather than the box pointer, tells whether a box is up.
 */
#include "ui/StatusBoxController.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

namespace {

StatusBoxController* sharedInstance = nullptr;
float layoutScale = 1;
// Above every screen of the running scene.
constexpr int kStatusBoxZOrder = 1000;

} // namespace

StatusBoxController* StatusBoxController::sharedStatusBoxController()
{
    if (!sharedInstance) {
        sharedInstance = new StatusBoxController();
    }
    return sharedInstance;
}

void StatusBoxController::destroy()
{
    if (sharedInstance) {
        StatusBoxController* going = sharedInstance;
        sharedInstance = nullptr;
        // Undoes the registration made in the constructor, so update is not called on the released
        // object.
        engine::Director::sharedDirector()->getScheduler().unscheduleUpdate(going);
        going->release();
    }
}

void StatusBoxController::setLayoutScale(float scale)
{
    layoutScale = scale;
}

StatusBoxController::StatusBoxController()
{
    engine::Director::sharedDirector()->getScheduler().scheduleUpdate(this, 0, false);
}

StatusBoxController::~StatusBoxController()
{
    // Removing with cleanup also ends a pop-in still running, whose callback uses this controller.
    if (box && box->getParent()) {
        box->removeFromParentAndCleanup(true);
    }
}

void StatusBoxController::statusShow(const std::string& imagePath, const std::string& text, int newKind, float seconds)
{
    // The kind outlasts a dismissal, so a preview may skip this call with no box up; the code
    // below then builds a new one.
    if (!(newKind == kKindPreview && kind == kKindPreview)) {
        statusDismiss();
    }
    kind = newKind;
    const bool wasShown = shown;
    if (!shown) {
        box = StatusBoxLayer::create(layoutScale);
    }
    if (!box) {
        return;
    }
    duration = seconds;
    elapsed = 0;
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    box->setPosition(window.width / 2, window.height / 2);
    box->setStatusBoxData(imagePath, text);
    box->displayStatusBoxData();
    // An updated box is already in the scene, so its countdown restarts at once without a second
    // pop-in.
    if (wasShown) {
        timerRunning = duration > 0;
        return;
    }
    engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    if (!scene) {
        return;
    }
    shown = true;
    // Counting waits for the 0.25 s pop-in: a 2 second box starts leaving about 2.25 s after the
    // show.
    timerRunning = false;
    box->setCascadeOpacityEnabled(true);
    box->setOpacity(0);
    box->setScale(0.5f);
    scene->addChild(box.get(), kStatusBoxZOrder);
    box->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeTo::create(0.25f, 255),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f))}),
        engine::CallFunc::create([this] { timerRunning = duration > 0; }),
    }));
}

void StatusBoxController::statusDismiss()
{
    timerRunning = false;
    if (!shown) {
        return;
    }
    shown = false;
    engine::RefPtr<StatusBoxLayer> leaving = box;
    box = nullptr;
    // Stops an unfinished pop-in, whose callback would otherwise start the countdown for a box
    // that is already leaving.
    leaving->stopAllActions();
    leaving->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeTo::create(0.2f, 0),
            engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 1.5f))}),
        engine::RemoveSelf::create(true),
    }));
}

void StatusBoxController::update(float dt)
{
    if (!timerRunning) {
        return;
    }
    elapsed += dt;
    if (elapsed > duration) {
        statusDismiss();
    }
}

// Test-only natives of class com.brenk.quill.test.RendererProbe: a scene whose layer records
// the touches and back keys it receives, and a look at the window's pixels, so the JVM test
// can see what the renderer's natives did.

#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screenshot.h"
#include "platform/engine/Touch.h"

#include <jni.h>

#include <sstream>
#include <string>

namespace {

std::ostringstream& log()
{
    static std::ostringstream text;
    return text;
}

class RecordingLayer : public engine::LayerColor {
public:
    static RecordingLayer* create()
    {
        auto* layer = new RecordingLayer();
        layer->initWithColor(engine::color4B(0, 0, 255, 255), engine::Director::sharedDirector()->getWinSize().width,
                             engine::Director::sharedDirector()->getWinSize().height);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->autorelease();
        return layer;
    }

    bool touchBegan(engine::Touch* touch) override
    {
        const engine::Vec2 at = touch->getLocation();
        log() << "began " << at.x << "," << at.y << ";";
        return true;
    }
    void touchEnded(engine::Touch* touch) override
    {
        const engine::Vec2 at = touch->getLocation();
        log() << "ended " << at.x << "," << at.y << ";";
    }
    void keyBackClicked() override { log() << "back;"; }
};

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brenk_quill_test_RendererProbe_showRecordingLayer(JNIEnv*, jclass)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(RecordingLayer::create());
    engine::Director* director = engine::Director::sharedDirector();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_RendererProbe_log(JNIEnv* env, jclass)
{
    return env->NewStringUTF(log().str().c_str());
}

JNIEXPORT jlong JNICALL Java_com_brenk_quill_test_RendererProbe_frames(JNIEnv*, jclass)
{
    return static_cast<jlong>(engine::Director::sharedDirector()->getTotalFrames());
}

// The pixel at (x, y) from the bottom-left, as 0xRRGGBBAA.
JNIEXPORT jlong JNICALL Java_com_brenk_quill_test_RendererProbe_windowPixel(JNIEnv*, jclass, jint x, jint y)
{
    const engine::Image pixel = engine::Screenshot::capture(x, y, 1, 1);
    if (!pixel.isValid()) {
        return -1;
    }
    const auto& rgba = pixel.getData();
    return (jlong(rgba[0]) << 24) | (jlong(rgba[1]) << 16) | (jlong(rgba[2]) << 8) | jlong(rgba[3]);
}

} // extern "C"

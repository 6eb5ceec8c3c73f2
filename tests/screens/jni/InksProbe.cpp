// Test-only natives of class com.brenk.quill.test.InksProbe: where a player would touch the
// drawing controls and the colour palette of a drawing screen (in the window's view
// coordinates), and what they show: the palette's inks, the current ink, the tool and size.

#include "app/ScreenManager.h"
#include "gameboard/DrawingColorsController.h"
#include "screens/DrawingControls.h"
#include "screens/GameboardDrawingScreen.h"

#include "platform/engine/Director.h"

#include <jni.h>

#include <string>

namespace {

// Finds the drawing controls for a screen id given by the test, or null if there is no manager or
// the id does not lead to a drawing screen. Unlike a search for the screen being shown, it does
// not ask whether the screen is running, so the caller has to name the right one.
DrawingControls* controlsOf(jint screenId)
{
    ScreenManager* manager = ScreenManager::existingManager();
    // The id arrives as a plain integer and is cast without a range check; the dynamic_cast then
    // turns a screen of any other class into null.
    auto* screen = manager ? dynamic_cast<GameboardDrawingScreen*>(manager->getCreatedScreen(static_cast<ScreenID::ID>(screenId)))
                           : nullptr;
    return screen ? screen->getDrawingControls() : nullptr;
}

// The box of `node` as x, y (its top-left corner), width, height in view coordinates.
jfloatArray boxInView(JNIEnv* env, const engine::Node* node)
{
    // Callers hand over whatever part they looked up, and a null part becomes a null array here.
    if (!node) {
        return nullptr;
    }
    const engine::Size size = node->getContentSize();
    engine::Director* director = engine::Director::sharedDirector();
    // Node coordinates have y up, so the top-left corner is at (0, height) and the bottom-right
    // one at (width, 0). If one scene unit is one view unit and the view is 480 high, a 100 by 40
    // node with its lower-left corner at (10, 20) gives a = (10, 420) and b = (110, 460), and so
    // the box 10, 420, 100, 40.
    const engine::Vec2 a = director->convertToUI(node->convertToWorldSpace(engine::Vec2(0, size.height)));
    const engine::Vec2 b = director->convertToUI(node->convertToWorldSpace(engine::Vec2(size.width, 0)));
    // Width and height are differences of converted corners, not the content size, so any scaling
    // between node and view is included.
    const float values[] = {a.x, a.y, b.x - a.x, b.y - a.y};
    jfloatArray result = env->NewFloatArray(4);
    env->SetFloatArrayRegion(result, 0, 4, values);
    return result;
}

// Returns a copy of the Java string's characters, so the caller has nothing to release.
std::string text(JNIEnv* env, jstring value)
{
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string result = chars ? chars : "";
    env->ReleaseStringUTFChars(value, chars);
    return result;
}

} // namespace

extern "C" {

// Header swatch `index` (1 to 10) of the palette.
JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_InksProbe_swatchInView(JNIEnv* env, jclass, jint screenId,
                                                                             jint index)
{
    DrawingControls* controls = controlsOf(screenId);
    // The index is checked before getSwatch is called; 0 and kSwatches itself are both refused and
    // give null.
    return controls && index > 0 && index < DrawingControlColors::kSwatches
        ? boxInView(env, controls->getColors()->getSwatch(index))
        : nullptr;
}

// Gives the product key held by one header swatch, with the same index limits as swatchInView.
// Null means no controls or a bad index.
JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_InksProbe_swatchInk(JNIEnv* env, jclass, jint screenId, jint index)
{
    DrawingControls* controls = controlsOf(screenId);
    if (!controls || index <= 0 || index >= DrawingControlColors::kSwatches) {
        return nullptr;
    }
    return env->NewStringUTF(controls->getColors()->getSwatch(index)->getInventoryVO().productKey.c_str());
}

// Reads the key from the current brush and not from a swatch, so a test can compare it with
// swatchInk after a touch.
JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_InksProbe_currentInk(JNIEnv* env, jclass, jint screenId)
{
    DrawingControls* controls = controlsOf(screenId);
    return controls ? env->NewStringUTF(controls->getColors()->getCurrentBrush().productKey.c_str()) : nullptr;
}

// "tool" (the tool button), "slider", "promo" or a tool key of the tool scroller.
JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_InksProbe_partInView(JNIEnv* env, jclass, jint screenId,
                                                                           jstring name)
{
    DrawingControls* controls = controlsOf(screenId);
    if (!controls) {
        return nullptr;
    }
    const std::string which = text(env, name);
    DrawingControlTools* tools = controls->getTools();
    // The casts give the branches one common pointer type, which the conditional operator needs. A
    // name that is none of the three fixed words is taken as a tool key and looked up in the
    // scroller.
    const engine::Node* part = which == "tool"     ? static_cast<const engine::Node*>(tools->getToolButton())
                             : which == "slider"   ? static_cast<const engine::Node*>(tools->getSizeSlider())
                             : which == "promo"    ? static_cast<const engine::Node*>(controls->getColors()->getPromo())
                                                   : static_cast<const engine::Node*>(tools->getScroller()->getButton(which));
    return boxInView(env, part);
}

// Gives the palette's menu state as a number, with -1 standing for no drawing controls.
JNIEXPORT jint JNICALL Java_com_brenk_quill_test_InksProbe_paletteState(JNIEnv*, jclass, jint screenId)
{
    DrawingControls* controls = controlsOf(screenId);
    return controls ? controls->getColors()->getMenuState() : -1;
}

// Here the answer without drawing controls is 0, not the -1 that paletteState uses.
JNIEXPORT jint JNICALL Java_com_brenk_quill_test_InksProbe_toolCategory(JNIEnv*, jclass, jint screenId)
{
    DrawingControls* controls = controlsOf(screenId);
    return controls ? controls->getColors()->getController()->getCurrentCategoryID() : 0;
}

// False covers both a closed panel and a screen without drawing controls, so a test that expects a
// closed panel should first know that the controls exist.
JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_InksProbe_toolsOpen(JNIEnv*, jclass, jint screenId)
{
    DrawingControls* controls = controlsOf(screenId);
    return controls && controls->getTools()->isPanelOpen() ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"

// Test-only natives of class com.brenk.quill.test.DrawingProbe: where a player would tap on the
// word select and drawing screens (a word's row, the tools bar's buttons, the canvas, in the
// window's view coordinates), what the undo history holds, and the canvas's pixels.

#include "app/ScreenManager.h"
#include "drawing/GLDrawingSurface.h"
#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"
#include "records/DrawingHistoryModel.h"
#include "screens/DailyDrawStartLayer.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingControlTools.h"
#include "screens/DrawingControls.h"
#include "screens/GameboardDailyDrawScreen.h"
#include "screens/GameboardDrawingScreen.h"
#include "screens/GameboardFreeDrawInfoView.h"
#include "screens/WordSelectRow.h"
#include "screens/WordSelectScreen.h"
#include "screens/WordSelectScreenList.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"
#include "platform/engine/Image.h"

#include <jni.h>

#include <string>

namespace {

template <class S>
S* shown(ScreenID::ID id)
{
    ScreenManager* manager = ScreenManager::existingManager();
    return manager ? dynamic_cast<S*>(manager->getCreatedScreen(id)) : nullptr;
}

GameboardDrawingScreen* drawingScreen(jint id)
{
    return shown<GameboardDrawingScreen>(static_cast<ScreenID::ID>(id));
}

jfloatArray floats(JNIEnv* env, std::initializer_list<float> values)
{
    jfloatArray result = env->NewFloatArray(static_cast<jsize>(values.size()));
    env->SetFloatArrayRegion(result, 0, static_cast<jsize>(values.size()), values.begin());
    return result;
}

// The centre of `node` in view coordinates (origin top left, y down).
jfloatArray centreInView(JNIEnv* env, const engine::Node* node)
{
    if (!node) {
        return nullptr;
    }
    const engine::Size size = node->getContentSize();
    const engine::Vec2 view = engine::Director::sharedDirector()->convertToUI(
        node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    return floats(env, {view.x, view.y});
}

std::string text(JNIEnv* env, jstring value)
{
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string result = chars ? chars : "";
    env->ReleaseStringUTFChars(value, chars);
    return result;
}

} // namespace

extern "C" {

// Row `row` of the word select page shown now, once its words are in.
JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_DrawingProbe_wordRowInView(JNIEnv* env, jclass, jint row)
{
    WordSelectScreen* screen = shown<WordSelectScreen>(ScreenID::WORD_SELECT);
    if (!screen || !screen->isSweepDone() || screen->getCurrentPage() < 0 ||
        screen->getCurrentPage() >= static_cast<int>(screen->getPages().size())) {
        return nullptr;
    }
    WordSelectScreenList* page = screen->getPages()[static_cast<std::size_t>(screen->getCurrentPage())].get();
    if (!page || row < 0 || row >= 3) {
        return nullptr;
    }
    // A row takes a tap only once it has stopped flipping on its word.
    WordSelectRow* shownRow = page->getRow(row);
    return shownRow->isFinishedAnimating() && shownRow->getWord().loaded ? centreInView(env, shownRow) : nullptr;
}

JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_DrawingProbe_buttonInView(JNIEnv* env, jclass, jint screenId,
                                                                                 jstring name)
{
    GameboardDrawingScreen* screen = drawingScreen(screenId);
    if (!screen) {
        return nullptr;
    }
    DrawingControlTools* tools = screen->getDrawingControls()->getTools();
    const std::string which = text(env, name);
    const UIControlButton* button = which == "undo"    ? tools->getUndoButton()
                                  : which == "trash"   ? tools->getTrashButton()
                                  : which == "done"    ? tools->getDoneButton()
                                                       : nullptr;
    return centreInView(env, button);
}

// The start button of the daily drawing's start layer, while it is up.
JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_DrawingProbe_dailyStartInView(JNIEnv* env, jclass)
{
    GameboardDailyDrawScreen* screen = shown<GameboardDailyDrawScreen>(ScreenID::GAMEBOARD_DAILY_DRAW);
    DailyDrawStartLayer* layer = screen ? screen->getStartLayer() : nullptr;
    return layer && layer->getParent() ? centreInView(env, layer->getStartButton()) : nullptr;
}

// The canvas as x, y, width, height in view coordinates (x, y its top-left corner).
JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_DrawingProbe_canvasInView(JNIEnv* env, jclass, jint screenId)
{
    GameboardDrawingScreen* screen = drawingScreen(screenId);
    DrawingArea* area = screen ? screen->getDrawingArea() : nullptr;
    if (!area) {
        return nullptr;
    }
    const engine::Size size = area->getAreaSize();
    const engine::Vec2 topLeft =
        engine::Director::sharedDirector()->convertToUI(area->convertToWorldSpace(engine::Vec2(0, size.height)));
    return floats(env, {topLeft.x, topLeft.y, size.width, size.height});
}

// The free drawing's picture button, while its information view shows it.
JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_DrawingProbe_imageButtonInView(JNIEnv* env, jclass)
{
    GameboardDrawingScreen* screen = shown<GameboardDrawingScreen>(ScreenID::GAMEBOARD_FREE_DRAW);
    auto* view = screen ? dynamic_cast<GameboardFreeDrawInfoView*>(screen->getInfoView()) : nullptr;
    return view && view->getParent() && view->getImageButton()->isVisible() ? centreInView(env, view->getImageButton())
                                                                            : nullptr;
}

// Whether the free drawing's information view shows a picked picture.
JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_DrawingProbe_pictureShown(JNIEnv*, jclass)
{
    GameboardDrawingScreen* screen = shown<GameboardDrawingScreen>(ScreenID::GAMEBOARD_FREE_DRAW);
    auto* view = screen ? dynamic_cast<GameboardFreeDrawInfoView*>(screen->getInfoView()) : nullptr;
    return view && view->getParent() && view->getPictureSprite() ? JNI_TRUE : JNI_FALSE;
}

// True once nothing is left to draw: no drawing played in, no command waiting for the surface.
JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_DrawingProbe_canvasSettled(JNIEnv*, jclass, jint screenId)
{
    GameboardDrawingScreen* screen = drawingScreen(screenId);
    DrawingArea* area = screen ? screen->getDrawingArea() : nullptr;
    auto* surface = area ? dynamic_cast<GLDrawingSurface*>(area->getSurface()) : nullptr;
    const GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    auto* controller = dynamic_cast<GameboardDrawingController*>(model ? model->getCurrentController() : nullptr);
    return surface && surface->getQueuedCommandCount() == 0 && !(controller && controller->isReplaying()) ? JNI_TRUE
                                                                                                        : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_brenk_quill_test_DrawingProbe_undoCount(JNIEnv*, jclass)
{
    DrawingHistoryModel* history = Model::sharedModel()->get<DrawingHistoryModel>(Model::SLOT_DRAWING_HISTORY);
    return history ? history->getUndoCount() : -1;
}

// The canvas itself (without the controls over it), as a PNG.
JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_DrawingProbe_saveCanvas(JNIEnv* env, jclass, jint screenId,
                                                                             jstring path)
{
    GameboardDrawingScreen* screen = drawingScreen(screenId);
    DrawingArea* area = screen ? screen->getDrawingArea() : nullptr;
    auto* surface = area ? dynamic_cast<GLDrawingSurface*>(area->getSurface()) : nullptr;
    if (!surface) {
        return JNI_FALSE;
    }
    engine::Image image(static_cast<int>(surface->getWidth()), static_cast<int>(surface->getHeight()),
                        surface->readCanvasPixels());
    image.flipVertically();
    return image.saveToPNG(text(env, path)) ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"

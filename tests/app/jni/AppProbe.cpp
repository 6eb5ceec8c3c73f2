// Test-only natives of class com.brenk.quill.test.AppProbe, beside the core: where the desktop
// host's assets are, and a look at the running game (its state, whether the game view runs,
// the window's pixels), so the JVM tests and the demo can see what the start-up did.

#include "app/GameApplication.h"
#include "app/GameView.h"
#include "bridge/JavaString.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Screenshot.h"

#include <jni.h>

#include <string>

extern "C" {

JNIEXPORT void JNICALL Java_com_brenk_quill_test_AppProbe_useAssets(JNIEnv* env, jclass, jstring directory)
{
    const std::string root = flarion::readJavaString(env, directory) + "/";
    engine::FileUtils::sharedFileUtils()->setSearchPaths({root});
    engine::LabelTTF::setDefaultFontFile(root + "FSPimlico-Black.ttf");
}

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_AppProbe_hasApplication(JNIEnv*, jclass)
{
    return GameApplication::sharedGameApplication() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_AppProbe_isGameSceneRunning(JNIEnv*, jclass)
{
    GameView* view = GameView::existingView();
    const bool running = view && view->getIsStarted() &&
                         engine::Director::sharedDirector()->getRunningScene() == view->getScene();
    return running ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_brenk_quill_test_AppProbe_gameboardState(JNIEnv*, jclass)
{
    if (!GameApplication::sharedGameApplication()) {
        return -1;
    }
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    return model ? jint(model->getState()) : -1;
}

JNIEXPORT jlong JNICALL Java_com_brenk_quill_test_AppProbe_windowPixel(JNIEnv*, jclass, jint x, jint y)
{
    const engine::Image image = engine::Screenshot::capture(x, y, 1, 1);
    const auto& p = image.getData();
    if (p.size() < 4) {
        return -1;
    }
    return (jlong(p[0]) << 24) | (jlong(p[1]) << 16) | (jlong(p[2]) << 8) | jlong(p[3]);
}

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_AppProbe_saveWindow(JNIEnv* env, jclass, jstring path)
{
    return engine::Screenshot::saveWindowToFile(flarion::readJavaString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"

// Test-only natives of class com.brenk.quill.test.ScreenProbe, beside the core: the engine's
// resource root, which screen the screen manager shows and whether it has settled, the layout
// problems of the running scene (support/ScreenLayout.h) and the window's pixels.

#include "app/ScreenManager.h"
#include "bridge/JavaString.h"
#include "screens/AbstractScreen.h"
#include "support/ScreenLayout.h"
#include "ui/NavigationController.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screenshot.h"

#include <jni.h>

#include <string>

namespace {

jstring newString(JNIEnv* env, const std::string& text)
{
    return env->NewStringUTF(text.c_str());
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brenk_quill_test_ScreenProbe_useAssets(JNIEnv* env, jclass, jstring directory)
{
    const std::string root = flarion::readJavaString(env, directory) + "/";
    engine::FileUtils::sharedFileUtils()->setSearchPaths({root});
    engine::LabelTTF::setDefaultFontFile(root + "FSPimlico-Black.ttf");
}

// The id of the screen on top of the navigation stack once no switch is going on; -1 otherwise.
JNIEXPORT jint JNICALL Java_com_brenk_quill_test_ScreenProbe_settledScreenId(JNIEnv*, jclass)
{
    ScreenManager* manager = ScreenManager::existingManager();
    NavigationController* navigation = manager ? manager->getNavController() : nullptr;
    if (!navigation || navigation->isInTransition()) {
        return -1;
    }
    engine::Node* shown = navigation->getCurrentNode();
    for (int id = 0; id < 64; ++id) {
        AbstractScreen* screen = manager->getCreatedScreen(static_cast<ScreenID::ID>(id));
        if (screen && screen == shown) {
            return id;
        }
    }
    return -1;
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_ScreenProbe_layoutProblems(JNIEnv* env, jclass)
{
    engine::Director* director = engine::Director::sharedDirector();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        return newString(env, "no running scene");
    }
    std::string text;
    for (const std::string& problem : checkScreenLayout(scene, director->getWinSize())) {
        text += problem + "\n";
    }
    return newString(env, text);
}

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_ScreenProbe_saveWindow(JNIEnv* env, jclass, jstring path)
{
    return engine::Screenshot::saveWindowToFile(flarion::readJavaString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"

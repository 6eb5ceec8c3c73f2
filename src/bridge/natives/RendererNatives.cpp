// The natives of the host's renderer class "com.brenk.quill.engine.QuillRenderer", called on
// its rendering thread with the GL context current: surface creation (start-up and
// re-creation after a context loss), one frame, pause and resume, touches and keys, and where
// the game's resources are, as the platform's package would say. Each hands over to the
// engine; surface creation ends with the game's appearance as it does on every call. No C++
// exception may cross into the virtual machine.

#include "app/CrashReporter.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "bridge/JavaString.h"
#include "bridge/natives/NativeGuard.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/SurfaceRenderer.h"

#include <jni.h>

#include <string>

namespace {

// Android's key code of the back key.
constexpr jint kKeyCodeBack = 4;

// The font of labels whose own font is not among the resources.
constexpr const char* kFallbackFont = "FSPimlico-Black.ttf";

engine::SurfaceRenderer& renderer()
{
    return engine::SurfaceRenderer::shared();
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    guarded("nativeInit", [&] {
        // The game runs on the renderer's thread: a stack overflow there must still be reported.
        CrashReporter::prepareThread();
        if (width > 0 && height > 0) {
            renderer().surfaceCreated(width, height);
        }
        CSMBridgeAppToGame::gameWillAppear();
    });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeSetResourceRoot(JNIEnv* env, jclass,
                                                                                      jstring directory)
{
    guarded("nativeSetResourceRoot", [&] {
        std::string root = flarion::readJavaString(env, directory);
        if (root.empty()) {
            return;
        }
        if (root.back() != '/') {
            root += '/';
        }
        engine::FileUtils::sharedFileUtils()->setSearchPaths({root});
        engine::LabelTTF::setDefaultFontFile(root + kFallbackFont);
    });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeRender(JNIEnv*, jclass)
{
    guarded("nativeRender", [] { renderer().drawFrame(); });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeOnPause(JNIEnv*, jclass)
{
    guarded("nativeOnPause", [] { renderer().pause(); });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeOnResume(JNIEnv*, jclass)
{
    guarded("nativeOnResume", [] { renderer().resume(); });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                    jfloat y)
{
    guarded("nativeTouchesBegin", [&] { renderer().touchBegan(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                                   jfloat y)
{
    guarded("nativeTouchesMove", [&] { renderer().touchMoved(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                                  jfloat y)
{
    guarded("nativeTouchesEnd", [&] { renderer().touchEnded(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                                     jfloat x, jfloat y)
{
    guarded("nativeTouchesCancel", [&] { renderer().touchCancelled(id, x, y); });
}

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_engine_QuillRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode)
{
    bool handled = false;
    guarded("nativeKeyDown", [&] { handled = keyCode == kKeyCodeBack && renderer().backKey(); });
    return handled ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"

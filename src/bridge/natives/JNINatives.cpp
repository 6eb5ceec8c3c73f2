// The natives the host calls, exported under its classes "com.brenk.quill.jni.JNI" and
// "com.brenk.quill.app.FlarionApplication". Each forwards to flarion or CSMBridgeAppToGame.
// No C++ exception may cross into the virtual machine: what the core lets escape is logged and
// dropped at this boundary.

#include "app/GameApplication.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "bridge/CallbackRegistry.h"
#include "bridge/Flarion.h"
#include "bridge/HashSalts.h"
#include "bridge/JavaString.h"
#include "bridge/natives/NativeGuard.h"

#include "platform/android/Log.h"

#include <jni.h>

#include <string>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    // The virtual machine refuses to load a library whose JNI_OnLoad returns a version it does not
    // support. Nothing is set up here; the machine's pointer is fetched again in onCreate.
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_onCreate(JNIEnv* env, jclass, jobject activity)
{
    // A JNIEnv is valid only on the thread it belongs to, so the JavaVM is what gets passed on. If
    // it cannot be had, flarion::onCreate is skipped, but the game application is still installed
    // below.
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) {
        flarion::onCreate(vm, activity);
    }
    // The game application is made when the renderer's surface first exists.
    GameApplication::install();
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_onResume(JNIEnv*, jclass, jobject activity)
{
    flarion::onResume(activity);
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_onDestroy(JNIEnv*, jclass, jobject activity)
{
    flarion::onDestroy(activity);
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_setGameURL(JNIEnv* env, jclass, jstring url)
{
    CSMBridgeAppToGame::setGameURL(flarion::readJavaString(env, url));
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_gameWillAppear(JNIEnv*, jclass)
{
    // guarded runs the body before it returns, so the host's call ends only once the work is done
    // or its exception has been logged.
    guarded("gameWillAppear", [] { CSMBridgeAppToGame::gameWillAppear(); });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_gameDidAppear(JNIEnv*, jclass)
{
    CSMBridgeAppToGame::gameDidAppear();
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_executeCallback(JNIEnv* env, jclass, jint id, jstring answer)
{
    // The answer is copied out of the Java string first, so the callback works on plain C++ text
    // and needs no JNIEnv.
    const std::string text = flarion::readJavaString(env, answer);
    // The id goes to the registry unchecked by this native. Capturing by reference is sound
    // because the lambda does not outlive this call. A callback that throws looks to the host like
    // one that returned normally.
    guarded("executeCallback", [&] { flarion::callbackRegistry().execute(id, text); });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_executeLoadImageCallback(JNIEnv* env, jclass, jstring answer)
{
    const std::string text = flarion::readJavaString(env, answer);
    // Unlike executeCallback there is no id to pass: the registry is given the text alone.
    guarded("executeLoadImageCallback", [&] { flarion::callbackRegistry().executeLoadImage(text); });
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_jni_JNI_getQueueHashSalt(JNIEnv* env, jclass)
{
    return flarion::newJavaString(env, flarion::queueHashSalt());
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_jni_JNI_getRequestHeaderHashSalt(JNIEnv* env, jclass)
{
    return flarion::newJavaString(env, flarion::requestHeaderHashSalt());
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_jni_JNI_getResponseHeaderHashSalt(JNIEnv* env, jclass)
{
    return flarion::newJavaString(env, flarion::responseHeaderHashSalt());
}

JNIEXPORT void JNICALL Java_com_brenk_quill_jni_JNI_deallocGameApplication(JNIEnv*, jclass)
{
    // An exception during the teardown is logged like the others, and the host still gets an
    // ordinary return.
    guarded("deallocGameApplication", [] { CSMBridgeAppToGame::deallocGameApplication(); });
}

} // extern "C"

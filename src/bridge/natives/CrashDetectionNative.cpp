// The host's native that turns the crash reporter on, once per process, from its application.

#include "bridge/natives/CrashDetectionNative.h"

#include "app/CrashReporter.h"
#include "bridge/JavaString.h"
#include "bridge/natives/NativeGuard.h"

#include <jni.h>

void setupCrashReporting(JNIEnv* env, jstring directory)
{
    CrashReporter::setup(flarion::readJavaString(env, directory));
}

extern "C" JNIEXPORT void JNICALL Java_com_brenk_quill_app_FlarionApplication_setupNativeCrashDetection(
    JNIEnv* env, jclass, jstring directory)
{
    guarded("setupNativeCrashDetection", [&] { setupCrashReporting(env, directory); });
}

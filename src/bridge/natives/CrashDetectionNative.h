// bridge/natives/CrashDetectionNative.h
#pragma once

// The host turns the native crash reporter on through its application's native
// setupNativeCrashDetection(directory); this is what that native runs.

#include <jni.h>

// Sets the crash reporter up with the Java string `directory` (null reads as empty, which
// leaves reports in the log only). Only the first call in a process has an effect.
void setupCrashReporting(JNIEnv* env, jstring directory);

// The native half of CrashInJvm: a test-only library, so that libgame.so carries no way to
// crash on purpose.

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_CrashInJvm_crashNative(JNIEnv*, jclass)
{
    volatile int* volatile target = reinterpret_cast<volatile int*>(0x10);
    *target = 1;
}

// Test-only natives of class com.brenk.quill.test.FrameClock, in every probe library: the
// engine's clock handed to the test, so the game's time moves by the frames the test draws and
// not by the wall clock. A reading moves it on by a microsecond, so a loop that spends a time
// budget within one frame still ends, after the same readings on every run.

#include "platform/engine/Clock.h"

#include <jni.h>

#include <cstdint>

namespace {

std::int64_t microseconds = 0;

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brenk_quill_test_FrameClock_install(JNIEnv*, jclass)
{
    microseconds = 0;
    engine::Clock::setSource([] { return ++microseconds; });
}

JNIEXPORT void JNICALL Java_com_brenk_quill_test_FrameClock_advance(JNIEnv*, jclass, jlong by)
{
    microseconds += by;
}

} // extern "C"

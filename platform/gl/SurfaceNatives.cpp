// The natives of the desktop host's "com.brenk.quill.host.DesktopSurface": a headless GL
// context made current on the calling thread, standing in for the surface Android's GL view
// creates before it calls the renderer. They live in libquillsurface.so, apart from the game's
// library, which never sees EGL.

#include "platform/gl/HeadlessGLContext.h"

#include <jni.h>

namespace {

platform::gl::HeadlessGLContext& context()
{
    static platform::gl::HeadlessGLContext instance;
    return instance;
}

} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_host_DesktopSurface_nativeCreate(JNIEnv*, jclass, jint width,
                                                                                jint height)
{
    return context().create(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brenk_quill_host_DesktopSurface_nativeDestroy(JNIEnv*, jclass)
{
    context().destroy();
}

} // extern "C"

// The natives of the desktop host's "com.brenk.quill.host.DesktopSurface": a GL context made
// current on the calling thread, headless or in a desktop window, standing in for the surface
// Android's GL view creates before it calls the renderer. They live in libquillsurface.so,
// apart from the game's library, which never sees EGL or the window system.

#include "platform/gl/HeadlessGLContext.h"
#include "platform/gl/WindowGLContext.h"

#include <GLES2/gl2.h>
#include <jni.h>

#include <vector>

namespace {

platform::gl::HeadlessGLContext& context()
{
    static platform::gl::HeadlessGLContext instance;
    return instance;
}

platform::gl::WindowGLContext& window()
{
    static platform::gl::WindowGLContext instance;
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

JNIEXPORT jstring JNICALL Java_com_brenk_quill_host_DesktopSurface_nativeCreateWindow(JNIEnv* env, jclass, jint width,
                                                                                     jint height, jstring title)
{
    const char* chars = title ? env->GetStringUTFChars(title, nullptr) : nullptr;
    const bool made = window().create(width, height, chars ? chars : "");
    if (chars) {
        env->ReleaseStringUTFChars(title, chars);
    }
    return made ? nullptr : env->NewStringUTF(window().getError().c_str());
}

JNIEXPORT void JNICALL Java_com_brenk_quill_host_DesktopSurface_nativeDestroyWindow(JNIEnv*, jclass)
{
    window().destroy();
}

JNIEXPORT void JNICALL Java_com_brenk_quill_host_DesktopSurface_nativeSwapBuffers(JNIEnv*, jclass)
{
    window().swapBuffers();
}

JNIEXPORT void JNICALL Java_com_brenk_quill_host_DesktopSurface_nativeFinishFrame(JNIEnv*, jclass)
{
    context().finishFrame();
}

// Three floats an event: kind, x, y.
JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_host_DesktopSurface_nativePollEvents(JNIEnv* env, jclass)
{
    const std::vector<platform::gl::WindowEvent> events = window().pollEvents();
    std::vector<jfloat> values;
    values.reserve(events.size() * 3);
    for (const platform::gl::WindowEvent& event : events) {
        values.push_back(jfloat(event.kind));
        values.push_back(event.x);
        values.push_back(event.y);
    }
    jfloatArray array = env->NewFloatArray(jsize(values.size()));
    if (array && !values.empty()) {
        env->SetFloatArrayRegion(array, 0, jsize(values.size()), values.data());
    }
    return array;
}

// The bound framebuffer's pixels, bottom row first, as 0xAARRGGBB (Java's ARGB).
JNIEXPORT jintArray JNICALL Java_com_brenk_quill_host_DesktopSurface_nativeReadPixels(JNIEnv* env, jclass, jint width,
                                                                                     jint height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    std::vector<unsigned char> rgba(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<jint> argb(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        argb[i] = jint((unsigned(p[3]) << 24) | (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | unsigned(p[2]));
    }
    jintArray array = env->NewIntArray(jsize(argb.size()));
    if (array) {
        env->SetIntArrayRegion(array, 0, jsize(argb.size()), argb.data());
    }
    return array;
}

} // extern "C"

package com.brenk.quill.engine;

/**
 * The engine's renderer natives: surface creation (start-up and re-creation), one frame, pause
 * and resume, touches and the back key. The host calls them on its rendering thread.
 */
public final class QuillRenderer {
    private QuillRenderer() {
    }

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native boolean nativeKeyDown(int keyCode);
}

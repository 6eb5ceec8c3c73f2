package com.brenk.quill.engine;

/**
 * The engine's renderer natives: where the game's resources are, surface creation (start-up and
 * re-creation), one frame, pause and resume, touches and the back key. The host calls them on
 * its rendering thread.
 */
public final class QuillRenderer {
    private QuillRenderer() {
    }

    /** The folder of the game's atlases and fonts, before the surface is created. */
    public static native void nativeSetResourceRoot(String directory);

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

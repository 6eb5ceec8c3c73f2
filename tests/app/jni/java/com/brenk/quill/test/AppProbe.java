package com.brenk.quill.test;

/** Test-only natives beside the core (libquillappprobe.so): see tests/app/jni/AppProbe.cpp. */
final class AppProbe {
    private AppProbe() {
    }

    /** The generated atlases and fonts become the engine's resource root. */
    static native void useAssets(String directory);

    static native boolean hasApplication();

    /** The game view has started and its scene is the running one (the cross-fade is over). */
    static native boolean isGameSceneRunning();

    /** The gameboard state, -1 without a running game. */
    static native int gameboardState();

    /** The window pixel at (x, y) from the bottom-left as 0xRRGGBBAA. */
    static native long windowPixel(int x, int y);

    static native boolean saveWindow(String path);
}

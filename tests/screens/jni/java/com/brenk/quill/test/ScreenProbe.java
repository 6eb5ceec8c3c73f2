package com.brenk.quill.test;

/** Test-only natives beside the core (libquillscreenprobe.so): see tests/screens/jni/ScreenProbe.cpp. */
final class ScreenProbe {
    private ScreenProbe() {
    }

    /** The generated atlases and fonts become the engine's resource root. */
    static native void useAssets(String directory);

    /** The id of the screen shown once no switch is going on, else -1. */
    static native int settledScreenId();

    /** One line per layout problem of the running scene; empty when there is none. */
    static native String layoutProblems();

    static native boolean saveWindow(String path);
}

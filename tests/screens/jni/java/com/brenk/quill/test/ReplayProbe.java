package com.brenk.quill.test;

/** Test-only natives beside the core (libquillreplayprobe.so): see tests/screens/jni/ReplayProbe.cpp. */
final class ReplayProbe {
    private ReplayProbe() {
    }

    /** The playback rack's letters by position, slots first ("_" empty), "|" before the rack. */
    static native String playbackRack();

    /** The playback results layer's button in view coordinates; null while none shows. */
    static native float[] resultsButtonInView();

    /** A feed screen button ("replay", "close") or summary area ("like", ...); null when hidden. */
    static native float[] feedPointInView(String name);

    static native boolean drawingPlaying();

    static native int gameboardState();
}

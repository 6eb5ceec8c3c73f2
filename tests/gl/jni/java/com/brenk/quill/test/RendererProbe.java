package com.brenk.quill.test;

/** Test-only natives beside the core (libquillrendererprobe.so): see tests/gl/jni/RendererProbe.cpp. */
final class RendererProbe {
    private RendererProbe() {
    }

    /** Runs a scene of one window-sized blue layer that logs its touches and back keys. */
    static native void showRecordingLayer();

    static native String log();

    static native long frames();

    /** The window pixel at (x, y) from the bottom-left as 0xRRGGBBAA. */
    static native long windowPixel(int x, int y);
}

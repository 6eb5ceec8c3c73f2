package com.brenk.quill.test;

/** Test-only natives beside the core (libquilldrawprobe.so): see tests/screens/jni/DrawingProbe.cpp. */
final class DrawingProbe {
    private DrawingProbe() {
    }

    /** The centre of word row 0 to 2 of the word select page shown, or null before its words. */
    static native float[] wordRowInView(int row);

    /** The centre of the tools bar's "undo", "trash" or "done" button of drawing screen `screenId`. */
    static native float[] buttonInView(int screenId, String name);

    /** The start button of the daily drawing's start layer, or null when the layer is not up. */
    static native float[] dailyStartInView();

    /** The canvas of drawing screen `screenId` as x, y (its top-left corner), width, height. */
    static native float[] canvasInView(int screenId);

    static native int undoCount();

    /** The canvas itself, without the controls over it, written as a PNG. */
    static native boolean saveCanvas(int screenId, String path);
}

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

    /** The free drawing's picture button while its information view shows it, else null. */
    static native float[] imageButtonInView();

    /** Whether the free drawing's information view shows a picked picture. */
    static native boolean pictureShown();

    /** True once no drawing plays in and no command waits for the canvas of screen `screenId`. */
    static native boolean canvasSettled(int screenId);

    static native int undoCount();

    /** The canvas itself, without the controls over it, written as a PNG. */
    static native boolean saveCanvas(int screenId, String path);
}

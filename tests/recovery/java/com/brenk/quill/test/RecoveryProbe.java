package com.brenk.quill.test;

/** A free drawing turn driven from Java, without screens (natives in RecoveryProbe.cpp). */
final class RecoveryProbe {
    private RecoveryProbe() {
    }

    /** Strokes of the drawing the next start would offer, or -1 when it offers none. */
    static native int offeredStrokes();

    static native void startFreeDraw();

    static native void tapToStart();

    static native boolean isReplaying();

    static native void frame(float seconds);

    static native void stroke(int n);
}

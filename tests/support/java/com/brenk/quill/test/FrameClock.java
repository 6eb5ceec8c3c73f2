package com.brenk.quill.test;

/**
 * The engine's clock driven by the test (natives of every probe library): once installed, the
 * game's time stands still but for what {@link #advance} adds, so a run of frames shows the same
 * game time however slowly the machine draws them.
 */
final class FrameClock {
    private FrameClock() {
    }

    /** Puts the test's clock in place of the system's; call before the surface is created. */
    static native void install();

    static native void advance(long microseconds);
}

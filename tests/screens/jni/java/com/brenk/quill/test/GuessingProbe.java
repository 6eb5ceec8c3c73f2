package com.brenk.quill.test;

/** Test-only natives beside the core (libquillguessprobe.so): see tests/screens/jni/GuessingProbe.cpp. */
final class GuessingProbe {
    private GuessingProbe() {
    }

    /** The guessing rack's letters by position, slots first ("F_____|ABC..."); "*" marks a locked one. */
    static native String rack();

    /** Where a rack position's centre is in the window, in view pixels (y down); null outside. */
    static native float[] positionInView(int position);

    /**
     * Where a button is in the window: "shuffle", "recall", "pass", "star", and on the daily, queued and
     * challenge screens "start" (intro), "continue" and "again" (completion); null for another name or a
     * layer that is not up.
     */
    static native float[] buttonInView(String name);

    /** The listing of a guessing track ("tiles=..." and one line per command), or "invalid". */
    static native String describeGuessTrack(byte[] track);
}

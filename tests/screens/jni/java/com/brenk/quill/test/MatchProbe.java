package com.brenk.quill.test;

/** Test-only natives beside the core (libquillmatchprobe.so): see tests/screens/jni/MatchProbe.cpp. */
final class MatchProbe {
    private MatchProbe() {
    }

    /** The device's writable directory, where the auto-recovery saves go. */
    static native void useWritableDirectory(String directory);

    /**
     * The visible nodes of the running scene whose class is {@code query} (LetterTile) or that
     * show the text {@code query}, in drawing order: "LEFT TOP WIDTH HEIGHT TEXT" for each, the
     * box in view pixels (y down), the text the first label in it shows.
     */
    static native String[] findNodes(String query);

    /** The tool scroller's buttons, as findNodes describes them with the tool's key as the text. */
    static native String[] toolButtons();

    /** The palette's swatches that hold an ink, with the ink's key as the text. */
    static native String[] colorSwatches();

    /** A part of the drawing controls (undo, trash, done, tool, size, palette) as findNodes
     * describes it; "" when it is not shown. */
    static native String drawingControl(String name);

    /** The drawing area's canvas as a PNG file; false without a drawing area. */
    static native boolean saveCanvas(String path);

    /** The gameboard model's state; -1 without a running game. */
    static native int gameboardState();

    /** Whether the drawing area is in the middle of a stroke, drawn or replayed. */
    static native boolean penIsDown();

    /** Finishes the GL work in flight and hands the C allocator's free pages back to the system. */
    static native void releaseFreeMemory();

    /** How many engine nodes exist. */
    static native long liveNodes();

    /** Textures, buffers, framebuffers, renderbuffers, programs, shaders of the GL context. */
    static native int[] glObjects();
}

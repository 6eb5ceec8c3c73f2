package com.brenk.quill.test;

/** Test-only natives beside the core (libquilldrawprobe.so): see tests/screens/jni/InksProbe.cpp. */
final class InksProbe {
    private InksProbe() {
    }

    /** Header swatch 1 to 10 of the palette as x, y (its top-left corner), width, height. */
    static native float[] swatchInView(int screenId, int index);

    /** The product key of the ink header swatch 1 to 10 shows ("empty" for none). */
    static native String swatchInk(int screenId, int index);

    static native String currentInk(int screenId);

    /** "tool", "slider", "promo" or a tool key of the tool scroller, as x, y, width, height. */
    static native float[] partInView(int screenId, String name);

    /** 0 opening, 1 closing, 2 closed, 3 open. */
    static native int paletteState(int screenId);

    static native int toolCategory(int screenId);

    static native boolean toolsOpen(int screenId);
}

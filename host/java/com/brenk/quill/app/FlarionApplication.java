package com.brenk.quill.app;

import android.content.Context;

/** The host's application object: the activity's application context. */
public class FlarionApplication extends Context {
    /** Installs the native crash reporter, which writes its report into {@code directory}. */
    public static native void setupNativeCrashDetection(String directory);
}

package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

/**
 * Thousands of host calls inside one native call, each with strings, bytes and results: the run
 * fails if -Xcheck:jni reports the local reference table growing, or the table overflows.
 */
public final class LocalReferencesTest {
    private LocalReferencesTest() {
    }

    public static void main(String[] args) {
        System.loadLibrary("quillprobe");
        HostActivity activity = new HostActivity(new Fixtures(Check.fixtures()));
        JNI.onCreate(activity);
        int rounds = 5000;
        Check.equal(3 * rounds, Probe.manyCalls(rounds), "every call answered");
        Check.equal(5 * rounds, activity.calls().size(), "every call reached the host");
        Check.done("LocalReferencesTest");
    }
}

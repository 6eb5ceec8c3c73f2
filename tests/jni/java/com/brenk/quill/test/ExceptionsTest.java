package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

/**
 * Host methods that throw, and a host that lacks methods: the core answers defaults, clears
 * every exception (the run's -Xcheck:jni would report any left pending) and goes on.
 */
public final class ExceptionsTest {
    private ExceptionsTest() {
    }

    /** An activity with almost nothing: most lookups fail. */
    public static final class BareActivity {
        public String getCurrentUserId() {
            return "bare";
        }
    }

    public static void main(String[] args) {
        System.loadLibrary("quillprobe");
        HostActivity activity = new HostActivity(new Fixtures(Check.fixtures()));
        JNI.onCreate(activity);

        activity.script("getMatchData", "{\"moves\":[]}");
        activity.script("getNumUnreadChats", 7);
        Check.equal("{\"moves\":[]}", Probe.matchData("m1"), "answer before failing");
        Check.equal(7, Probe.unreadChats(), "int answer before failing");

        activity.failWith("getMatchData");
        activity.failWith("getNumUnreadChats");
        activity.failWith("showShop");
        Check.equal("", Probe.matchData("m1"), "a string operation that throws answers empty");
        Check.equal(0, Probe.unreadChats(), "an int operation that throws answers 0");
        Probe.showShop();
        Check.equal("1001", Probe.currentUserId(), "the next call works after each exception");

        JNI.onResume(new BareActivity());
        Check.equal("", Probe.matchData("m1"), "a method the host lacks is skipped");
        Check.equal(0, Probe.manyCalls(3), "calls to missing methods answer defaults");
        Check.equal("bare", Probe.currentUserId(), "methods the host has still work");
        Check.done("ExceptionsTest");
    }
}

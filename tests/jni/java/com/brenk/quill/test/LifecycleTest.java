package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.util.List;

/** onCreate, onResume and onDestroy decide which activity the core calls; native threads attach. */
public final class LifecycleTest {
    private LifecycleTest() {
    }

    private static HostActivity activity(String userId) {
        HostActivity activity = new HostActivity(new Fixtures(Check.fixtures()));
        activity.script("getCurrentUserId", userId);
        return activity;
    }

    public static void main(String[] args) {
        System.loadLibrary("quillprobe");
        HostActivity first = activity("first");
        HostActivity second = activity("second");

        Check.equal("", Probe.currentUserId(), "before onCreate a call answers its default");
        JNI.onCreate(first);
        Check.equal("first", Probe.currentUserId(), "after onCreate the core calls the activity");
        JNI.onCreate(second);
        Check.equal("first", Probe.currentUserId(), "a second onCreate changes nothing");
        JNI.onResume(first);
        JNI.onDestroy(second);
        Check.equal("first", Probe.currentUserId(), "resuming the same and destroying another change nothing");
        JNI.onResume(second);
        Check.equal("second", Probe.currentUserId(), "onResume with another activity moves the calls");
        int firstCalls = first.calls().size();
        JNI.onDestroy(second);
        Check.equal("", Probe.currentUserId(), "after onDestroy calls answer defaults");
        Check.equal(firstCalls, first.calls().size(), "the old activity is not called either");
        JNI.onResume(first);
        Check.equal("first", Probe.currentUserId(), "onResume brings a target back");

        first.script("getCurrentUserId", "from a native thread");
        Check.equal("from a native thread", Probe.currentUserIdFromNewThread(), "a native thread reaches the host");
        List<HostActivity.Call> calls = first.calls();
        Thread caller = calls.get(calls.size() - 1).thread;
        Check.isTrue(caller != Thread.currentThread(), "the call came on the native thread");
        Check.isTrue(!caller.isAlive(), "the native thread was detached when it ended");
        Check.isTrue(!Thread.getAllStackTraces().containsKey(caller), "the VM no longer lists the native thread");
        Check.done("LifecycleTest");
    }
}

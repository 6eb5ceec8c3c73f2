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

    public static void main(String[] args) throws InterruptedException {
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

        // The host's UI thread swaps and drops the activity while the game thread calls the host.
        int before = first.calls().size() + second.calls().size();
        int[] answered = new int[1];
        Thread game = new Thread(() -> answered[0] = Probe.manyCalls(2000), "game");
        game.start();
        int swaps = 0;
        while (game.isAlive()) {
            JNI.onResume(second);
            JNI.onDestroy(second);
            JNI.onResume(first);
            swaps++;
        }
        game.join();
        int reached = first.calls().size() + second.calls().size() - before;
        Check.isTrue(swaps > 0 && reached <= 5 * 2000 && answered[0] <= 3 * 2000,
                "calls during activity swaps reach one activity each or none (" + reached + " reached)");
        Check.equal("first", Probe.currentUserId(), "the last activity resumed is called afterwards");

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

package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.util.ArrayList;
import java.util.List;

/**
 * Arguments the JVM cannot make (run with a heap smaller than them): the call is skipped, the
 * OutOfMemoryError cleared, a callback sent with it forgotten, and the next call goes through.
 */
public final class ArgumentFailureTest {
    private ArgumentFailureTest() {
    }

    public static void main(String[] args) {
        System.loadLibrary("quillprobe");
        HostActivity activity = new HostActivity(new Fixtures(Check.fixtures()));
        JNI.onCreate(activity);

        Probe.captureLog();
        Probe.hugeArguments(48);
        String[] log = Probe.capturedLog();
        // Each skipped call names the argument that failed, with the check text of its step.
        String[] steps = {
            "Out of memory when trying to create string",
            "Out of memory when trying to create byte array",
            "Out of memory when trying to create title",
        };
        Check.equal(steps.length, log.length, "one log line per argument that could not be made");
        for (int i = 0; i < Math.min(steps.length, log.length); i++) {
            Check.isTrue(log[i].startsWith(steps[i] + " (java.lang.OutOfMemoryError"), "log line " + (i + 1) + ": " + log[i]);
        }

        List<String> names = new ArrayList<>();
        for (HostActivity.Call call : activity.calls()) {
            names.add(call.name + " " + call.arguments);
        }
        Check.equal(List.of("setLanguage [2]"), names, "only the call whose arguments could be made reached the host");
        JNI.executeCallback(1, "{\"confirmed\":true}");
        Check.equal(0, Probe.answers().length, "the skipped call's callback was forgotten");
        JNI.executeCallback(2, "{\"locale\":\"en\"}");
        Check.equal(1, Probe.answers().length, "the next callback is answered");
        Check.done("ArgumentFailureTest");
    }
}

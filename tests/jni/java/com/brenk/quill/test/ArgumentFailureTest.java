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

        Probe.hugeArguments(48);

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

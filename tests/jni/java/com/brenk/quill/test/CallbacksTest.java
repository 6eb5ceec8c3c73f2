package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/** Callback ids and answers through executeCallback, as the host delivers them. */
public final class CallbacksTest {
    private CallbacksTest() {
    }

    private static int lastId(HostActivity activity, String method) {
        List<HostActivity.Call> calls = activity.calls();
        for (int i = calls.size() - 1; i >= 0; i--) {
            if (calls.get(i).name.equals(method)) {
                return (Integer) calls.get(i).arguments.get(0);
            }
        }
        return -1;
    }

    private static List<String> answers() {
        return Arrays.asList(Probe.answers());
    }

    public static void main(String[] args) {
        System.loadLibrary("quillprobe");
        HostActivity activity = new HostActivity(new Fixtures(Check.fixtures()));
        JNI.onCreate(activity);

        Probe.ask(0);
        Check.equal(1, lastId(activity, "showConfirmation"), "the first callback id is 1");
        Check.equal(Collections.emptyList(), answers(), "nothing is answered inside the host call");
        Check.equal(1, activity.pendingAnswers(), "the host queued its answer");
        activity.deliverAnswers();
        List<String> first = answers();
        Check.equal(1, first.size(), "the queued answer ran the callback between frames");
        Check.isTrue(!first.isEmpty() && first.get(0).contains("\"confirmed\""), "the fixture's answer arrived");
        JNI.executeCallback(1, "{\"confirmed\":false}");
        Check.equal(first, answers(), "a second answer for the same id runs nothing");
        JNI.executeCallback(999, "{}");
        JNI.executeCallback(-1, "{}");
        Check.equal(first, answers(), "unknown ids run nothing");

        Probe.ask(1);
        Check.equal(2, lastId(activity, "showConfirmation"), "ids count up");
        JNI.executeCallback(2, "{}");
        Check.equal(first, answers(), "an empty delegate runs nothing");

        Probe.ask(2);
        int chained = lastId(activity, "showConfirmation");
        JNI.executeCallback(chained, "first");
        int again = lastId(activity, "setLanguage");
        Check.equal(chained + 1, again, "a callback that asks again while it runs gets the next id");
        JNI.executeCallback(again, "second");
        List<String> all = answers();
        Check.equal(Arrays.asList("first", "second"), all.subList(all.size() - 2, all.size()),
                "the callback registered during an answer survives that answer");

        activity.deliverAnswers();
        int before = answers().size();
        Probe.ask(0);
        int late = lastId(activity, "showConfirmation");
        JNI.deallocGameApplication();
        JNI.executeCallback(late, "{\"confirmed\":true}");
        activity.deliverAnswers();
        Check.equal(before, answers().size(), "after the game shuts down a late answer runs nothing");
        Check.done("CallbacksTest");
    }
}

package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Every host method throws: each game-to-host operation logs exactly one line for its call,
 * naming the step with the call table's check text (the method's name and "failed.." where the
 * table gives none), followed by the exception's own account. The texts are written from the
 * call table, not from the C++ code.
 */
public final class CheckTextsTest {
    private CheckTextsTest() {
    }

    private static Map<String, String> checkTextsAfterTheCall() {
        Map<String, String> texts = new HashMap<>();
        texts.put("showShop", "showing shop failed..");
        texts.put("setHardwareInfo", "sending hardware info failed..");
        texts.put("showConfirmation", "showing confirmation failed..");
        texts.put("showImagePicker", "showImagePicker failed..");
        texts.put("showPurchaseConfirmation", "showPurchaseConfirmation failed..");
        texts.put("getTrack", "draw track exception");
        texts.put("submitMove", "submitMove failed..");
        texts.put("updateGameData", "updateGameData failed..");
        texts.put("returnToSubmitAndShareMove", "returnToSubmitAndShareMove failed..");
        texts.put("getWordIds", "getWordIds failed..");
        return texts;
    }

    public static void main(String[] args) {
        System.loadLibrary("quillprobe");
        HostActivity activity = new HostActivity(new Fixtures(Check.fixtures()));
        JNI.onCreate(activity);
        for (Method method : HostActivity.class.getDeclaredMethods()) {
            if (Modifier.isPublic(method.getModifiers())) {
                activity.failWith(method.getName());
            }
        }

        Probe.captureLog();
        Probe.callEveryOperation();
        String[] log = Probe.capturedLog();

        List<HostActivity.Call> calls = activity.calls();
        Check.isTrue(calls.size() > 100, "every operation reached the host (" + calls.size() + " calls)");
        Check.equal(calls.size(), log.length, "one log line per failed host call");
        Map<String, String> texts = checkTextsAfterTheCall();
        for (int i = 0; i < Math.min(calls.size(), log.length); i++) {
            String name = calls.get(i).name;
            String step = texts.getOrDefault(name, name + " failed..");
            String want = step + " (java.lang.IllegalStateException: host failure in " + name + ")";
            Check.equal(want, log[i], "log line of host call " + (i + 1) + " (" + name + ")");
        }
        Check.done("CheckTextsTest");
    }
}

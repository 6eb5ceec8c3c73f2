package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

/** libgame.so itself in the JVM: it loads, its natives run, and the salts are well formed. */
public final class LibgameTest {
    private LibgameTest() {
    }

    private static boolean lettersAndDigits(String text) {
        return text != null && text.chars().allMatch(c -> (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                || (c >= '0' && c <= '9'));
    }

    public static void main(String[] args) {
        // Loading succeeds only when JNI_OnLoad answers a version the VM supports.
        System.loadLibrary("game");

        // Lengths and alphabet only: the values are never printed.
        String[] first = {JNI.getQueueHashSalt(), JNI.getRequestHeaderHashSalt(), JNI.getResponseHeaderHashSalt()};
        String[] second = {JNI.getQueueHashSalt(), JNI.getRequestHeaderHashSalt(), JNI.getResponseHeaderHashSalt()};
        int[] lengths = {82, 86, 91};
        for (int i = 0; i < 3; i++) {
            Check.isTrue(first[i] != null && first[i].length() == lengths[i], "salt " + i + " has its length");
            Check.isTrue(lettersAndDigits(first[i]), "salt " + i + " holds letters and digits only");
            Check.isTrue(first[i] != second[i] && first[i].equals(second[i]), "salt " + i + " is a new equal string");
        }

        HostActivity activity = new HostActivity(new Fixtures(Check.fixtures()));
        HostActivity other = new HostActivity(new Fixtures(Check.fixtures()));
        JNI.onCreate(activity);
        JNI.onCreate(other);
        JNI.onResume(other);
        JNI.onDestroy(activity);
        JNI.setGameURL("match/m100");
        JNI.setGameURL(null);
        JNI.gameWillAppear();
        JNI.gameDidAppear();
        JNI.executeCallback(1, "{\"confirmed\":true}");
        JNI.executeCallback(2, null);
        JNI.executeLoadImageCallback("{\"pid\":\"1\",\"localPath\":\"\"}");
        JNI.deallocGameApplication();
        JNI.onDestroy(other);
        Check.equal(0, activity.calls().size() + other.calls().size(), "no native above calls the host by itself");
        Check.done("LibgameTest");
    }
}

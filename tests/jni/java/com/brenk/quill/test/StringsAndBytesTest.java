package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Random;

/** Strings and byte arrays across the bridge, in both directions. */
public final class StringsAndBytesTest {
    private StringsAndBytesTest() {
    }

    private static Object lastArgument(HostActivity activity, String method, int index) {
        List<HostActivity.Call> calls = activity.calls();
        for (int i = calls.size() - 1; i >= 0; i--) {
            if (calls.get(i).name.equals(method)) {
                return calls.get(i).arguments.get(index);
            }
        }
        return "(no call of " + method + ")";
    }

    private static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    private static void strings(HostActivity activity) {
        String[] texts = {"", "plain", "\u00DF", "\u65E5\u672C", "\uD83D\uDE00", "a\u0000b", "\uFFFF\uDBFF\uDFFF"};
        for (String text : texts) {
            activity.script("getLocalizedString", text);
            Check.equal(utf8(text), Probe.localizedBytes("Game", text), "host text reaches the core as UTF-8: " + text);
            Probe.showError(utf8(text));
            Check.equal(text, lastArgument(activity, "showError", 0), "core text reaches the host intact: " + text);
        }

        activity.script("getLocalizedString", null);
        Check.equal(new byte[0], Probe.localizedBytes("Game", "NULL"), "a null host string reads as empty");
        activity.script("getLocalizedString", "a\uD800b");
        Check.equal(utf8("a\uFFFDb"), Probe.localizedBytes("Game", "LONE"), "an unpaired surrogate reads as U+FFFD");

        Object[][] invalid = {
            {new byte[] {'a', (byte) 0xFF, 'z'}, "a\uFFFDz"},
            {new byte[] {'a', 'b', (byte) 0xC3}, "ab\uFFFD"},
        };
        for (Object[] c : invalid) {
            Probe.showError((byte[]) c[0]);
            Check.equal(c[1], lastArgument(activity, "showError", 0), "invalid UTF-8 becomes U+FFFD");
        }
        // Modified UTF-8's forms of U+1F600 and NUL are not UTF-8 and must not pass as characters.
        byte[][] modified = {
            {(byte) 0xED, (byte) 0xA0, (byte) 0xBD, (byte) 0xED, (byte) 0xB8, (byte) 0x80},
            {'x', (byte) 0xC0, (byte) 0x80},
        };
        for (byte[] bytes : modified) {
            Probe.showError(bytes);
            String received = (String) lastArgument(activity, "showError", 0);
            Check.isTrue(received.indexOf('\uFFFD') >= 0 && !received.contains("\uD83D\uDE00")
                    && received.indexOf('\u0000') < 0, "modified UTF-8 is replaced, got " + received);
        }

        JNI.setGameURL(null);
        JNI.executeCallback(12345, null);
        JNI.executeLoadImageCallback(null);
    }

    private static byte[] sample(int length) {
        byte[] bytes = new byte[length];
        if (length == 256) {
            for (int i = 0; i < 256; i++) {
                bytes[i] = (byte) i;
            }
        } else {
            new Random(length).nextBytes(bytes);
        }
        return bytes;
    }

    private static void bytes(HostActivity activity) throws Exception {
        Path file = Files.createTempFile("quill-bytes", ".bin");
        for (int length : new int[] {0, 1, 256, 200 * 1024}) {
            byte[] data = sample(length);
            Probe.submitMove(data);
            Check.equal(data, lastArgument(activity, "submitMove", 1), "submitMove carries " + length + " bytes");
            Probe.writeData(data, file.toString());
            activity.flushDisk();
            Check.equal(data, Files.readAllBytes(file), "writeDataToDiskAsync writes " + length + " bytes");

            activity.script("getTrack", data);
            Check.equal(data, Probe.getTrack("t" + length), "getTrack answers " + length + " bytes");
        }
        Files.deleteIfExists(file);

        activity.script("getTrack", null);
        Check.equal(null, Probe.getTrack("null/track"), "getTrack answered null throws in the core");
        activity.failWith("getTrack");
        Check.equal(null, Probe.getTrack("failing/track"), "getTrack that throws in Java throws in the core");
        activity.stopFailing("getTrack");
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("quillprobe");
        HostActivity activity = new HostActivity(new Fixtures(Check.fixtures()));
        JNI.onCreate(activity);
        strings(activity);
        bytes(activity);
        Check.done("StringsAndBytesTest");
    }
}

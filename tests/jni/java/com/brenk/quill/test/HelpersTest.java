package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

/** flarion::fetchString: static String methods of classes found through the activity's loader. */
public final class HelpersTest {
    private HelpersTest() {
    }

    /** Found by its dotted name through the class loader. */
    public static final class Statics {
        private Statics() {
        }

        public static String hello() {
            return "hello \u65E5\u672C";
        }

        public static String echo(String text) {
            return "echo:" + text;
        }

        public static String fails() {
            throw new IllegalStateException("static failure");
        }
    }

    public static void main(String[] args) {
        System.loadLibrary("quillprobe");
        String statics = "com.brenk.quill.test.HelpersTest$Statics";
        Check.equal("", Probe.fetchString(statics, "hello", null), "before onCreate there is no loader");

        JNI.onCreate(new HostActivity(new Fixtures(Check.fixtures())));
        Check.equal("hello \u65E5\u672C", Probe.fetchString(statics, "hello", null), "no argument");
        Check.equal("echo:\uD83D\uDE00", Probe.fetchString(statics, "echo", "\uD83D\uDE00"), "one argument");
        Check.equal("", Probe.fetchString(statics, "missing", null), "a missing method answers empty");
        Check.equal("", Probe.fetchString(statics, "fails", null), "a method that throws answers empty");
        Check.equal("", Probe.fetchString("com.brenk.quill.test.NoSuchClass", "hello", null),
                "a missing class answers empty");
        Check.equal("", Probe.fetchString(statics, "echo", null), "a signature without the argument is missing");
        Check.done("HelpersTest");
    }
}

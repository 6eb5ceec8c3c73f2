package com.brenk.quill.test;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Objects;

/** The few checks the JVM tests need; a failed check makes the process exit with status 1. */
final class Check {
    private static int failures;

    private Check() {
    }

    static void equal(Object expected, Object actual, String what) {
        if (!Objects.deepEquals(expected, actual)) {
            failures++;
            System.out.println("FAILED " + what + "\n  expected: " + expected + "\n  actual:   " + actual);
        }
    }

    static void isTrue(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAILED " + what);
        }
    }

    static int failures() {
        return failures;
    }

    static void done(String test) {
        done(test, "all checks passed");
    }

    /** Exits with status 1 after any failed check; otherwise says `passed`. */
    static void done(String test, String passed) {
        if (failures > 0) {
            System.out.println(test + ": " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println(test + ": " + passed);
    }

    /** The fixture directory the test host answers from (system property quill.fixtures). */
    static Path fixtures() {
        return Paths.get(System.getProperty("quill.fixtures", "."));
    }
}

package com.brenk.quill.test;

/** Test-only natives (libquillprobe.so) that drive the bridges from native code. */
final class Probe {
    private Probe() {
    }

    static native void callEveryOperation();

    static native byte[] localizedBytes(String table, String key);

    static native void showError(byte[] utf8);

    static native void submitMove(byte[] track);

    static native void writeData(byte[] data, String path);

    static native byte[] getTrack(String key);

    static native String currentUserId();

    static native String matchData(String matchId);

    static native int unreadChats();

    static native void showShop();

    static native int manyCalls(int rounds);

    static native void ask(int kind);

    static native String[] answers();

    static native void captureLog();

    /** The entries logged since captureLog, which ends the capture. */
    static native String[] capturedLog();

    static native String currentUserIdFromNewThread();

    static native void hugeArguments(int megabytes);

    static native String fetchString(String className, String method, String argument);
}

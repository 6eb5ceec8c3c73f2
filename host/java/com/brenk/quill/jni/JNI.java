package com.brenk.quill.jni;

/** The natives of libgame.so that the host calls. */
public final class JNI {
    private JNI() {
    }

    public static native void onCreate(Object activity);

    public static native void onResume(Object activity);

    public static native void onDestroy(Object activity);

    public static native void setGameURL(String url);

    public static native void gameWillAppear();

    public static native void gameDidAppear();

    public static native void executeCallback(int callbackId, String answer);

    public static native void executeLoadImageCallback(String answer);

    public static native String getQueueHashSalt();

    public static native String getRequestHeaderHashSalt();

    public static native String getResponseHeaderHashSalt();

    public static native void deallocGameApplication();
}

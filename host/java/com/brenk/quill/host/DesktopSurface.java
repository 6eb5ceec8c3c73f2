package com.brenk.quill.host;

import com.brenk.quill.engine.QuillRenderer;

/**
 * The desktop stand-in for Android's GL surface view: it owns a headless GL ES 2.0 context
 * (libquillsurface.so) and calls the renderer's natives the way the view's rendering thread
 * does. All calls must come from one thread, the one that created the surface.
 */
public final class DesktopSurface {
    /** Android's key code of the back key. */
    public static final int KEYCODE_BACK = 4;

    static {
        System.loadLibrary("quillsurface");
    }

    private final int width;
    private final int height;

    public DesktopSurface(int width, int height) {
        this.width = width;
        this.height = height;
    }

    /** Makes the context current on this thread and tells the renderer the surface exists. */
    public void create() {
        if (!nativeCreate(width, height)) {
            throw new IllegalStateException("no GL ES 2.0 context for a " + width + "x" + height + " surface");
        }
        QuillRenderer.nativeInit(width, height);
    }

    public void drawFrame() {
        QuillRenderer.nativeRender();
    }

    public void touchDown(int id, float x, float y) {
        QuillRenderer.nativeTouchesBegin(id, x, y);
    }

    public void touchMove(int id, float x, float y) {
        QuillRenderer.nativeTouchesMove(id, x, y);
    }

    public void touchUp(int id, float x, float y) {
        QuillRenderer.nativeTouchesEnd(id, x, y);
    }

    public void touchCancel(int id, float x, float y) {
        QuillRenderer.nativeTouchesCancel(id, x, y);
    }

    /** Whether the game took the key. */
    public boolean backKey() {
        return QuillRenderer.nativeKeyDown(KEYCODE_BACK);
    }

    public void pause() {
        QuillRenderer.nativeOnPause();
    }

    /**
     * Resumes the renderer. With {@code contextLost} the context is destroyed and a new one made
     * first, as a device does when it took the context away in the background; the renderer then
     * hears of a new surface.
     */
    public void resume(boolean contextLost) {
        if (contextLost) {
            nativeDestroy();
            if (!nativeCreate(width, height)) {
                throw new IllegalStateException("no GL ES 2.0 context after the loss");
            }
        }
        QuillRenderer.nativeOnResume();
        if (contextLost) {
            QuillRenderer.nativeInit(width, height);
        }
    }

    public void destroy() {
        nativeDestroy();
    }

    private static native boolean nativeCreate(int width, int height);

    private static native void nativeDestroy();
}

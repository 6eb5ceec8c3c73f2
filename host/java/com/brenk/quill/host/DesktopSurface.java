package com.brenk.quill.host;

import com.brenk.quill.engine.QuillRenderer;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * The desktop stand-in for Android's GL surface view: it owns a GL ES 2.0 context
 * (libquillsurface.so), headless or in a desktop window, and calls the renderer's natives the
 * way the view's rendering thread does. All calls must come from one thread, the one that
 * created the surface.
 */
public final class DesktopSurface {
    /** Android's key code of the back key. */
    public static final int KEYCODE_BACK = 4;

    static {
        System.loadLibrary("quillsurface");
    }

    /** What the window reported: the mouse in window pixels (y down), Escape, hiding, closing. */
    public static final class WindowEvent {
        public static final int PRESS = 1;
        public static final int DRAG = 2;
        public static final int RELEASE = 3;
        public static final int BACK = 4;
        public static final int CLOSE = 5;
        public static final int HIDE = 6;
        public static final int SHOW = 7;

        public final int kind;
        public final float x;
        public final float y;

        WindowEvent(int kind, float x, float y) {
            this.kind = kind;
            this.x = x;
            this.y = y;
        }
    }

    private final int width;
    private final int height;
    private final String windowTitle;

    /** A headless surface: the window is a framebuffer object of this size. */
    public DesktopSurface(int width, int height) {
        this(width, height, null);
    }

    private DesktopSurface(int width, int height, String windowTitle) {
        this.width = width;
        this.height = height;
        this.windowTitle = windowTitle;
    }

    /** A surface in a desktop window of this size, for a person to play in. */
    public static DesktopSurface window(int width, int height, String title) {
        return new DesktopSurface(width, height, title);
    }

    public int width() {
        return width;
    }

    public int height() {
        return height;
    }

    /** Makes the context current on this thread and tells the renderer the surface exists. */
    public void create() {
        makeContext();
        QuillRenderer.nativeInit(width, height);
    }

    private void makeContext() {
        if (windowTitle != null) {
            String error = nativeCreateWindow(width, height, windowTitle);
            if (error != null) {
                throw new IllegalStateException("no window for a " + width + "x" + height + " surface: " + error);
            }
        } else if (!nativeCreate(width, height)) {
            throw new IllegalStateException("no GL ES 2.0 context for a " + width + "x" + height + " surface");
        }
    }

    private void dropContext() {
        if (windowTitle != null) {
            nativeDestroyWindow();
        } else {
            nativeDestroy();
        }
    }

    /** One frame; a window then shows it, a headless surface hands it to the driver as a swap would. */
    public void drawFrame() {
        QuillRenderer.nativeRender();
        if (windowTitle != null) {
            nativeSwapBuffers();
        } else {
            nativeFinishFrame();
        }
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
            dropContext();
            makeContext();
        }
        QuillRenderer.nativeOnResume();
        if (contextLost) {
            QuillRenderer.nativeInit(width, height);
        }
    }

    public void destroy() {
        dropContext();
    }

    /** The window's events since the last poll; none for a headless surface. */
    public List<WindowEvent> pollWindow() {
        List<WindowEvent> events = new ArrayList<>();
        if (windowTitle == null) {
            return events;
        }
        float[] values = nativePollEvents();
        for (int i = 0; values != null && i + 2 < values.length; i += 3) {
            events.add(new WindowEvent((int) values[i], values[i + 1], values[i + 2]));
        }
        return events;
    }

    /**
     * Hands one window event to the game as a phone would: the mouse as touch 0, Escape as the
     * back key, hiding and showing the window as pause and resume. Returns whether the game took
     * a back key.
     */
    public boolean deliver(WindowEvent event) {
        switch (event.kind) {
            case WindowEvent.PRESS:
                touchDown(0, event.x, event.y);
                return false;
            case WindowEvent.DRAG:
                touchMove(0, event.x, event.y);
                return false;
            case WindowEvent.RELEASE:
                touchUp(0, event.x, event.y);
                return false;
            case WindowEvent.BACK:
                return backKey();
            case WindowEvent.HIDE:
                pause();
                return false;
            case WindowEvent.SHOW:
                resume(false);
                return false;
            default:
                return false;
        }
    }

    /** The picture on the surface now, as a PNG file. */
    public void saveScreenshot(Path file) throws IOException {
        int[] pixels = nativeReadPixels(width, height);
        if (pixels == null) {
            throw new IOException("no pixels to save");
        }
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        for (int row = 0; row < height; row++) {
            image.setRGB(0, height - 1 - row, width, 1, pixels, row * width, width);
        }
        if (!ImageIO.write(image, "png", file.toFile())) {
            throw new IOException("no PNG writer");
        }
    }

    private static native boolean nativeCreate(int width, int height);

    private static native void nativeDestroy();

    private static native String nativeCreateWindow(int width, int height, String title);

    private static native void nativeDestroyWindow();

    private static native void nativeSwapBuffers();

    private static native void nativeFinishFrame();

    private static native float[] nativePollEvents();

    private static native int[] nativeReadPixels(int width, int height);
}

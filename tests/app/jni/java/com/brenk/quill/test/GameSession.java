package com.brenk.quill.test;

import com.brenk.quill.host.DesktopSurface;
import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The game started in the desktop host as a device starts it: the library, the activity's
 * onCreate, a game URL, then the renderer's surface and its frames. Paths come from the
 * properties quill.fixtures and quill.assets.
 */
final class GameSession {
    final HostActivity activity;
    final int width;
    final int height;
    DesktopSurface surface;

    GameSession(int width, int height) {
        System.loadLibrary("quillappprobe");
        this.width = width;
        this.height = height;
        activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        AppProbe.useAssets(System.getProperty("quill.assets"));
    }

    static Path assets() {
        return Paths.get(System.getProperty("quill.assets"));
    }

    void createSurface() {
        surface = new DesktopSurface(width, height);
        surface.create();
    }

    /** One frame, then the host's queued answers, as the host's loop runs them. */
    void frame() {
        surface.drawFrame();
        activity.deliverAnswers();
    }

    /** Frames until the game scene runs; false after `seconds` without. */
    boolean runUntilGameScene(double seconds) throws InterruptedException {
        long deadline = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < deadline) {
            frame();
            if (AppProbe.isGameSceneRunning()) {
                frame();
                return true;
            }
            Thread.sleep(4);
        }
        return false;
    }

    long count(String method) {
        return activity.calls().stream().filter(c -> c.name.equals(method)).count();
    }

    void close() {
        JNI.deallocGameApplication();
        if (surface != null) {
            surface.destroy();
            surface = null;
        }
        JNI.onDestroy(activity);
    }
}

package com.brenk.quill.test;

import com.brenk.quill.host.DesktopSurface;
import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.function.BooleanSupplier;
import java.util.function.Consumer;
import java.util.function.Predicate;

/**
 * The desktop host driven as a device drives the game: a probe library of the core loaded, the
 * activity's onCreate, the renderer's surface and its frames, each followed by the host's queued
 * answers, and one finger's taps and drags through the renderer's touch natives. The host answers
 * from the fixtures of property quill.fixtures; the probe's resource root is property quill.assets.
 * A tap on nothing (a null point) is a failed check, so a control that is not up fails the test
 * instead of tapping somewhere else.
 * The game's time is the test's {@link FrameClock}: every frame moves it on by one frame of a
 * 60 Hz device, so a test sees the same frames at the same game times on a loaded machine as on
 * an idle one. Waits count frames too: what a test waits for is the core's, which moves only
 * with frames.
 */
class HostDriver {
    static final double WAIT_SECONDS = 20;
    static final long FRAME_MICROSECONDS = 16_667;

    final HostActivity activity;
    final int width;
    final int height;
    DesktopSurface surface;

    /** Loads `library`, creates the activity and hands the probe the assets through `useAssets`. */
    HostDriver(String library, Consumer<String> useAssets, int width, int height) {
        System.loadLibrary(library);
        FrameClock.install();
        this.width = width;
        this.height = height;
        activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        useAssets.accept(System.getProperty("quill.assets"));
    }

    /** The device's data folder, the engine's writable directory (see DeviceFolder). */
    Path dataFolder() {
        return activity.getApplicationContext().getFilesDir().toPath();
    }

    void createSurface() {
        surface = new DesktopSurface(width, height);
        surface.create();
    }

    /** The game taken down and its surface destroyed, as when the system kills the renderer. */
    void destroySurface() {
        JNI.deallocGameApplication();
        surface.destroy();
        surface = null;
    }

    /** One frame, a frame's time later, then the host's queued answers, as the host's loop runs them. */
    void frame() {
        FrameClock.advance(FRAME_MICROSECONDS);
        surface.drawFrame();
        activity.deliverAnswers();
    }

    /** The frames of `seconds` of game time, at least one. */
    void frames(double seconds) {
        long count = Math.max(1, Math.round(seconds * 1e6 / FRAME_MICROSECONDS));
        for (long i = 0; i < count; i++) {
            frame();
        }
    }

    /** Frames until `condition` holds; whether it does within `seconds` of game time. */
    boolean waitFor(BooleanSupplier condition, double seconds) {
        long count = Math.round(seconds * 1e6 / FRAME_MICROSECONDS);
        for (long i = 0; i < count && !condition.getAsBoolean(); i++) {
            frame();
        }
        return condition.getAsBoolean();
    }

    boolean waitFor(BooleanSupplier condition) {
        return waitFor(condition, WAIT_SECONDS);
    }

    /** The URL delivered as the host delivers it on returning to the game. */
    void deliver(String url) {
        JNI.setGameURL(url);
        JNI.gameWillAppear();
    }

    /** A finger put down at `at` and lifted, with the frames a quick tap lasts and a few after. */
    void tap(float[] at, String what) throws InterruptedException {
        Check.isTrue(at != null, "something to tap: " + what);
        if (at == null) {
            return;
        }
        surface.touchDown(1, at[0], at[1]);
        frames(0.05);
        surface.touchUp(1, at[0], at[1]);
        frames(0.3);
    }

    /** A tap at the centre of a box given as x, y (its top-left corner), width, height. */
    void tapBox(float[] box, String what) throws InterruptedException {
        tap(box == null ? null : new float[] {box[0] + box[2] / 2, box[1] + box[3] / 2}, what);
    }

    /**
     * A finger put down at the first point and moved in straight lines through the others, at
     * whole pixels, `steps` moves a line with a frame after each move and one more at each corner,
     * then lifted at once at the last point, still moving (a pull or a fling keeps its speed).
     */
    void drag(int steps, float[]... points) throws InterruptedException {
        float[] previous = {Math.round(points[0][0]), Math.round(points[0][1])};
        surface.touchDown(1, previous[0], previous[1]);
        frames(0);
        for (int i = 1; i < points.length; i++) {
            float[] next = {Math.round(points[i][0]), Math.round(points[i][1])};
            for (int step = 1; step <= steps; step++) {
                float t = step / (float) steps;
                surface.touchMove(1, Math.round(previous[0] + (next[0] - previous[0]) * t),
                        Math.round(previous[1] + (next[1] - previous[1]) * t));
                frames(0);
            }
            previous = next;
            if (i + 1 < points.length) {
                frames(0);
            }
        }
        surface.touchUp(1, previous[0], previous[1]);
        frames(0.1);
    }

    /** The host calls of `method` so far, oldest first. */
    List<HostActivity.Call> calls(String method) {
        return activity.calls().stream().filter(c -> c.name.equals(method)).toList();
    }

    boolean called(String method, Predicate<List<Object>> arguments) {
        return activity.calls().stream().anyMatch(c -> c.name.equals(method) && arguments.test(c.arguments));
    }

    /** Whether `method` was called with all of `arguments` among its arguments. */
    boolean calledWith(String method, Object... arguments) {
        return called(method, a -> a.containsAll(List.of(arguments)));
    }

    /** The game, its surface and the activity taken down in the host's order. */
    void close() {
        JNI.deallocGameApplication();
        if (surface != null) {
            surface.destroy();
            surface = null;
        }
        JNI.onDestroy(activity);
    }
}

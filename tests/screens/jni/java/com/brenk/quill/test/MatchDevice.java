package com.brenk.quill.test;

import com.brenk.quill.host.DesktopSurface;
import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.host.MatchStore;
import com.brenk.quill.jni.JNI;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.function.BooleanSupplier;

/**
 * One device of a match played by script: the game in the desktop host on a headless surface
 * (libquillmatchprobe.so), in the match store the property quill.store names, with its own
 * writable folder (OUT/NAME-files, where its auto-recovery saves go), driven by
 * touches where the probes find the words, tools, buttons and tiles, photographed at the
 * moments that matter. Every host call is kept for the device's call log; every frame's length
 * counts for the worst frame. The game's time is the test's {@link FrameClock}, one frame of a
 * 60 Hz device a frame, and every wait counts frames: a turn takes the same frames at the same
 * game times however loaded the machine is, and as many as a device would draw.
 */
final class MatchDevice {
    /** A visible node as the probe found it: its box in view pixels and the text it shows. */
    static final class Found {
        final float left;
        final float top;
        final float width;
        final float height;
        final String text;

        Found(String description) {
            String[] parts = description.split(" ", 5);
            left = Float.parseFloat(parts[0]);
            top = Float.parseFloat(parts[1]);
            width = Float.parseFloat(parts[2]);
            height = Float.parseFloat(parts[3]);
            text = parts.length > 4 ? parts[4] : "";
        }

        float x() {
            return left + width / 2;
        }

        float y() {
            return top + height / 2;
        }
    }

    final String name;
    final HostActivity host;
    final DesktopSurface surface;
    private final Path out;
    private final List<String> log = new ArrayList<>();
    private int shot;
    private long worstFrameNanos;
    private long frameCount;

    MatchDevice(String name, Path out, int width, int height, int firstShot) {
        this.name = name;
        this.out = out;
        this.shot = firstShot;
        System.loadLibrary("quillmatchprobe");
        FrameClock.install();
        host = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(host);
        ScreenProbe.useAssets(Paths.get(System.getProperty("quill.assets")).toAbsolutePath().toString());
        Path files = out.resolve(name + "-files").toAbsolutePath();
        try {
            Files.createDirectories(files);
        } catch (IOException e) {
            throw new IllegalStateException("no folder for the device's files: " + files, e);
        }
        MatchProbe.useWritableDirectory(files.toString());
        surface = new DesktopSurface(width, height);
        surface.create();
    }

    MatchStore store() {
        return host.store();
    }

    /** Routes a URL as the host does when the player opens a turn. */
    void route(String url) {
        JNI.setGameURL(url);
        JNI.gameWillAppear();
        frames(2);
    }

    /** One frame, its host calls kept for the log and its length for the worst frame. */
    void frame() {
        long start = System.nanoTime();
        FrameClock.advance(HostDriver.FRAME_MICROSECONDS);
        surface.drawFrame();
        host.deliverAnswers();
        worstFrameNanos = Math.max(worstFrameNanos, System.nanoTime() - start);
        frameCount++;
        List<HostActivity.Call> calls = host.calls();
        host.clearCalls();
        for (HostActivity.Call call : calls) {
            log.add(call.toString());
        }
    }

    void frames(int count) {
        for (int i = 0; i < count; i++) {
            frame();
        }
    }

    /** Frames until the condition holds; false after `seconds` of game time without. */
    boolean runUntil(BooleanSupplier condition, double seconds) {
        for (long i = frameCountOf(seconds); i > 0 && !condition.getAsBoolean(); i--) {
            frame();
        }
        return condition.getAsBoolean();
    }

    /** The frames of `seconds` of game time, at least one. */
    void play(double seconds) {
        frames((int) Math.max(1, frameCountOf(seconds)));
    }

    private static long frameCountOf(double seconds) {
        return Math.round(seconds * 1e6 / HostDriver.FRAME_MICROSECONDS);
    }

    /** Waits until the screen manager shows screen `id` with no switch going on. */
    void awaitScreen(int id, String what, double seconds) {
        expect(runUntil(() -> ScreenProbe.settledScreenId() == id, seconds), what + " shows");
    }

    List<Found> find(String query) {
        List<Found> found = new ArrayList<>();
        for (String description : MatchProbe.findNodes(query)) {
            found.add(new Found(description));
        }
        return found;
    }

    /** Waits until a node shows `query` and returns the first. */
    Found await(String query, double seconds) {
        expect(runUntil(() -> !find(query).isEmpty(), seconds), name + " shows " + query);
        return find(query).get(0);
    }

    /** A part of the drawing controls, waited for. */
    Found drawingControl(String part) {
        expect(runUntil(() -> !MatchProbe.drawingControl(part).isEmpty(), 5), "the drawing controls show " + part);
        return new Found(MatchProbe.drawingControl(part));
    }

    void tap(float x, float y) {
        surface.touchDown(0, x, y);
        frame();
        surface.touchUp(0, x, y);
        frames(2);
    }

    void tap(Found node) {
        tap(node.x(), node.y());
    }

    void tap(float[] at) {
        expect(at != null, name + " has something to tap");
        tap(at[0], at[1]);
    }

    /** A stroke through the points, one move a frame, as a finger draws. */
    void drag(float[][] points) {
        surface.touchDown(0, points[0][0], points[0][1]);
        frame();
        for (int i = 1; i < points.length; i++) {
            surface.touchMove(0, points[i][0], points[i][1]);
            frame();
        }
        float[] last = points[points.length - 1];
        surface.touchUp(0, last[0], last[1]);
        frames(2);
    }

    /**
     * The phone sent to the background and back, its GL context lost meanwhile. As on a device,
     * no frame is drawn while the renderer is paused.
     */
    void pauseAndLoseContext() {
        surface.pause();
        surface.resume(true);
        frames(2);
    }

    /** The window as NN-device-screen.png. */
    Path photograph(String screen) {
        Path file = out.resolve(String.format("%02d-%s-%s.png", shot++, name, screen));
        expect(ScreenProbe.saveWindow(file.toString()), name + " photographs " + screen);
        return file;
    }

    Path saveCanvas(String file) {
        Path path = out.resolve(file);
        expect(MatchProbe.saveCanvas(path.toString()), name + " saves its canvas");
        return path;
    }

    /** The host calls of the given name since the log was last cleared. */
    List<String> calls(String method) {
        List<String> found = new ArrayList<>();
        for (String line : log) {
            if (line.startsWith(method + " ")) {
                found.add(line);
            }
        }
        return found;
    }

    long worstFrameMillis() {
        return worstFrameNanos / 1_000_000;
    }

    long frameCount() {
        return frameCount;
    }

    void writeLog(Path file) throws IOException {
        Files.write(file, log, StandardCharsets.UTF_8);
    }

    void clearLog() {
        log.clear();
    }

    void close() {
        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(host);
    }

    static void expect(boolean condition, String what) {
        if (!condition) {
            throw new IllegalStateException("the match stopped: " + what + " did not happen");
        }
    }
}

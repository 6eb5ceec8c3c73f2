package com.brenk.quill.test;

import com.brenk.quill.host.DesktopSurface;
import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.concurrent.TimeUnit;
import javax.imageio.ImageIO;

/**
 * A match drawing turn in the desktop host as a player plays it, at one window size (property
 * quill.size): match m100 routed to the word select screen, the first word of the page tapped,
 * the information view tapped away, three strokes dragged over the canvas, the last one undone
 * with the tools bar's undo, then done (the host confirms). The host must receive one move for
 * m100 with a track that quill-track (property quill.track) verifies and whose replay draws the
 * picture the player saw; the drawing is photographed (property quill.screenshots).
 */
public final class DrawingTurnTest {
    private static final int WORD_SELECT = 3;
    private static final int DRAWING = 10;
    private static int failures;

    private DrawingTurnTest() {
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAILED " + what);
        }
    }

    private static void frames(DesktopSurface surface, HostActivity activity, double seconds)
            throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        do {
            surface.drawFrame();
            activity.deliverAnswers();
            Thread.sleep(8);
        } while (System.nanoTime() < end);
    }

    private static void tap(DesktopSurface surface, HostActivity activity, float[] at) throws InterruptedException {
        check(at != null, "something to tap");
        if (at == null) {
            return;
        }
        surface.touchDown(1, at[0], at[1]);
        frames(surface, activity, 0.05);
        surface.touchUp(1, at[0], at[1]);
        frames(surface, activity, 0.3);
    }

    /** A finger dragged through fractions of the canvas, a move every frame, at whole points. */
    private static void drag(DesktopSurface surface, HostActivity activity, float[] canvas, float[][] path)
            throws InterruptedException {
        float[] previous = null;
        for (int i = 0; i < path.length; i++) {
            float x = Math.round(canvas[0] + path[i][0] * canvas[2]);
            float y = Math.round(canvas[1] + path[i][1] * canvas[3]);
            if (i == 0) {
                surface.touchDown(1, x, y);
            } else {
                for (int step = 1; step <= 6; step++) {
                    float t = step / 6f;
                    surface.touchMove(1, Math.round(previous[0] + (x - previous[0]) * t),
                            Math.round(previous[1] + (y - previous[1]) * t));
                    frames(surface, activity, 0);
                }
            }
            previous = new float[] {x, y};
            frames(surface, activity, 0);
        }
        surface.touchUp(1, previous[0], previous[1]);
        frames(surface, activity, 0.1);
    }

    private static boolean waitFor(DesktopSurface surface, HostActivity activity, java.util.function.BooleanSupplier what)
            throws InterruptedException {
        long deadline = System.nanoTime() + 20_000_000_000L;
        while (!what.getAsBoolean() && System.nanoTime() < deadline) {
            frames(surface, activity, 0);
        }
        return what.getAsBoolean();
    }

    private static int run(String... command) throws Exception {
        Process process = new ProcessBuilder(command).inheritIO().start();
        check(process.waitFor(60, TimeUnit.SECONDS), String.join(" ", command) + " ends");
        return process.exitValue();
    }

    private static int differingPixels(BufferedImage a, BufferedImage b) {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) {
            return Integer.MAX_VALUE;
        }
        int differ = 0;
        for (int y = 0; y < a.getHeight(); y++) {
            for (int x = 0; x < a.getWidth(); x++) {
                differ += (a.getRGB(x, y) & 0xFFFFFF) != (b.getRGB(x, y) & 0xFFFFFF) ? 1 : 0;
            }
        }
        return differ;
    }

    private static long inkPixels(BufferedImage image) {
        long ink = 0;
        for (int y = 0; y < image.getHeight(); y++) {
            for (int x = 0; x < image.getWidth(); x++) {
                ink += (image.getRGB(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
            }
        }
        return ink;
    }

    public static void main(String[] args) throws Exception {
        String size = System.getProperty("quill.size");
        String[] sides = size.split("x");
        int width = Integer.parseInt(sides[0]);
        int height = Integer.parseInt(sides[1]);
        Path folder = Paths.get(System.getProperty("quill.screenshots"));
        Files.createDirectories(folder);
        // A save left by an interrupted earlier run would be offered instead of a new drawing.
        try (DirectoryStream<Path> saves = Files.newDirectoryStream(Paths.get("."), "ar-m100-*.bin")) {
            for (Path save : saves) {
                Files.delete(save);
            }
        }

        System.loadLibrary("quilldrawprobe");
        HostActivity activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        ScreenProbe.useAssets(System.getProperty("quill.assets"));
        DesktopSurface surface = new DesktopSurface(width, height);
        surface.create();
        frames(surface, activity, 0.3);

        JNI.setGameURL("match/m100");
        JNI.gameWillAppear();
        check(waitFor(surface, activity, () -> ScreenProbe.settledScreenId() == WORD_SELECT), "the word select screen shows");
        check(waitFor(surface, activity, () -> DrawingProbe.wordRowInView(0) != null), "the page's words come");
        tap(surface, activity, DrawingProbe.wordRowInView(0));
        check(waitFor(surface, activity, () -> ScreenProbe.settledScreenId() == DRAWING),
                "choosing a word shows the drawing screen (shown: " + ScreenProbe.settledScreenId() + ")");
        frames(surface, activity, 0.5);

        float[] canvas = DrawingProbe.canvasInView(DRAWING);
        check(canvas != null, "the drawing screen has its canvas");
        if (canvas == null) {
            System.exit(1);
        }
        tap(surface, activity, new float[] {canvas[0] + canvas[2] / 2, canvas[1] + canvas[3] / 2});
        check(activity.calls().stream().anyMatch(c -> c.name.equals("trackAction") && ((String) c.arguments.get(0)).startsWith("start/")),
                "the tap on the information view starts the drawing");
        drag(surface, activity, canvas, new float[][] {{0.2f, 0.2f}, {0.5f, 0.3f}, {0.8f, 0.2f}});
        drag(surface, activity, canvas, new float[][] {{0.2f, 0.6f}, {0.4f, 0.8f}, {0.7f, 0.7f}, {0.8f, 0.5f}});
        drag(surface, activity, canvas, new float[][] {{0.5f, 0.45f}, {0.55f, 0.9f}});
        check(DrawingProbe.undoCount() == 3, "three strokes, three steps back: " + DrawingProbe.undoCount());
        tap(surface, activity, DrawingProbe.buttonInView(DRAWING, "undo"));
        check(DrawingProbe.undoCount() == 2, "the undo button takes the last stroke back: " + DrawingProbe.undoCount());
        // The bar shows its undo view for two seconds, then its done button again.
        frames(surface, activity, 2.5);

        Path shown = folder.resolve("drawing-canvas-" + size + ".png");
        check(DrawingProbe.saveCanvas(DRAWING, shown.toString()), "the canvas saved");
        check(ScreenProbe.saveWindow(folder.resolve("drawing-" + size + ".png").toString()), "screenshot");
        String problems = ScreenProbe.layoutProblems();
        check(problems.isEmpty(), "layout of the drawing screen:\n" + problems);

        activity.clearCalls();
        tap(surface, activity, DrawingProbe.buttonInView(DRAWING, "done"));
        frames(surface, activity, 0.5);
        check(activity.calls().stream().anyMatch(c -> c.name.equals("showConfirmation")), "done asks first");

        List<HostActivity.Call> moves =
                activity.calls().stream().filter(c -> c.name.equals("returnToSubmitAndShareMove")).toList();
        check(moves.size() == 1, "one move handed back, not " + moves.size());
        if (!moves.isEmpty()) {
            List<Object> move = moves.get(0).arguments;
            check("m100".equals(move.get(0)), "the move is m100's: " + move.get(0));
            check(((String) move.get(3)).matches("\\{\"type\":\"draw\",\"wordId\":[1-9][0-9]*\\}"), "the move: " + move.get(3));
            check(((String) move.get(5)).matches("\\{\"word\":\"[^\"]+\",\"interestingness\":\"[0-9.e+-]+\"\\}"),
                    "the share text: " + move.get(5));
            check(((String) move.get(2)).endsWith("/screenshot.jpg"), "the picture's path: " + move.get(2));
            Path track = folder.resolve("drawing-" + size + ".track");
            Files.write(track, (byte[]) move.get(1));
            String tool = System.getProperty("quill.track");
            check(run(tool, "verify", track.toString()) == 0, "quill-track verifies the submitted track");
            Path replay = folder.resolve("drawing-replay-" + size + ".png");
            check(run(tool, "render", track.toString(), "-o", replay.toString()) == 0, "quill-track renders it");
            BufferedImage seen = ImageIO.read(shown.toFile());
            BufferedImage replayed = ImageIO.read(replay.toFile());
            check(seen != null && replayed != null, "both pictures read");
            if (seen != null && replayed != null) {
                check(inkPixels(seen) > 0, "the player drew something");
                int differ = differingPixels(seen, replayed);
                check(differ == 0, "the replay draws the picture the player saw: " + differ + " pixels differ ("
                        + seen.getWidth() + "x" + seen.getHeight() + " and " + replayed.getWidth() + "x"
                        + replayed.getHeight() + ")");
            }
        }
        check(activity.calls().stream().anyMatch(c -> c.name.equals("deleteFromDiskAsync")
                && ((String) c.arguments.get(0)).endsWith("ar-m100-0.bin")), "the turn's save is deleted");
        activity.flushDisk();
        check(!new File("ar-m100-0.bin").exists(), "no save is left behind");

        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(activity);
        if (failures > 0) {
            System.out.println("DrawingTurnTest " + size + ": " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("DrawingTurnTest " + size + ": the drawing was made and the move handed back");
    }
}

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
 * The three drawing turns in the desktop host as a player plays them, at one window size
 * (property quill.size), each drawn with drags over the canvas and finished with the tools bar's
 * done button (the host confirms):
 * - match m100: routed to the word select screen, the first word of the page tapped, the
 *   information view tapped away, three strokes, the last one undone with the undo button; the
 *   host must receive one move for m100;
 * - free drawing ("create"): the information view tapped away, two strokes; shared as media;
 * - the daily drawing ("dailydraw"): the start layer's button, the information view, two strokes,
 *   the completion layer; the day's reward granted, shared as media, the day completed;
 * - a free drawing from a picture: the information view's picture button, the host's picker
 *   answers with fixtures/images/picked.png; the picture shows on the view, its dabs play onto
 *   the canvas, the view is tapped away and one stroke added; the shared track holds the dabs;
 * - an interrupted free drawing: two strokes, the renderer paused (the save is written at once)
 *   and the game taken down; the next start offers the drawing (the host says resume), replays
 *   it, and a third stroke finishes it: the shared track holds all three.
 * Every handed-back track must be one that quill-track (property quill.track) verifies and whose
 * replay draws the canvas the player saw, and each turn's save must be deleted. The drawings
 * are photographed (property quill.screenshots).
 */
public final class DrawingTurnTest {
    private static final int WORD_SELECT = 3;
    private static final int DRAWING = 10;
    private static final int FREE_DRAW = 14;
    private static final int DAILY_DRAW = 15;
    private static int failures;
    private static HostActivity activity;
    private static DesktopSurface surface;
    private static Path folder;
    private static String size;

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

    private static String output(String... command) throws Exception {
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String text = new String(process.getInputStream().readAllBytes(), java.nio.charset.StandardCharsets.UTF_8);
        check(process.waitFor(60, TimeUnit.SECONDS), String.join(" ", command) + " ends");
        return text;
    }

    private static int run(String... command) throws Exception {
        Process process = new ProcessBuilder(command).inheritIO().start();
        check(process.waitFor(60, TimeUnit.SECONDS), String.join(" ", command) + " ends");
        return process.exitValue();
    }

    /** Pixels whose colour differs by more than `tolerance` in a channel. */
    private static int differingPixels(BufferedImage a, BufferedImage b, int tolerance) {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) {
            return Integer.MAX_VALUE;
        }
        int differ = 0;
        for (int y = 0; y < a.getHeight(); y++) {
            for (int x = 0; x < a.getWidth(); x++) {
                int p = a.getRGB(x, y);
                int q = b.getRGB(x, y);
                int most = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    most = Math.max(most, Math.abs(((p >> shift) & 0xFF) - ((q >> shift) & 0xFF)));
                }
                differ += most > tolerance ? 1 : 0;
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

    /** Routes `url` as the host does on coming back to the game and waits for `screenId`. */
    private static void route(String url, int screenId) throws InterruptedException {
        JNI.setGameURL(url);
        JNI.gameWillAppear();
        check(waitFor(surface, activity, () -> ScreenProbe.settledScreenId() == screenId),
                url + " shows screen " + screenId + " (shown: " + ScreenProbe.settledScreenId() + ")");
        frames(surface, activity, 0.5);
    }

    private static float[] canvas(int screenId) {
        float[] canvas = DrawingProbe.canvasInView(screenId);
        check(canvas != null, "screen " + screenId + " has its canvas");
        if (canvas == null) {
            System.exit(1);
        }
        return canvas;
    }

    private static void tapCentre(float[] canvas) throws InterruptedException {
        tap(surface, activity, new float[] {canvas[0] + canvas[2] / 2, canvas[1] + canvas[3] / 2});
    }

    private static void twoStrokes(float[] canvas) throws InterruptedException {
        drag(surface, activity, canvas, new float[][] {{0.2f, 0.2f}, {0.5f, 0.3f}, {0.8f, 0.2f}});
        drag(surface, activity, canvas, new float[][] {{0.2f, 0.6f}, {0.4f, 0.8f}, {0.7f, 0.7f}, {0.8f, 0.5f}});
    }

    private static boolean called(String method, java.util.function.Predicate<List<Object>> arguments) {
        return activity.calls().stream().anyMatch(c -> c.name.equals(method) && arguments.test(c.arguments));
    }

    /**
     * Saves and photographs what the player sees, taps done and returns the arguments of the one
     * hand-back `method` the host received (null when there is not exactly one). The track is
     * verified and replayed to the canvas the player saw.
     */
    private static List<Object> finish(String name, int screenId, String method, int trackArgument, double settle)
            throws Exception {
        return finish(name, screenId, method, trackArgument, settle, 0);
    }

    /**
     * As above, with the replay allowed to differ from what the player saw by `tolerance` levels
     * a channel (a replay spread over frames otherwise than the drawing was shades the edges of
     * the strokes a little differently).
     */
    private static List<Object> finish(String name, int screenId, String method, int trackArgument, double settle,
            int tolerance) throws Exception {
        Path shown = folder.resolve(name + "-canvas-" + size + ".png");
        check(DrawingProbe.saveCanvas(screenId, shown.toString()), name + ": the canvas saved");
        check(ScreenProbe.saveWindow(folder.resolve(name + "-" + size + ".png").toString()), name + ": screenshot");
        String problems = ScreenProbe.layoutProblems();
        check(problems.isEmpty(), name + ": layout of the drawing screen:\n" + problems);
        activity.clearCalls();
        tap(surface, activity, DrawingProbe.buttonInView(screenId, "done"));
        frames(surface, activity, settle);
        check(called("showConfirmation", a -> true), name + ": done asks first");
        List<HostActivity.Call> handBacks = activity.calls().stream().filter(c -> c.name.equals(method)).toList();
        check(handBacks.size() == 1, name + ": one " + method + ", not " + handBacks.size());
        if (handBacks.size() != 1) {
            return null;
        }
        List<Object> arguments = handBacks.get(0).arguments;
        Path track = folder.resolve(name + "-" + size + ".track");
        Files.write(track, (byte[]) arguments.get(trackArgument));
        String tool = System.getProperty("quill.track");
        check(run(tool, "verify", track.toString()) == 0, name + ": quill-track verifies the track");
        Path replay = folder.resolve(name + "-replay-" + size + ".png");
        check(run(tool, "render", track.toString(), "-o", replay.toString()) == 0, name + ": quill-track renders it");
        BufferedImage seen = ImageIO.read(shown.toFile());
        BufferedImage replayed = ImageIO.read(replay.toFile());
        check(seen != null && replayed != null, name + ": both pictures read");
        if (seen != null && replayed != null) {
            check(inkPixels(seen) > 0, name + ": the player drew something");
            int differ = differingPixels(seen, replayed, tolerance);
            check(differ == 0, name + ": the replay draws the picture the player saw: " + differ + " pixels differ ("
                    + seen.getWidth() + "x" + seen.getHeight() + " and " + replayed.getWidth() + "x"
                    + replayed.getHeight() + ")");
        }
        return arguments;
    }

    private static void checkSaveDeleted(String name, String file) throws Exception {
        check(called("deleteFromDiskAsync", a -> ((String) a.get(0)).endsWith(file)), name + ": the save is deleted");
        activity.flushDisk();
        check(!new File(file).exists(), name + ": no save is left behind");
    }

    private static void matchTurn() throws Exception {
        route("match/m100", WORD_SELECT);
        check(waitFor(surface, activity, () -> DrawingProbe.wordRowInView(0) != null), "the page's words come");
        tap(surface, activity, DrawingProbe.wordRowInView(0));
        check(waitFor(surface, activity, () -> ScreenProbe.settledScreenId() == DRAWING),
                "choosing a word shows the drawing screen (shown: " + ScreenProbe.settledScreenId() + ")");
        frames(surface, activity, 0.5);
        float[] canvas = canvas(DRAWING);
        tapCentre(canvas);
        check(called("trackAction", a -> ((String) a.get(0)).startsWith("start/")),
                "the tap on the information view starts the drawing");
        twoStrokes(canvas);
        drag(surface, activity, canvas, new float[][] {{0.5f, 0.45f}, {0.55f, 0.9f}});
        check(DrawingProbe.undoCount() == 3, "three strokes, three steps back: " + DrawingProbe.undoCount());
        tap(surface, activity, DrawingProbe.buttonInView(DRAWING, "undo"));
        check(DrawingProbe.undoCount() == 2, "the undo button takes the last stroke back: " + DrawingProbe.undoCount());
        // The bar shows its undo view for two seconds, then its done button again.
        frames(surface, activity, 2.5);
        List<Object> move = finish("drawing", DRAWING, "returnToSubmitAndShareMove", 1, 0.5);
        if (move != null) {
            check("m100".equals(move.get(0)), "the move is m100's: " + move.get(0));
            check(((String) move.get(3)).matches("\\{\"type\":\"draw\",\"wordId\":[1-9][0-9]*\\}"), "the move: " + move.get(3));
            check(((String) move.get(5)).matches("\\{\"word\":\"[^\"]+\",\"interestingness\":\"[0-9.e+-]+\"\\}"),
                    "the share text: " + move.get(5));
            check(((String) move.get(2)).endsWith("/screenshot.jpg"), "the picture's path: " + move.get(2));
        }
        checkSaveDeleted("match", "ar-m100-0.bin");
    }

    private static void freeDrawTurn() throws Exception {
        route("create", FREE_DRAW);
        float[] canvas = canvas(FREE_DRAW);
        tapCentre(canvas);
        twoStrokes(canvas);
        List<Object> share = finish("freedraw", FREE_DRAW, "returnToShareMedia", 2, 0.5);
        if (share != null) {
            check("".equals(share.get(0)) && "media".equals(share.get(1)), "shared as media without a word: " + share);
            check(((String) share.get(4)).matches("\\{\"interestingness\":\"[0-9.e+-]+\"\\}"), "the share text: " + share.get(4));
        }
        check(called("incrementIntPropertyForCurrentUser", a -> "totalFreeDrawsSent".equals(a.get(0))),
                "a free drawing sent is counted");
        checkSaveDeleted("freedraw", "ar-freedraw-0.bin");
    }

    private static void pictureTurn() throws Exception {
        route("create", FREE_DRAW);
        float[] canvas = canvas(FREE_DRAW);
        activity.clearCalls();
        tap(surface, activity, DrawingProbe.imageButtonInView());
        check(called("showImagePicker", a -> Boolean.FALSE.equals(a.get(1)) && Boolean.TRUE.equals(a.get(2))
                && Float.valueOf(500.0f).equals(a.get(3)) && Float.valueOf(500.0f).equals(a.get(4))),
                "the picture button opens the host's picker");
        check(called("trackAction", a -> ((String) a.get(0)).startsWith("start/")), "the picture button starts the drawing");
        check(waitFor(surface, activity, DrawingProbe::pictureShown), "the picked picture shows on the view");
        check(ScreenProbe.saveWindow(folder.resolve("picture-view-" + size + ".png").toString()), "picture: screenshot");
        tapCentre(canvas);
        check(DrawingProbe.imageButtonInView() == null && !DrawingProbe.pictureShown(), "a tap takes the view away");
        // The dabs play onto the canvas once the view is gone; the history then holds them as one step.
        check(waitFor(surface, activity, () -> DrawingProbe.canvasSettled(FREE_DRAW)), "the picture's dabs are played");
        check(DrawingProbe.undoCount() == 1, "the dabs are kept as one step: " + DrawingProbe.undoCount());
        drag(surface, activity, canvas, new float[][] {{0.1f, 0.9f}, {0.9f, 0.9f}});
        check(waitFor(surface, activity, () -> DrawingProbe.canvasSettled(FREE_DRAW)), "the stroke is drawn");
        List<Object> share = finish("picture", FREE_DRAW, "returnToShareMedia", 2, 0.5, 64);
        if (share != null) {
            Path track = folder.resolve("picture-" + size + ".track");
            String dump = output(System.getProperty("quill.track"), "dump", track.toString());
            check(dump.contains("Clear 0xFFFFFF"), "the picture's commonest colour, white, clears the canvas");
            long downs = dump.lines().filter(line -> line.contains("Pen Down")).count();
            check(downs == 97, "the shared track holds the picture's 96 dabs and the stroke: " + downs);
        }
        checkSaveDeleted("picture", "ar-freedraw-0.bin");
    }

    private static void dailyDrawTurn() throws Exception {
        route("dailydraw", DAILY_DRAW);
        check(called("showBanner", a -> "dailydraw".equals(a.get(0))), "the daily banner shows");
        tap(surface, activity, DrawingProbe.dailyStartInView());
        check(DrawingProbe.dailyStartInView() == null, "the start button takes the start layer away");
        float[] canvas = canvas(DAILY_DRAW);
        tapCentre(canvas);
        twoStrokes(canvas);
        List<Object> share = finish("dailydraw", DAILY_DRAW, "returnToShareMedia", 2, 3.0);
        if (share != null) {
            check("HOUSE".equals(share.get(0)) && "media".equals(share.get(1)), "shared as today's word: " + share);
        }
        check(called("grantCurrentUserCurrency",
                a -> "soft".equals(a.get(0)) && Integer.valueOf(30).equals(a.get(1)) && "daily_draw/HOUSE/2".equals(a.get(2))),
                "day 3's reward granted for the third day in a row");
        check(called("completeDailyDraw", a -> true), "the day is completed");
        checkSaveDeleted("dailydraw", "ar-dailydraw-0.bin");
    }

    private static void resumedTurn(int width, int height) throws Exception {
        route("create", FREE_DRAW);
        float[] canvas = canvas(FREE_DRAW);
        tapCentre(canvas);
        twoStrokes(canvas);
        activity.clearCalls();
        surface.pause();
        check(called("writeDataToDiskAsync", a -> ((String) a.get(1)).endsWith("ar-freedraw-0.bin")),
                "going to the background saves the drawing at once");
        activity.flushDisk();
        check(new File("ar-freedraw-0.bin").exists(), "the save is on the disk");
        JNI.deallocGameApplication();
        surface.destroy();

        surface = new DesktopSurface(width, height);
        surface.create();
        frames(surface, activity, 0.3);
        activity.clearCalls();
        route("create", FREE_DRAW);
        check(called("showConfirmation", a -> "Pick up your unfinished sketch?".equals(a.get(2))),
                "the next start offers the saved drawing");
        tapCentre(canvas(FREE_DRAW));
        frames(surface, activity, 1.0);
        drag(surface, activity, canvas, new float[][] {{0.5f, 0.45f}, {0.55f, 0.9f}});
        // The saved strokes were put back six times faster than drawn, many to a frame.
        List<Object> share = finish("resumed", FREE_DRAW, "returnToShareMedia", 2, 0.5, 64);
        if (share != null) {
            Path track = folder.resolve("resumed-" + size + ".track");
            long downs = output(System.getProperty("quill.track"), "dump", track.toString()).lines()
                    .filter(line -> line.contains("Pen Down")).count();
            check(downs == 3, "the shared track holds the two saved strokes and the new one: " + downs);
        }
        checkSaveDeleted("resumed", "ar-freedraw-0.bin");
    }

    public static void main(String[] args) throws Exception {
        size = System.getProperty("quill.size");
        String[] sides = size.split("x");
        int width = Integer.parseInt(sides[0]);
        int height = Integer.parseInt(sides[1]);
        folder = Paths.get(System.getProperty("quill.screenshots"));
        Files.createDirectories(folder);
        // A save left by an interrupted earlier run would be offered instead of a new drawing.
        try (DirectoryStream<Path> saves = Files.newDirectoryStream(Paths.get("."), "ar-*.bin")) {
            for (Path save : saves) {
                Files.delete(save);
            }
        }

        System.loadLibrary("quilldrawprobe");
        activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        ScreenProbe.useAssets(System.getProperty("quill.assets"));
        surface = new DesktopSurface(width, height);
        surface.create();
        frames(surface, activity, 0.3);

        matchTurn();
        freeDrawTurn();
        pictureTurn();
        dailyDrawTurn();
        resumedTurn(width, height);

        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(activity);
        if (failures > 0) {
            System.out.println("DrawingTurnTest " + size + ": " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("DrawingTurnTest " + size + ": the three drawings were made and handed back");
    }
}

package com.brenk.quill.test;

import com.brenk.quill.host.HostActivity;

import java.awt.image.BufferedImage;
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
 * - an interrupted free drawing: two strokes, the renderer paused (the save is written at once,
 *   into the device's data folder and nowhere else) and the game taken down; the next start
 *   offers the drawing (the host says resume), replays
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
    private static ScreenDriver host;

    private DrawingTurnTest() {
    }

    private static String output(String... command) throws Exception {
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String text = new String(process.getInputStream().readAllBytes(), java.nio.charset.StandardCharsets.UTF_8);
        Check.isTrue(process.waitFor(60, TimeUnit.SECONDS), String.join(" ", command) + " ends");
        return text;
    }

    private static int run(String... command) throws Exception {
        Process process = new ProcessBuilder(command).inheritIO().start();
        Check.isTrue(process.waitFor(60, TimeUnit.SECONDS), String.join(" ", command) + " ends");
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
        host.show(url, screenId);
        host.frames(0.5);
    }

    /** A finger dragged through fractions of the canvas, six moves a line. */
    private static void drag(float[] canvas, float[][] path) throws InterruptedException {
        float[][] points = new float[path.length][];
        for (int i = 0; i < path.length; i++) {
            points[i] = new float[] {canvas[0] + path[i][0] * canvas[2], canvas[1] + path[i][1] * canvas[3]};
        }
        host.drag(6, points);
    }

    private static float[] canvas(int screenId) {
        float[] canvas = DrawingProbe.canvasInView(screenId);
        Check.isTrue(canvas != null, "screen " + screenId + " has its canvas");
        if (canvas == null) {
            System.exit(1);
        }
        return canvas;
    }

    private static void tapCentre(float[] canvas) throws InterruptedException {
        host.tapBox(canvas, "the canvas");
    }

    private static void twoStrokes(float[] canvas) throws InterruptedException {
        drag(canvas, new float[][] {{0.2f, 0.2f}, {0.5f, 0.3f}, {0.8f, 0.2f}});
        drag(canvas, new float[][] {{0.2f, 0.6f}, {0.4f, 0.8f}, {0.7f, 0.7f}, {0.8f, 0.5f}});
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
        Path shown = host.file(name + "-canvas", ".png");
        Check.isTrue(DrawingProbe.saveCanvas(screenId, shown.toString()), name + ": the canvas saved");
        host.photograph(name);
        host.activity.clearCalls();
        host.tap(DrawingProbe.buttonInView(screenId, "done"), name + ": done");
        host.frames(settle);
        Check.isTrue(host.called("showConfirmation", a -> true), name + ": done asks first");
        List<HostActivity.Call> handBacks = host.calls(method);
        Check.isTrue(handBacks.size() == 1, name + ": one " + method + ", not " + handBacks.size());
        if (handBacks.size() != 1) {
            return null;
        }
        List<Object> arguments = handBacks.get(0).arguments;
        Path track = host.file(name, ".track");
        Files.write(track, (byte[]) arguments.get(trackArgument));
        String tool = System.getProperty("quill.track");
        Check.isTrue(run(tool, "verify", track.toString()) == 0, name + ": quill-track verifies the track");
        Path replay = host.file(name + "-replay", ".png");
        Check.isTrue(run(tool, "render", track.toString(), "-o", replay.toString()) == 0, name + ": quill-track renders it");
        BufferedImage seen = ImageIO.read(shown.toFile());
        BufferedImage replayed = ImageIO.read(replay.toFile());
        Check.isTrue(seen != null && replayed != null, name + ": both pictures read");
        if (seen != null && replayed != null) {
            Check.isTrue(inkPixels(seen) > 0, name + ": the player drew something");
            int differ = differingPixels(seen, replayed, tolerance);
            Check.isTrue(differ == 0, name + ": the replay draws the picture the player saw: " + differ + " pixels differ ("
                    + seen.getWidth() + "x" + seen.getHeight() + " and " + replayed.getWidth() + "x"
                    + replayed.getHeight() + ")");
        }
        return arguments;
    }

    private static void checkSaveDeleted(String name, String file) throws Exception {
        Path save = host.dataFolder().resolve(file);
        Check.isTrue(host.called("deleteFromDiskAsync", a -> save.toString().equals(a.get(0))),
                name + ": the save in the device's data folder is deleted");
        host.activity.flushDisk();
        Check.isTrue(!Files.exists(save), name + ": no save is left behind");
    }

    private static void matchTurn() throws Exception {
        route("match/m100", WORD_SELECT);
        Check.isTrue(host.waitFor(() -> DrawingProbe.wordRowInView(0) != null), "the page's words come");
        host.tap(DrawingProbe.wordRowInView(0), "the first word");
        Check.isTrue(host.waitFor(() -> ScreenProbe.settledScreenId() == DRAWING),
                "choosing a word shows the drawing screen (shown: " + ScreenProbe.settledScreenId() + ")");
        host.frames(0.5);
        float[] canvas = canvas(DRAWING);
        tapCentre(canvas);
        Check.isTrue(host.called("trackAction", a -> ((String) a.get(0)).startsWith("start/")),
                "the tap on the information view starts the drawing");
        twoStrokes(canvas);
        drag(canvas, new float[][] {{0.5f, 0.45f}, {0.55f, 0.9f}});
        Check.isTrue(DrawingProbe.undoCount() == 3, "three strokes, three steps back: " + DrawingProbe.undoCount());
        host.tap(DrawingProbe.buttonInView(DRAWING, "undo"), "undo");
        Check.isTrue(DrawingProbe.undoCount() == 2, "the undo button takes the last stroke back: " + DrawingProbe.undoCount());
        // The bar shows its undo view for two seconds, then its done button again.
        host.frames(2.5);
        List<Object> move = finish("drawing", DRAWING, "returnToSubmitAndShareMove", 1, 0.5);
        if (move != null) {
            Check.isTrue("m100".equals(move.get(0)), "the move is m100's: " + move.get(0));
            Check.isTrue(((String) move.get(3)).matches("\\{\"type\":\"draw\",\"wordId\":[1-9][0-9]*\\}"), "the move: " + move.get(3));
            Check.isTrue(((String) move.get(5)).matches("\\{\"word\":\"[^\"]+\",\"interestingness\":\"[0-9.e+-]+\"\\}"),
                    "the share text: " + move.get(5));
            Check.isTrue(((String) move.get(2)).endsWith("/screenshot.jpg"), "the picture's path: " + move.get(2));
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
            Check.isTrue("".equals(share.get(0)) && "media".equals(share.get(1)), "shared as media without a word: " + share);
            Check.isTrue(((String) share.get(4)).matches("\\{\"interestingness\":\"[0-9.e+-]+\"\\}"), "the share text: " + share.get(4));
        }
        Check.isTrue(host.called("incrementIntPropertyForCurrentUser", a -> "totalFreeDrawsSent".equals(a.get(0))),
                "a free drawing sent is counted");
        checkSaveDeleted("freedraw", "ar-freedraw-0.bin");
    }

    private static void pictureTurn() throws Exception {
        route("create", FREE_DRAW);
        float[] canvas = canvas(FREE_DRAW);
        host.activity.clearCalls();
        host.tap(DrawingProbe.imageButtonInView(), "the picture button");
        Check.isTrue(host.called("showImagePicker", a -> Boolean.FALSE.equals(a.get(1)) && Boolean.TRUE.equals(a.get(2))
                && Float.valueOf(500.0f).equals(a.get(3)) && Float.valueOf(500.0f).equals(a.get(4))),
                "the picture button opens the host's picker");
        Check.isTrue(host.called("trackAction", a -> ((String) a.get(0)).startsWith("start/")),
                "the picture button starts the drawing");
        Check.isTrue(host.waitFor(DrawingProbe::pictureShown), "the picked picture shows on the view");
        Check.isTrue(ScreenProbe.saveWindow(host.file("picture-view", ".png").toString()), "picture: screenshot");
        tapCentre(canvas);
        Check.isTrue(DrawingProbe.imageButtonInView() == null && !DrawingProbe.pictureShown(), "a tap takes the view away");
        // The dabs play onto the canvas once the view is gone; the history then holds them as one step.
        Check.isTrue(host.waitFor(() -> DrawingProbe.canvasSettled(FREE_DRAW)), "the picture's dabs are played");
        Check.isTrue(DrawingProbe.undoCount() == 1, "the dabs are kept as one step: " + DrawingProbe.undoCount());
        drag(canvas, new float[][] {{0.1f, 0.9f}, {0.9f, 0.9f}});
        Check.isTrue(host.waitFor(() -> DrawingProbe.canvasSettled(FREE_DRAW)), "the stroke is drawn");
        List<Object> share = finish("picture", FREE_DRAW, "returnToShareMedia", 2, 0.5, 64);
        if (share != null) {
            Path track = host.file("picture", ".track");
            String dump = output(System.getProperty("quill.track"), "dump", track.toString());
            Check.isTrue(dump.contains("Clear 0xFFFFFF"), "the picture's commonest colour, white, clears the canvas");
            long downs = dump.lines().filter(line -> line.contains("Pen Down")).count();
            Check.isTrue(downs == 97, "the shared track holds the picture's 96 dabs and the stroke: " + downs);
        }
        checkSaveDeleted("picture", "ar-freedraw-0.bin");
    }

    private static void dailyDrawTurn() throws Exception {
        route("dailydraw", DAILY_DRAW);
        Check.isTrue(host.called("showBanner", a -> "dailydraw".equals(a.get(0))), "the daily banner shows");
        host.tap(DrawingProbe.dailyStartInView(), "the daily start");
        Check.isTrue(DrawingProbe.dailyStartInView() == null, "the start button takes the start layer away");
        float[] canvas = canvas(DAILY_DRAW);
        tapCentre(canvas);
        twoStrokes(canvas);
        List<Object> share = finish("dailydraw", DAILY_DRAW, "returnToShareMedia", 2, 3.0);
        if (share != null) {
            Check.isTrue("HOUSE".equals(share.get(0)) && "media".equals(share.get(1)), "shared as today's word: " + share);
        }
        Check.isTrue(host.called("grantCurrentUserCurrency",
                a -> "soft".equals(a.get(0)) && Integer.valueOf(30).equals(a.get(1)) && "daily_draw/HOUSE/2".equals(a.get(2))),
                "day 3's reward granted for the third day in a row");
        Check.isTrue(host.called("completeDailyDraw", a -> true), "the day is completed");
        checkSaveDeleted("dailydraw", "ar-dailydraw-0.bin");
    }

    private static void resumedTurn() throws Exception {
        route("create", FREE_DRAW);
        float[] canvas = canvas(FREE_DRAW);
        tapCentre(canvas);
        twoStrokes(canvas);
        host.activity.clearCalls();
        host.surface.pause();
        Path save = host.dataFolder().resolve("ar-freedraw-0.bin");
        Check.isTrue(host.called("writeDataToDiskAsync", a -> save.toString().equals(a.get(1))),
                "going to the background saves the drawing at once, into the device's data folder");
        host.activity.flushDisk();
        Check.isTrue(Files.isRegularFile(save), "the save is on the disk");
        Check.isTrue(!Files.exists(Paths.get("ar-freedraw-0.bin")), "and not in the working directory");
        host.destroySurface();

        host.createSurface();
        host.frames(0.3);
        host.activity.clearCalls();
        route("create", FREE_DRAW);
        Check.isTrue(host.called("showConfirmation", a -> "Pick up your unfinished sketch?".equals(a.get(2))),
                "the next start offers the saved drawing");
        tapCentre(canvas(FREE_DRAW));
        host.frames(1.0);
        drag(canvas, new float[][] {{0.5f, 0.45f}, {0.55f, 0.9f}});
        // The saved strokes were put back six times faster than drawn, many to a frame.
        List<Object> share = finish("resumed", FREE_DRAW, "returnToShareMedia", 2, 0.5, 64);
        if (share != null) {
            Path track = host.file("resumed", ".track");
            long downs = output(System.getProperty("quill.track"), "dump", track.toString()).lines()
                    .filter(line -> line.contains("Pen Down")).count();
            Check.isTrue(downs == 3, "the shared track holds the two saved strokes and the new one: " + downs);
        }
        checkSaveDeleted("resumed", "ar-freedraw-0.bin");
    }

    public static void main(String[] args) throws Exception {
        host = new ScreenDriver("quilldrawprobe");
        host.createSurface();
        host.frames(0.3);

        matchTurn();
        freeDrawTurn();
        pictureTurn();
        dailyDrawTurn();
        resumedTurn();

        host.close();
        Check.done("DrawingTurnTest " + host.size, "the three drawings were made and handed back");
    }
}

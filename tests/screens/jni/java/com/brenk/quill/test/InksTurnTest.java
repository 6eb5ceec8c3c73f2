package com.brenk.quill.test;

import com.brenk.quill.host.DesktopSurface;
import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * Tools, sizes and inks chosen on the drawing screen of the desktop host as a player chooses
 * them, at one window size (property quill.size): match m400's word chosen, black tapped in the
 * palette, the palette pulled down and the promoted pastel pack bought (the host takes its stars
 * and the three inks come first), a stroke drawn, the highlighter picked from the tool scroller,
 * a larger size dragged on the slider, a second stroke, then done. The track handed back
 * (dumped by quill-track, property quill.track) must draw with the inks, tools and sizes chosen.
 * The pulled-down palette and the tool scroller are photographed (property quill.screenshots).
 */
public final class InksTurnTest {
    private static final int WORD_SELECT = 3;
    private static final int DRAWING = 10;
    private static final int PALETTE_OPEN = 3;
    private static final int PALETTE_CLOSED = 2;
    private static int failures;

    private InksTurnTest() {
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

    private static float[] centre(float[] box) {
        return box == null ? null : new float[] {box[0] + box[2] / 2, box[1] + box[3] / 2};
    }

    /** A point as a box of no size, so that taps take points and boxes alike. */
    private static float[] point(float[] at) {
        return at == null ? null : new float[] {at[0], at[1], 0, 0};
    }

    private static void tap(DesktopSurface surface, HostActivity activity, float[] box) throws InterruptedException {
        float[] at = centre(box);
        check(at != null, "something to tap");
        if (at == null) {
            return;
        }
        surface.touchDown(1, at[0], at[1]);
        frames(surface, activity, 0.05);
        surface.touchUp(1, at[0], at[1]);
        frames(surface, activity, 0.3);
    }

    /** A finger moved in a straight line from one point to another, a move every frame. */
    private static void drag(DesktopSurface surface, HostActivity activity, float[] from, float[] to)
            throws InterruptedException {
        surface.touchDown(1, Math.round(from[0]), Math.round(from[1]));
        frames(surface, activity, 0);
        for (int step = 1; step <= 12; step++) {
            float t = step / 12f;
            surface.touchMove(1, Math.round(from[0] + (to[0] - from[0]) * t), Math.round(from[1] + (to[1] - from[1]) * t));
            frames(surface, activity, 0);
        }
        surface.touchUp(1, Math.round(to[0]), Math.round(to[1]));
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

    private static String dump(String tool, Path track) throws Exception {
        Process process = new ProcessBuilder(tool, "dump", track.toString()).redirectErrorStream(true).start();
        String out = new String(process.getInputStream().readAllBytes());
        check(process.waitFor(60, TimeUnit.SECONDS) && process.exitValue() == 0, "quill-track dumps the track");
        return out;
    }

    public static void main(String[] args) throws Exception {
        String size = System.getProperty("quill.size");
        String[] sides = size.split("x");
        int width = Integer.parseInt(sides[0]);
        int height = Integer.parseInt(sides[1]);
        Path folder = Paths.get(System.getProperty("quill.screenshots"));
        Files.createDirectories(folder);
        try (DirectoryStream<Path> saves = Files.newDirectoryStream(Paths.get("."), "ar-m400-*.bin")) {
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

        JNI.setGameURL("match/m400");
        JNI.gameWillAppear();
        check(waitFor(surface, activity, () -> ScreenProbe.settledScreenId() == WORD_SELECT), "the word select screen shows");
        check(waitFor(surface, activity, () -> DrawingProbe.wordRowInView(0) != null), "the page's words come");
        tap(surface, activity, point(DrawingProbe.wordRowInView(0)));
        check(waitFor(surface, activity, () -> ScreenProbe.settledScreenId() == DRAWING), "the drawing screen shows");
        frames(surface, activity, 0.5);
        float[] canvas = DrawingProbe.canvasInView(DRAWING);
        if (canvas == null) {
            System.out.println("FAILED the drawing screen has no canvas");
            System.exit(1);
        }
        tap(surface, activity, canvas);

        // The stored palette (red, black, then by hue) with red current; black chosen.
        check("ink_red".equals(InksProbe.currentInk(DRAWING)), "red is the first ink: " + InksProbe.currentInk(DRAWING));
        check("ink_black".equals(InksProbe.swatchInk(DRAWING, 2)), "black is second: " + InksProbe.swatchInk(DRAWING, 2));
        tap(surface, activity, InksProbe.swatchInView(DRAWING, 2));
        check("ink_black".equals(InksProbe.currentInk(DRAWING)), "black chosen: " + InksProbe.currentInk(DRAWING));

        // Pulled down, the palette shows the pack; buying it takes three of the five stars.
        float[] row = centre(InksProbe.swatchInView(DRAWING, 5));
        drag(surface, activity, row, new float[] {row[0], row[1] + height * 0.3f});
        check(waitFor(surface, activity, () -> InksProbe.paletteState(DRAWING) == PALETTE_OPEN), "the palette opens");
        frames(surface, activity, 0.3);
        check(ScreenProbe.saveWindow(folder.resolve("inks-palette-" + size + ".png").toString()), "screenshot");
        String problems = ScreenProbe.layoutProblems();
        check(problems.isEmpty(), "layout with the palette pulled down:\n" + problems);
        activity.clearCalls();
        tap(surface, activity, InksProbe.partInView(DRAWING, "promo"));
        check(waitFor(surface, activity, () -> InksProbe.paletteState(DRAWING) == PALETTE_CLOSED), "the palette closes");
        frames(surface, activity, 0.3);
        check(activity.calls().stream().filter(c -> c.name.equals("acquireProduct")).count() == 1, "the pack is bought once");
        check(activity.getCurrentUserCurrencyQuantity("hard") == 2, "three stars paid");
        check("ink_pastel_3".equals(InksProbe.swatchInk(DRAWING, 1)) && "ink_pastel_1".equals(InksProbe.swatchInk(DRAWING, 3)),
                "the bought inks come first, the last bought first: " + InksProbe.swatchInk(DRAWING, 1));
        check("ink_pastel_3".equals(InksProbe.currentInk(DRAWING)), "the first bought ink is current");
        check(activity.calls().stream().anyMatch(c -> c.name.equals("getLocalizedString")
                && "SHOP_PRODUCT_PURCHASED".equals(c.arguments.get(1))), "the purchase is confirmed");
        check(activity.calls().stream().noneMatch(c -> c.name.equals("showCantAcquireMessage")), "and not refused");
        frames(surface, activity, 1.0);
        drag(surface, activity, new float[] {canvas[0] + canvas[2] * 0.2f, canvas[1] + canvas[3] * 0.3f},
                new float[] {canvas[0] + canvas[2] * 0.8f, canvas[1] + canvas[3] * 0.3f});

        // The highlighter from the tool scroller, then the slider dragged to its largest sizes.
        tap(surface, activity, InksProbe.partInView(DRAWING, "tool"));
        check(waitFor(surface, activity, () -> InksProbe.toolsOpen(DRAWING)), "the tool scroller opens");
        frames(surface, activity, 0.2);
        check(ScreenProbe.saveWindow(folder.resolve("inks-tools-" + size + ".png").toString()), "screenshot");
        tap(surface, activity, InksProbe.partInView(DRAWING, "tool_highlighter"));
        check(InksProbe.toolCategory(DRAWING) == 40, "the highlighter's inks: " + InksProbe.toolCategory(DRAWING));
        frames(surface, activity, 0.6);
        float[] slider = InksProbe.partInView(DRAWING, "slider");
        drag(surface, activity, new float[] {slider[0] + 2, slider[1] + slider[3] / 2},
                new float[] {slider[0] + slider[2] - 1, slider[1] + slider[3] / 2});
        frames(surface, activity, 0.3);
        drag(surface, activity, new float[] {canvas[0] + canvas[2] * 0.2f, canvas[1] + canvas[3] * 0.7f},
                new float[] {canvas[0] + canvas[2] * 0.8f, canvas[1] + canvas[3] * 0.6f});
        frames(surface, activity, 2.5);

        activity.clearCalls();
        tap(surface, activity, point(DrawingProbe.buttonInView(DRAWING, "done")));
        frames(surface, activity, 0.5);
        List<HostActivity.Call> moves =
                activity.calls().stream().filter(c -> c.name.equals("returnToSubmitAndShareMove")).toList();
        check(moves.size() == 1, "one move handed back, not " + moves.size());
        if (!moves.isEmpty()) {
            Path track = folder.resolve("inks-" + size + ".track");
            Files.write(track, (byte[]) moves.get(0).arguments.get(1));
            String commands = dump(System.getProperty("quill.track"), track);
            int pastel = commands.indexOf("Pen Color 0xC2E0F4");
            int highlighter = commands.indexOf("Drawing Tool 2");
            check(pastel >= 0, "the first stroke is drawn in the bought pastel:\n" + commands);
            check(highlighter > pastel, "the second stroke with the highlighter:\n" + commands);
            check(highlighter >= 0 && commands.indexOf("Pen Size", highlighter) > highlighter
                    && !commands.substring(commands.indexOf("Pen Size", highlighter)).startsWith("Pen Size 128"),
                    "at the size chosen on the slider:\n" + commands);
        }

        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(activity);
        if (failures > 0) {
            System.out.println("InksTurnTest " + size + ": " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("InksTurnTest " + size + ": inks, tools and sizes chosen, a pack bought, the move handed back");
    }
}

package com.brenk.quill.test;

import com.brenk.quill.host.HostActivity;

import java.nio.file.Files;
import java.nio.file.Path;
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
    private InksTurnTest() {
    }

    private static float[] centre(float[] box) {
        return box == null ? null : new float[] {box[0] + box[2] / 2, box[1] + box[3] / 2};
    }

    private static String dump(String tool, Path track) throws Exception {
        Process process = new ProcessBuilder(tool, "dump", track.toString()).redirectErrorStream(true).start();
        String out = new String(process.getInputStream().readAllBytes());
        Check.isTrue(process.waitFor(60, TimeUnit.SECONDS) && process.exitValue() == 0, "quill-track dumps the track");
        return out;
    }

    public static void main(String[] args) throws Exception {
        ScreenDriver host = new ScreenDriver("quilldrawprobe");
        HostActivity activity = host.activity;
        int height = host.height;
        host.createSurface();
        host.frames(0.3);

        host.show("match/m400", WORD_SELECT);
        Check.isTrue(host.waitFor(() -> DrawingProbe.wordRowInView(0) != null), "the page's words come");
        host.tap(DrawingProbe.wordRowInView(0), "the first word");
        Check.isTrue(host.waitFor(() -> ScreenProbe.settledScreenId() == DRAWING), "the drawing screen shows");
        host.frames(0.5);
        float[] canvas = DrawingProbe.canvasInView(DRAWING);
        if (canvas == null) {
            System.out.println("FAILED the drawing screen has no canvas");
            System.exit(1);
        }
        host.tapBox(canvas, "the information view");

        // The stored palette (red, black, then by hue) with red current; black chosen.
        Check.isTrue("ink_red".equals(InksProbe.currentInk(DRAWING)), "red is the first ink: " + InksProbe.currentInk(DRAWING));
        Check.isTrue("ink_black".equals(InksProbe.swatchInk(DRAWING, 2)), "black is second: " + InksProbe.swatchInk(DRAWING, 2));
        host.tapBox(InksProbe.swatchInView(DRAWING, 2), "swatch 2");
        Check.isTrue("ink_black".equals(InksProbe.currentInk(DRAWING)), "black chosen: " + InksProbe.currentInk(DRAWING));

        // Pulled down, the palette shows the pack; buying it takes three of the five stars.
        float[] row = centre(InksProbe.swatchInView(DRAWING, 5));
        host.drag(12, row, new float[] {row[0], row[1] + height * 0.3f});
        Check.isTrue(host.waitFor(() -> InksProbe.paletteState(DRAWING) == PALETTE_OPEN), "the palette opens");
        host.frames(0.3);
        host.photograph("inks-palette");
        activity.clearCalls();
        host.tapBox(InksProbe.partInView(DRAWING, "promo"), "promo");
        Check.isTrue(host.waitFor(() -> InksProbe.paletteState(DRAWING) == PALETTE_CLOSED), "the palette closes");
        host.frames(0.3);
        Check.isTrue(host.calls("acquireProduct").size() == 1, "the pack is bought once");
        Check.isTrue(activity.getCurrentUserCurrencyQuantity("hard") == 2, "three stars paid");
        Check.isTrue("ink_pastel_3".equals(InksProbe.swatchInk(DRAWING, 1)) && "ink_pastel_1".equals(InksProbe.swatchInk(DRAWING, 3)),
                "the bought inks come first, the last bought first: " + InksProbe.swatchInk(DRAWING, 1));
        Check.isTrue("ink_pastel_3".equals(InksProbe.currentInk(DRAWING)), "the first bought ink is current");
        Check.isTrue(host.called("getLocalizedString", a -> "SHOP_PRODUCT_PURCHASED".equals(a.get(1))), "the purchase is confirmed");
        Check.isTrue(host.calls("showCantAcquireMessage").isEmpty(), "and not refused");
        host.frames(1.0);
        host.drag(12, new float[] {canvas[0] + canvas[2] * 0.2f, canvas[1] + canvas[3] * 0.3f},
                new float[] {canvas[0] + canvas[2] * 0.8f, canvas[1] + canvas[3] * 0.3f});

        // The highlighter from the tool scroller, then the slider dragged to its largest sizes.
        host.tapBox(InksProbe.partInView(DRAWING, "tool"), "tool");
        Check.isTrue(host.waitFor(() -> InksProbe.toolsOpen(DRAWING)), "the tool scroller opens");
        host.frames(0.2);
        Check.isTrue(ScreenProbe.saveWindow(host.file("inks-tools", ".png").toString()), "screenshot");
        host.tapBox(InksProbe.partInView(DRAWING, "tool_highlighter"), "tool_highlighter");
        Check.isTrue(InksProbe.toolCategory(DRAWING) == 40, "the highlighter's inks: " + InksProbe.toolCategory(DRAWING));
        host.frames(0.6);
        float[] slider = InksProbe.partInView(DRAWING, "slider");
        host.drag(12, new float[] {slider[0] + 2, slider[1] + slider[3] / 2},
                new float[] {slider[0] + slider[2] - 1, slider[1] + slider[3] / 2});
        host.frames(0.3);
        host.drag(12, new float[] {canvas[0] + canvas[2] * 0.2f, canvas[1] + canvas[3] * 0.7f},
                new float[] {canvas[0] + canvas[2] * 0.8f, canvas[1] + canvas[3] * 0.6f});
        host.frames(2.5);

        activity.clearCalls();
        host.tap(DrawingProbe.buttonInView(DRAWING, "done"), "done");
        host.frames(0.5);
        List<HostActivity.Call> moves = host.calls("returnToSubmitAndShareMove");
        Check.isTrue(moves.size() == 1, "one move handed back, not " + moves.size());
        if (!moves.isEmpty()) {
            Path track = host.file("inks", ".track");
            Files.write(track, (byte[]) moves.get(0).arguments.get(1));
            String commands = dump(System.getProperty("quill.track"), track);
            int pastel = commands.indexOf("Pen Color 0xC2E0F4");
            int highlighter = commands.indexOf("Drawing Tool 2");
            Check.isTrue(pastel >= 0, "the first stroke is drawn in the bought pastel:\n" + commands);
            Check.isTrue(highlighter > pastel, "the second stroke with the highlighter:\n" + commands);
            Check.isTrue(highlighter >= 0 && commands.indexOf("Pen Size", highlighter) > highlighter
                    && !commands.substring(commands.indexOf("Pen Size", highlighter)).startsWith("Pen Size 128"),
                    "at the size chosen on the slider:\n" + commands);
        }

        host.close();
        Check.done("InksTurnTest " + host.size, "inks, tools and sizes chosen, a pack bought, the move handed back");
    }
}

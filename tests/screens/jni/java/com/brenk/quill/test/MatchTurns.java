package com.brenk.quill.test;

import com.brenk.quill.host.Json;

import java.util.List;
import java.util.Map;

/**
 * The turns of a match as a player makes them with touches, for the demo and the soak: a word
 * picked on word select, strokes on the drawing screen with the controls' tools, inks and sizes,
 * the drawing submitted; a guess solved tile by tile and its results dismissed; the playback of
 * the other player's guess watched.
 */
final class MatchTurns {
    static final String MATCH = "m700";
    static final int SCREEN_WORD_SELECT = 3;
    static final int SCREEN_DRAWING = 10;
    static final int SCREEN_GUESSING = 11;
    static final int SCREEN_PLAYBACK = 12;
    static final int STATE_MATCH_PLAYBACK = 3;

    private MatchTurns() {
    }

    /** The word of the match's latest drawing, as the store keeps it. */
    static String latestDrawnWord(MatchDevice device) {
        String word = "";
        Object moves = Json.object(device.store().matchData(MATCH)).get("moves");
        for (Object move : moves instanceof List ? (List<?>) moves : List.of()) {
            Map<?, ?> data = (Map<?, ?>) ((Map<?, ?>) move).get("data");
            if ("draw".equals(data.get("type"))) {
                word = String.valueOf(data.get("word"));
            }
        }
        return word;
    }

    static float[][] line(float x0, float y0, float x1, float y1, int steps) {
        float[][] points = new float[steps + 1][];
        for (int i = 0; i <= steps; i++) {
            float t = (float) i / steps;
            points[i] = new float[] {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t};
        }
        return points;
    }

    static float[][] circle(float cx, float cy, float radius, int steps) {
        float[][] points = new float[steps + 1][];
        for (int i = 0; i <= steps; i++) {
            double angle = 2 * Math.PI * i / steps;
            points[i] = new float[] {cx + radius * (float) Math.cos(angle), cy + radius * (float) Math.sin(angle)};
        }
        return points;
    }

    /**
     * Taps the first word fully on screen once the rows stand still (the pages sweep in and the
     * rows flip first); returns it. A tap the sweep took for a scroll is made again.
     */
    static String pickWord(MatchDevice device) {
        for (int attempt = 0; attempt < 3; attempt++) {
            MatchDevice.Found word = awaitWords(device);
            device.tap(word);
            if (device.runUntil(() -> ScreenProbe.settledScreenId() == SCREEN_DRAWING, 5)) {
                return word.text;
            }
        }
        MatchDevice.expect(false, "a tapped word opens the drawing screen");
        return "";
    }

    /** Word select with its words shown and standing still; returns the first fully on screen. */
    static MatchDevice.Found awaitWords(MatchDevice device) {
        device.awaitScreen(SCREEN_WORD_SELECT, "word select", 20);
        MatchDevice.expect(device.runUntil(() -> settledWord(device) != null, 10), "word select offers words");
        return settledWord(device);
    }

    /** The first word fully on screen, when it stood where it is for a few frames. */
    private static MatchDevice.Found settledWord(MatchDevice device) {
        MatchDevice.Found before = firstWord(device);
        device.play(0.15);
        MatchDevice.Found after = firstWord(device);
        boolean still = before != null && after != null && before.text.equals(after.text)
                && Math.abs(before.left - after.left) < 0.5f && Math.abs(before.top - after.top) < 0.5f;
        return still ? after : null;
    }

    /** The drawing screen's intro ("Draw ...", "Tap to start") tapped away. */
    static void startDrawing(MatchDevice device) {
        device.play(0.3);
        device.tap(device.surface.width() / 2f, device.surface.height() / 2f);
        device.play(0.3);
    }

    private static MatchDevice.Found firstWord(MatchDevice device) {
        for (MatchDevice.Found row : device.find("WordSelectRow")) {
            if (!row.text.isEmpty() && row.left >= 0 && row.left + row.width <= device.surface.width()) {
                return row;
            }
        }
        return null;
    }

    /** Opens the tool scroller and taps the tool whose key is `key` once the scroller stands still. */
    static void chooseTool(MatchDevice device, String key) {
        device.tap(device.drawingControl("tool"));
        MatchDevice.expect(device.runUntil(() -> stillTool(device, key) != null, 5),
                "the tool scroller offers " + key + " among " + String.join(", ", MatchProbe.toolButtons()));
        device.tap(stillTool(device, key));
        device.play(0.3);
    }

    private static MatchDevice.Found toolButton(String key) {
        for (String description : MatchProbe.toolButtons()) {
            MatchDevice.Found button = new MatchDevice.Found(description);
            if (button.text.equals(key)) {
                return button;
            }
        }
        return null;
    }

    /** The button of the tool `key` when it stood where it is for a few frames. */
    private static MatchDevice.Found stillTool(MatchDevice device, String key) {
        MatchDevice.Found before = toolButton(key);
        device.play(0.1);
        MatchDevice.Found after = toolButton(key);
        return before != null && after != null && Math.abs(before.left - after.left) < 0.5f
                && Math.abs(before.top - after.top) < 0.5f ? after : null;
    }

    /** Taps the palette's `index`-th ink (counting round the inks the tool's palette holds). */
    static void chooseColor(MatchDevice device, int index) {
        String[] swatches = MatchProbe.colorSwatches();
        MatchDevice.expect(swatches.length > 0, "the palette holds inks");
        device.tap(new MatchDevice.Found(swatches[index % swatches.length]));
        device.play(0.2);
    }

    /** Taps the brush-size slider at `fraction` of its width. */
    static void chooseSize(MatchDevice device, float fraction) {
        MatchDevice.Found slider = device.drawingControl("size");
        device.tap(slider.left + slider.width * fraction, slider.y());
        device.play(0.2);
    }

    /** Done, confirmed by the host's dialog answer, handed back as a submitted move. */
    static void submitDrawing(MatchDevice device) {
        device.tap(device.drawingControl("done"));
        MatchDevice.expect(device.runUntil(() -> !device.calls("returnToSubmitAndShareMove").isEmpty(), 10),
                device.name + " submits the drawing");
        device.frames(2);
    }

    /** The position of a rack tile holding `letter` (GuessingProbe.rack's numbering), or -1. */
    static int rackPosition(char letter) {
        String rack = GuessingProbe.rack();
        int bar = rack.indexOf('|');
        int index = rack.indexOf(letter, bar + 1);
        return index < 0 ? -1 : index - 1;
    }

    static void dragTile(MatchDevice device, int from, int to) {
        float[] start = GuessingProbe.positionInView(from);
        float[] end = GuessingProbe.positionInView(to);
        device.drag(line(start[0], start[1], end[0], end[1], 8));
        device.play(0.1);
    }

    /** The guessing screen's intro tapped away, so the drawing starts to replay. */
    static void startGuess(MatchDevice device) {
        device.awaitScreen(SCREEN_GUESSING, "the guessing screen", 20);
        device.play(0.3);
        device.tap(device.surface.width() / 2f, device.surface.height() / 3f);
    }

    /** Spells `word`: the first `dragged` letters dragged into their slots, the rest tapped. */
    static void spell(MatchDevice device, String word, int dragged) {
        for (int i = 0; i < word.length(); i++) {
            int from = rackPosition(word.charAt(i));
            MatchDevice.expect(from >= 0, "the rack " + GuessingProbe.rack() + " holds " + word.charAt(i));
            if (i < dragged) {
                dragTile(device, from, i);
            } else {
                device.tap(GuessingProbe.positionInView(from));
                device.play(0.05);
            }
        }
    }

    /** Waits for the results of a won guess and returns once the replay has ended. */
    static void awaitWin(MatchDevice device) {
        device.await("GameResultsWinLayer", 30);
    }

    /** Waits for the results of a guess or of its playback, won or lost. */
    static void awaitResults(MatchDevice device) {
        MatchDevice.expect(device.runUntil(() -> !device.find("GameResultsWinLayer").isEmpty()
                || !device.find("GameResultsLossLayer").isEmpty(), 30), device.name + " shows the results");
    }

    /** Continue on the results: the guesser goes on to choose the word to draw. */
    static void dismissResults(MatchDevice device) {
        device.tap(device.await("Continue", 10));
    }

    /**
     * Routes the match for the player whose turn it is to guess. When the other player has
     * guessed this player's drawing, the playback of that guess comes first: watched to its
     * results where this build shows the playback screen; where it does not yet, marked seen in
     * the store as the playback would, and the match routed again. Returns whether it was
     * watched; the guessing screen shows afterwards.
     */
    static boolean openGuess(MatchDevice device) {
        device.route("match/" + MATCH);
        MatchDevice.expect(device.runUntil(() -> MatchProbe.gameboardState() > 0, 20), "the match is routed");
        boolean watched = false;
        if (MatchProbe.gameboardState() == STATE_MATCH_PLAYBACK) {
            if (device.runUntil(() -> ScreenProbe.settledScreenId() == SCREEN_PLAYBACK, 5)) {
                device.play(0.3);
                device.tap(device.surface.width() / 2f, device.surface.height() / 3f);
                awaitResults(device);
                dismissResults(device);
                watched = true;
            } else {
                device.store().updateGameData(MATCH, "{\"playbackSeen\":1}");
                device.route("match/" + MATCH);
            }
        }
        device.awaitScreen(SCREEN_GUESSING, "the guessing screen", 20);
        return watched;
    }
}

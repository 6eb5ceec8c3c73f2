package com.brenk.quill.test;

import static com.brenk.quill.test.MatchTurns.MATCH;

import java.awt.image.BufferedImage;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import javax.imageio.ImageIO;

/**
 * One device's part of the demo match, in a process of its own, in the match store that the
 * property quill.store names, as the user quill.user names (scripts/demo.d/60-match runs the
 * parts in turn):
 * <ul>
 * <li>{@code draw}: routes the match, picks a word with a tap, draws it with several tools,
 * inks and sizes, undoes a stroke, is sent to the background with its GL context lost half way,
 * and submits; its canvas at that moment is saved as A-canvas.png;</li>
 * <li>{@code guess}: routes the match, watches the drawing replay at its pace, shuffles during a
 * stroke, places a wrong letter and takes it back, spells the word with drags and taps, saves
 * its canvas at the end of the replay as B-canvas.png, then draws a word of its own and
 * submits it;</li>
 * <li>{@code playback}: routes the match again and watches the other device's guess;</li>
 * <li>{@code compare FIRST SECOND WHAT}: whether two canvases are the same picture, pixel for
 * pixel (exit status 3 when they are not).</li>
 * </ul>
 * Every step prints what happened; pictures (NN-device-screen.png), canvases and the host calls
 * go to the folder the second argument names.
 */
public final class MatchDemo {
    private static final int WIDTH = 480;
    private static final int HEIGHT = 800;
    // The strokes go below the palette and above the tools bar.
    private static final float TOP = HEIGHT * 0.3f;

    private MatchDemo() {
    }

    private static void say(String text) {
        System.out.println("match: " + text);
    }

    private static void draw(Path out) throws Exception {
        MatchDevice a = new MatchDevice("A", out, WIDTH, HEIGHT, 1);
        say("A (user " + a.store().user() + ") routes match/" + MATCH + " in the store " + a.store().root());
        a.route("match/" + MATCH);
        MatchTurns.awaitWords(a);
        a.photograph("word-select");
        String word = MatchTurns.pickWord(a);
        say("A tapped the word \"" + word + "\" on the word select screen");
        a.play(0.5);
        a.photograph("drawing-intro");
        MatchTurns.startDrawing(a);

        a.drag(MatchTurns.circle(WIDTH / 2f, TOP + 120, 90, 40));
        say("A drew a circle with the pencil");
        MatchTurns.chooseColor(a, 9);
        a.drag(MatchTurns.line(60, TOP + 20, WIDTH - 60, TOP + 260, 30));
        a.drag(MatchTurns.line(60, TOP + 260, WIDTH - 60, TOP + 20, 30));
        say("A drew two lines in another ink");
        a.tap(a.drawingControl("undo"));
        a.play(0.5);
        say("A undid the second line");
        a.photograph("drawing-undone");

        a.pauseAndLoseContext();
        a.play(0.5);
        say("A went to the background, lost its GL context and came back");
        a.photograph("drawing-after-context-loss");

        MatchTurns.chooseTool(a, "tool_highlighter");
        MatchTurns.chooseColor(a, 5);
        a.drag(MatchTurns.line(80, TOP + 300, WIDTH - 80, TOP + 300, 25));
        say("A drew with the highlighter");
        MatchTurns.chooseTool(a, "tool_pencil");
        MatchTurns.chooseSize(a, 0.9f);
        MatchTurns.chooseColor(a, 7);
        a.drag(MatchTurns.circle(WIDTH / 2f, TOP + 120, 30, 20));
        say("A drew a small circle at a larger size in a third ink");
        a.play(0.5);
        a.photograph("drawing-finished");
        a.saveCanvas("A-canvas.png");

        MatchTurns.submitDrawing(a);
        say("A submitted its drawing of \"" + word + "\" (" + a.calls("returnToSubmitAndShareMove").get(0).split(" ")[3]
                + " of track)");
        a.writeLog(out.resolve("A-draw-host-calls.txt"));
        a.close();
    }

    /** Whether two PNG canvases have the same size and pixels; says how they differ. */
    private static boolean sameCanvas(Path first, Path second) throws Exception {
        BufferedImage one = ImageIO.read(first.toFile());
        BufferedImage two = ImageIO.read(second.toFile());
        if (one.getWidth() != two.getWidth() || one.getHeight() != two.getHeight()) {
            say("the canvases differ in size: " + one.getWidth() + "x" + one.getHeight() + " and " + two.getWidth() + "x"
                    + two.getHeight());
            return false;
        }
        long different = 0;
        for (int y = 0; y < one.getHeight(); y++) {
            for (int x = 0; x < one.getWidth(); x++) {
                different += one.getRGB(x, y) != two.getRGB(x, y) ? 1 : 0;
            }
        }
        if (different > 0) {
            say(different + " of " + (long) one.getWidth() * one.getHeight() + " canvas pixels differ");
        }
        return different == 0;
    }

    private static void guess(Path out) throws Exception {
        MatchDevice b = new MatchDevice("B", out, WIDTH, HEIGHT, 20);
        String word = MatchTurns.latestDrawnWord(b).toUpperCase(java.util.Locale.ROOT);
        say("B (user " + b.store().user() + ") routes match/" + MATCH + ": the store holds A's drawing of \"" + word + "\"");
        b.route("match/" + MATCH);
        b.awaitScreen(MatchTurns.SCREEN_GUESSING, "the guessing screen", 20);
        b.play(0.3);
        b.photograph("guessing-intro");
        MatchTurns.startGuess(b);
        say("B tapped the intro away: A's drawing replays at its pace");

        MatchDevice.expect(b.runUntil(MatchProbe::penIsDown, 10), "a stroke of A's drawing replays");
        String dealt = GuessingProbe.rack();
        b.tap(GuessingProbe.buttonInView("shuffle"));
        say("B shuffled the rack while a stroke was replaying: " + dealt + " became " + GuessingProbe.rack());

        String rack = GuessingProbe.rack();
        char wrong = 0;
        for (char letter : rack.substring(rack.indexOf('|') + 1).toCharArray()) {
            if (letter != '_' && word.indexOf(letter) < 0) {
                wrong = letter;
                break;
            }
        }
        MatchDevice.expect(wrong != 0, "the rack holds a letter the word lacks");
        MatchTurns.dragTile(b, MatchTurns.rackPosition(wrong), 0);
        say("B dragged the wrong letter " + wrong + " into the first slot: " + GuessingProbe.rack());
        b.tap(GuessingProbe.positionInView(0));
        b.play(0.2);
        say("B tapped it back to the rack: " + GuessingProbe.rack());
        b.photograph("guessing-mid-replay");

        MatchTurns.spell(b, word, 2);
        say("B spelled " + word + ", two letters dragged and the rest tapped: " + GuessingProbe.rack());
        MatchTurns.awaitWin(b);
        b.play(0.5);
        b.saveCanvas("B-canvas.png");
        b.photograph("guess-won");
        say("the replay ended and B won; its guess went to the store: " + !b.calls("submitMove").isEmpty());

        MatchTurns.dismissResults(b);
        String own = MatchTurns.pickWord(b);
        say("B went on to its own turn and tapped \"" + own + "\"");
        MatchTurns.startDrawing(b);
        b.drag(MatchTurns.line(80, TOP + 60, WIDTH - 80, TOP + 200, 20));
        b.drag(MatchTurns.circle(WIDTH / 2f, TOP + 160, 60, 24));
        b.photograph("drawing-finished");
        MatchTurns.submitDrawing(b);
        say("B drew \"" + own + "\" and submitted it");
        b.writeLog(out.resolve("B-guess-host-calls.txt"));
        b.close();
    }

    private static void playback(Path out) throws Exception {
        MatchDevice a = new MatchDevice("A", out, WIDTH, HEIGHT, 40);
        say("A (user " + a.store().user() + ") routes match/" + MATCH + " again: B guessed A's drawing and drew");
        a.route("match/" + MATCH);
        if (!a.runUntil(() -> ScreenProbe.settledScreenId() == MatchTurns.SCREEN_PLAYBACK, 4)) {
            say("this build shows no playback screen yet (state " + MatchProbe.gameboardState() + ", screen "
                    + ScreenProbe.settledScreenId() + "): A cannot watch B's guess");
            a.writeLog(out.resolve("A-playback-host-calls.txt"));
            a.close();
            return;
        }
        a.play(0.5);
        a.photograph("playback-intro");
        a.tap(WIDTH / 2f, HEIGHT / 3f);
        MatchTurns.awaitResults(a);
        a.play(0.5);
        a.photograph("playback-results");
        say("A watched B's guess to its results");
        MatchTurns.dismissResults(a);
        a.play(0.5);
        say("A marked the playback seen: " + !a.calls("updateGameData").isEmpty());
        a.writeLog(out.resolve("A-playback-host-calls.txt"));
        a.close();
    }

    public static void main(String[] args) throws Exception {
        if (args[0].equals("compare")) {
            boolean same = sameCanvas(Paths.get(args[1]), Paths.get(args[2]));
            say(same ? args[3] + " are identical" : args[3] + " DIFFER");
            System.exit(same ? 0 : 3);
        }
        Path out = Paths.get(args[1]);
        Files.createDirectories(out);
        switch (args[0]) {
            case "draw":
                draw(out);
                break;
            case "guess":
                guess(out);
                break;
            case "playback":
                playback(out);
                break;
            default:
                throw new IllegalArgumentException("draw, guess or playback, not " + args[0]);
        }
    }
}

package com.brenk.quill.test;

import com.brenk.quill.host.DesktopSurface;
import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;

/**
 * A match guess in the desktop host as a player plays it, at one window size (property
 * quill.size): match m200 routed, the opponent's drawing (host/fixtures/tracks/att/m200/3.bin)
 * played back, the information view tapped away, the rack shuffled, two letters placed and
 * recalled, a letter bought with the star, then FLOWERS spelled tile by tile with taps through
 * the renderer's touch natives.
 * The host must receive one move with the guessing track of exactly those actions, and the
 * solved rack is photographed (property quill.screenshots).
 */
public final class GuessingTurnTest {
    private static final String WORD = "FLOWERS";
    private static int failures;

    private GuessingTurnTest() {
    }

    // The checks, taps and frames below are shared with the other guessing turns (SoloGuessTurnTest).
    static int failures() {
        return failures;
    }

    static void check(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAILED " + what);
        }
    }

    static void frames(DesktopSurface surface, HostActivity activity, double seconds)
            throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        do {
            surface.drawFrame();
            activity.deliverAnswers();
            Thread.sleep(8);
        } while (System.nanoTime() < end);
    }

    static void tap(DesktopSurface surface, HostActivity activity, float[] at) throws InterruptedException {
        if (at == null) {
            check(false, "nothing to tap");
            return;
        }
        surface.touchDown(1, at[0], at[1]);
        frames(surface, activity, 0.05);
        surface.touchUp(1, at[0], at[1]);
        frames(surface, activity, 0.3);
    }

    // The position of a rack tile (below the slots) holding `letter`; -1 when none does. The
    // listing marks a locked letter with "*", which takes no position.
    private static int rackPositionOf(char letter) {
        String rack = GuessingProbe.rack();
        int bar = rack.indexOf('|');
        int slots = bar - count(rack.substring(0, bar), "*");
        int index = rack.indexOf(letter, bar + 1);
        return index < 0 ? -1 : slots + (index - bar - 1);
    }

    // What slot `slot` holds: its letter, or '_' when empty.
    static char slotLetter(int slot) {
        String slots = GuessingProbe.rack();
        slots = slots.substring(0, slots.indexOf('|')).replace("*", "");
        return slots.charAt(slot);
    }

    static void place(DesktopSurface surface, HostActivity activity, char letter) throws InterruptedException {
        int position = rackPositionOf(letter);
        check(position >= 0, "a tile " + letter + " on the rack " + GuessingProbe.rack());
        if (position >= 0) {
            tap(surface, activity, GuessingProbe.positionInView(position));
        }
    }

    private static int count(String text, String what) {
        int n = 0;
        for (int at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1)) {
            n++;
        }
        return n;
    }

    public static void main(String[] args) throws Exception {
        String size = System.getProperty("quill.size");
        String[] sides = size.split("x");
        int width = Integer.parseInt(sides[0]);
        int height = Integer.parseInt(sides[1]);
        Path folder = Paths.get(System.getProperty("quill.screenshots"));
        Files.createDirectories(folder);

        System.loadLibrary("quillguessprobe");
        HostActivity activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        ScreenProbe.useAssets(System.getProperty("quill.assets"));
        DesktopSurface surface = new DesktopSurface(width, height);
        surface.create();
        frames(surface, activity, 0.3);

        JNI.setGameURL("match/m200");
        JNI.gameWillAppear();
        long deadline = System.nanoTime() + 20_000_000_000L;
        while (ScreenProbe.settledScreenId() != 11 && System.nanoTime() < deadline) {
            frames(surface, activity, 0);
        }
        check(ScreenProbe.settledScreenId() == 11, "the guessing screen shows (shown: " + ScreenProbe.settledScreenId() + ")");
        frames(surface, activity, 0.3);
        String dealt = GuessingProbe.rack();
        check(dealt.startsWith("_______|") && dealt.length() == 8 + 13, "seven empty slots over 13 tiles: " + dealt);

        // The information view over the canvas: a tap starts the guess and the drawing.
        tap(surface, activity, new float[] {width / 2f, height / 3f});
        tap(surface, activity, GuessingProbe.buttonInView("shuffle"));
        place(surface, activity, 'F');
        place(surface, activity, 'L');
        check(GuessingProbe.rack().startsWith("FL_____|"), "two letters in the slots: " + GuessingProbe.rack());
        tap(surface, activity, GuessingProbe.buttonInView("recall"));
        check(GuessingProbe.rack().startsWith("_______|"), "recalled: " + GuessingProbe.rack());
        check(count(GuessingProbe.rack(), "_") == 7, "the recalled letters are back on the rack: " + GuessingProbe.rack());
        // A paid letter: the host charges the reveal, a letter flies to its slot and is locked.
        tap(surface, activity, GuessingProbe.buttonInView("star"));
        frames(surface, activity, 1.0);
        String revealed = GuessingProbe.rack();
        check(revealed.contains("*") && count(revealed.substring(0, revealed.indexOf('|')), "_") == 6,
                "one letter revealed and locked in its slot: " + revealed);
        check(activity.calls().stream().anyMatch(c -> c.name.equals("acquireProduct") && "reveal_1".equals(c.arguments.get(0))),
                "the first reveal bought");
        for (int slot = 0; slot < WORD.length(); ++slot) {
            if (slotLetter(slot) == '_') {
                place(surface, activity, WORD.charAt(slot));
            }
        }
        frames(surface, activity, 2.0);
        check(GuessingProbe.rack().replace("*", "").startsWith(WORD + "|"), "the word spelled: " + GuessingProbe.rack());

        List<HostActivity.Call> moves = activity.calls().stream().filter(c -> c.name.equals("submitMove")).toList();
        check(moves.size() == 1, "one move submitted, not " + moves.size());
        if (!moves.isEmpty()) {
            List<Object> move = moves.get(0).arguments;
            check("m200".equals(move.get(0)), "the move is m200's: " + move.get(0));
            check("{\"type\":\"guess\",\"wordId\":10}".equals(move.get(2)), "the move: " + move.get(2));
            String track = GuessingProbe.describeGuessTrack((byte[]) move.get(1));
            check(track.startsWith("tiles=" + dealt.substring(8)), "the track keeps the dealt rack: " + track);
            check(count(track, "Shuffle") == 1 && count(track, "Recall") == 1, "one shuffle, one recall:\n" + track);
            check(count(track, "Move Tiles") == 9 && count(track, "Lock Letter") == 1,
                    "nine tile moves and one locked letter:\n" + track);
            check(track.strip().endsWith("Win"), "the right answer ends the track:\n" + track);
        }
        check(ScreenProbe.saveWindow(folder.resolve("guessing-solved-" + size + ".png").toString()), "screenshot");
        String problems = ScreenProbe.layoutProblems();
        check(problems.isEmpty(), "layout of the solved rack:\n" + problems);

        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(activity);
        if (failures > 0) {
            System.out.println("GuessingTurnTest " + size + ": " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("GuessingTurnTest " + size + ": the word was guessed and the move submitted");
    }
}

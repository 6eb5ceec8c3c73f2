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
 * The daily guess, the queued guess and the guess challenge in the desktop host as a player plays
 * them, at one window size (property quill.size), each from its game URL to the hand-back: the
 * intro's start pressed, the drawing of its fixture (host/fixtures/tracks/daily, queue, challenge)
 * played, then the word spelled with taps, or the pass confirmed. The host must hear the outcome
 * once, grant the reward and be handed the player back with the interstitial; the challenge plays
 * a second round through "again". The completion layers are photographed (property quill.screenshots).
 */
public final class SoloGuessTurnTest {
    private static DesktopSurface surface;
    private static HostActivity activity;
    private static Path folder;
    private static String size;
    // The calls of the host before the round under test.
    private static int seen;

    private SoloGuessTurnTest() {
    }

    private static void check(boolean condition, String what) {
        GuessingTurnTest.check(condition, what);
    }

    private static void frames(double seconds) throws InterruptedException {
        GuessingTurnTest.frames(surface, activity, seconds);
    }

    private static void tap(String button) throws InterruptedException {
        float[] at = GuessingProbe.buttonInView(button);
        check(at != null, "the " + button + " button is up");
        GuessingTurnTest.tap(surface, activity, at);
    }

    private static void route(String url, int screen) throws InterruptedException {
        seen = activity.calls().size();
        // As the host does when it opens the game for a mode: the URL, then the game's view.
        JNI.setGameURL(url);
        JNI.gameWillAppear();
        long deadline = System.nanoTime() + 20_000_000_000L;
        while (ScreenProbe.settledScreenId() != screen && System.nanoTime() < deadline) {
            frames(0);
        }
        check(ScreenProbe.settledScreenId() == screen, url + " shows screen " + screen + " (shown: " + ScreenProbe.settledScreenId() + ")");
        frames(0.5);
    }

    private static void spell(String word) throws InterruptedException {
        for (int slot = 0; slot < word.length(); ++slot) {
            if (GuessingTurnTest.slotLetter(slot) == '_') {
                GuessingTurnTest.place(surface, activity, word.charAt(slot));
            }
        }
    }

    private static List<HostActivity.Call> callsOf(String name) {
        List<HostActivity.Call> all = activity.calls();
        return all.subList(seen, all.size()).stream().filter(c -> c.name.equals(name)).toList();
    }

    private static void expectOnce(String name, Object... arguments) {
        List<HostActivity.Call> calls = callsOf(name);
        check(calls.size() == 1, "one " + name + ", not " + calls.size());
        if (calls.size() == 1) {
            check(calls.get(0).arguments.equals(List.of(arguments)), name + " " + List.of(arguments) + ", not " + calls.get(0).arguments);
        }
    }

    private static void photograph(String name) throws InterruptedException {
        frames(0.6);
        check(ScreenProbe.saveWindow(folder.resolve(name + "-" + size + ".png").toString()), "screenshot " + name);
        String problems = ScreenProbe.layoutProblems();
        check(problems.isEmpty(), "layout of " + name + ":\n" + problems);
    }

    // The results are up: continue hands the player back with the interstitial.
    private static void leave() throws InterruptedException {
        tap("continue");
        frames(0.3);
        expectOnce("returnToMenuAndShowInterstitial", "dailyguess");
    }

    public static void main(String[] args) throws Exception {
        size = System.getProperty("quill.size");
        String[] sides = size.split("x");
        folder = Paths.get(System.getProperty("quill.screenshots"));
        Files.createDirectories(folder);

        System.loadLibrary("quillguessprobe");
        activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        ScreenProbe.useAssets(System.getProperty("quill.assets"));
        surface = new DesktopSurface(Integer.parseInt(sides[0]), Integer.parseInt(sides[1]));
        surface.create();
        frames(0.3);

        // The daily guess, streak 4: BANANA spelled wins the reward of day 5.
        route("dailyguess", 16);
        expectOnce("getTrack", "daily/2024-12-23");
        tap("start");
        // The information view: its tap lets the drawing play.
        GuessingTurnTest.tap(surface, activity, new float[] {surface.width() / 2f, surface.height() / 3f});
        spell("BANANA");
        frames(4.5);
        expectOnce("completeDailyGuess", true);
        List<HostActivity.Call> grants = callsOf("grantCurrentUserCurrency");
        check(grants.size() == 1 && grants.get(0).arguments.get(0).equals("soft")
                && grants.get(0).arguments.get(2).equals("daily_guess/BANANA/4"), "the day's reward granted: " + grants);
        photograph("dailyguess-won");
        leave();

        // The queued guess given up: no reward.
        route("queuedguess", 17);
        expectOnce("getTrack", "queue/7");
        tap("start");
        GuessingTurnTest.tap(surface, activity, new float[] {surface.width() / 2f, surface.height() / 3f});
        tap("pass");
        frames(1.0);
        expectOnce("completeQueuedGuess", false);
        check(callsOf("grantCurrentUserCurrency").isEmpty(), "nothing granted for a pass");
        photograph("queuedguess-lost");
        leave();

        // The countdown challenge, streak 4: SUN spelled reports 5; "again" plays the streak
        // challenge at once, whose CAT reports 2.
        route("guesschallenge", 18);
        expectOnce("getTrack", "challenge/1");
        tap("start");
        tap("start");
        frames(1.2);
        spell("SUN");
        frames(4.5);
        expectOnce("completeGuessChallenge", 5L);
        check(callsOf("grantCurrentUserCurrency").isEmpty(), "a challenge grants nothing itself");
        photograph("challenge-won");
        seen = activity.calls().size();
        tap("again");
        frames(1.0);
        check(ScreenProbe.settledScreenId() == 18, "the next round on the challenge screen");
        expectOnce("getTrack", "challenge/2");
        spell("CAT");
        frames(4.5);
        expectOnce("completeGuessChallenge", 2L);
        leave();

        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(activity);
        if (GuessingTurnTest.failures() > 0) {
            System.out.println("SoloGuessTurnTest " + size + ": " + GuessingTurnTest.failures() + " check(s) failed");
            System.exit(1);
        }
        System.out.println("SoloGuessTurnTest " + size + ": the daily, queued and challenge guesses went back to the host");
    }
}

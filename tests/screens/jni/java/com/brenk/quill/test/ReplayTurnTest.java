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
 * The two replays in the desktop host as a player watches them, at one window size (property
 * quill.size), through the renderer's touch natives:
 * - match m300 routed: 1001 watches 1002 guess 1001's APPLE (host/fixtures/tracks/att/m300/1.bin
 *   and 2.bin) from the intro to the results, whose button pays the drawer, marks the playback
 *   seen for the host and moves on to the guess;
 * - feed item featured/f1 routed ("movie/featured/f1"): the HOUSE played fast while a touch is
 *   held, its summary liked, the drawing replayed and the item's details asked for.
 * The playback and feed screens are photographed on the way (property quill.screenshots).
 */
public final class ReplayTurnTest {
    private static final int STATE_MATCH_GUESS = 2;
    private static int failures;
    private static DesktopSurface surface;
    private static HostActivity activity;

    private ReplayTurnTest() {
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAILED " + what);
        }
    }

    private static void frames(double seconds) throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        do {
            surface.drawFrame();
            activity.deliverAnswers();
            Thread.sleep(8);
        } while (System.nanoTime() < end);
    }

    private interface Condition {
        boolean holds();
    }

    private static boolean waitFor(Condition condition, double seconds) throws InterruptedException {
        long deadline = System.nanoTime() + (long) (seconds * 1e9);
        while (!condition.holds() && System.nanoTime() < deadline) {
            frames(0);
        }
        return condition.holds();
    }

    private static void tap(float[] at, String what) throws InterruptedException {
        if (at == null) {
            check(false, "nothing to tap for " + what);
            return;
        }
        surface.touchDown(1, at[0], at[1]);
        frames(0.05);
        surface.touchUp(1, at[0], at[1]);
        frames(0.3);
    }

    private static boolean called(String method, Object... arguments) {
        return activity.calls().stream().anyMatch(c -> c.name.equals(method) && c.arguments.containsAll(List.of(arguments)));
    }

    private static boolean calledWith(String method, int index, String part) {
        return activity.calls().stream().anyMatch(
                c -> c.name.equals(method) && String.valueOf(c.arguments.get(index)).contains(part));
    }

    private static void photograph(Path folder, String name, String size) {
        check(ScreenProbe.saveWindow(folder.resolve(name + "-" + size + ".png").toString()), "screenshot " + name);
        String problems = ScreenProbe.layoutProblems();
        check(problems.isEmpty(), "layout of " + name + ":\n" + problems);
    }

    private static void route(String url, int screenId) throws InterruptedException {
        activity.clearCalls();
        JNI.setGameURL(url);
        JNI.gameWillAppear();
        check(waitFor(() -> ScreenProbe.settledScreenId() == screenId, 20), url + " shows screen " + screenId
                + " (shown: " + ScreenProbe.settledScreenId() + ")");
    }

    private static void watchThePlayback(Path folder, String size, int width, int height) throws InterruptedException {
        route("match/m300", 12);
        frames(0.3);
        check(ReplayProbe.playbackRack().equals("_____|LPAXEPRTOSNMI"),
                "APPLE's five slots over the guesser's tiles: " + ReplayProbe.playbackRack());
        photograph(folder, "playback-intro", size);
        check(ReplayProbe.drawingPlaying(), "nothing plays behind the intro");

        tap(new float[] {width / 2f, height / 3f}, "the intro");
        check(waitFor(() -> ReplayProbe.playbackRack().startsWith("X"), 5), "the guesser's wrong start replayed: "
                + ReplayProbe.playbackRack());
        check(waitFor(() -> ReplayProbe.playbackRack().startsWith("APPLE|"), 10), "the guess replayed to the word: "
                + ReplayProbe.playbackRack());
        check(!ReplayProbe.drawingPlaying(), "the drawing was shown to its end before the win");
        check(waitFor(() -> ReplayProbe.resultsButtonInView() != null, 6), "the results show");
        frames(0.4);
        photograph(folder, "playback-results", size);
        check(!called("updateGameData"), "nothing is reported before the results are dismissed");
        tap(ReplayProbe.resultsButtonInView(), "the results' button");

        check(called("grantCurrentUserCurrency", "soft", "playback/128"), "the drawer is paid for APPLE");
        check(called("incrementIntPropertyForCurrentUser", "correctDrawings", 1), "one more correct drawing");
        check(called("updateGameData", "m300") && calledWith("updateGameData", 1, "\"playbackSeen\":1"),
                "the host hears that m300's playback was seen");
        check(waitFor(() -> ReplayProbe.gameboardState() == STATE_MATCH_GUESS, 5),
                "the match moves on to 1002's drawing");
    }

    private static void watchTheFeed(Path folder, String size, int width, int height) throws InterruptedException {
        route("movie/featured/f1", 13);
        frames(0.5);
        photograph(folder, "feed-playing", size);
        check(ReplayProbe.drawingPlaying(), "the feed drawing plays at its pace");
        check(ReplayProbe.feedPointInView("replay") == null, "no replay before the end");

        surface.touchDown(1, width / 2f, height / 2f);
        frames(1.0);
        check(!ReplayProbe.drawingPlaying(), "held, the drawing goes by fast to its end");
        surface.touchUp(1, width / 2f, height / 2f);
        check(waitFor(() -> ReplayProbe.feedPointInView("replay") != null, 3), "the replay button shows at the end");
        frames(0.5);
        photograph(folder, "feed-end", size);

        tap(ReplayProbe.feedPointInView("like"), "like");
        check(called("toggleLikeForFeedItem", "featured/f1"), "the like goes to the host");
        check(called("playSound", "like_sound.caf"), "the like sounds");
        tap(ReplayProbe.feedPointInView("replay"), "replay");
        check(ReplayProbe.drawingPlaying(), "the drawing plays again");
        check(calledWith("trackAction", 0, "restart/342"), "the replay is tracked");
        check(ReplayProbe.feedPointInView("replay") == null, "the replay button goes with the replay");
        tap(ReplayProbe.feedPointInView("close"), "close");
        check(called("returnToItemDetail", "featured/f1", false), "close hands back to the item's details");
    }

    public static void main(String[] args) throws Exception {
        String size = System.getProperty("quill.size");
        String[] sides = size.split("x");
        int width = Integer.parseInt(sides[0]);
        int height = Integer.parseInt(sides[1]);
        Path folder = Paths.get(System.getProperty("quill.screenshots"));
        Files.createDirectories(folder);

        System.loadLibrary("quillreplayprobe");
        activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        ScreenProbe.useAssets(System.getProperty("quill.assets"));
        surface = new DesktopSurface(width, height);
        surface.create();
        frames(0.3);

        watchThePlayback(folder, size, width, height);
        watchTheFeed(folder, size, width, height);

        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(activity);
        if (failures > 0) {
            System.out.println("ReplayTurnTest " + size + ": " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("ReplayTurnTest " + size + ": the playback was watched and the feed drawing played");
    }
}

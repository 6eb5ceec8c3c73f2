package com.brenk.quill.test;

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
    private static final int PLAYBACK = 12;
    private static final int FEED = 13;
    private static final int STATE_MATCH_GUESS = 2;
    private static ScreenDriver host;

    private ReplayTurnTest() {
    }

    /** Whether `method` was called with argument `index` containing `part`. */
    private static boolean calledWithPart(String method, int index, String part) {
        return host.called(method, a -> String.valueOf(a.get(index)).contains(part));
    }

    private static void route(String url, int screenId) throws InterruptedException {
        host.activity.clearCalls();
        host.show(url, screenId);
    }

    private static void watchThePlayback() throws InterruptedException {
        route("match/m300", PLAYBACK);
        host.frames(0.3);
        Check.equal("_____|LPAXEPRTOSNMI", ReplayProbe.playbackRack(), "APPLE's five slots over the guesser's tiles");
        host.photograph("playback-intro");
        Check.isTrue(ReplayProbe.drawingPlaying(), "nothing plays behind the intro");

        host.tap(new float[] {host.width / 2f, host.height / 3f}, "the intro");
        Check.isTrue(host.waitFor(() -> ReplayProbe.playbackRack().startsWith("X"), 5),
                "the guesser's wrong start replayed: " + ReplayProbe.playbackRack());
        Check.isTrue(host.waitFor(() -> ReplayProbe.playbackRack().startsWith("APPLE|"), 10),
                "the guess replayed to the word: " + ReplayProbe.playbackRack());
        Check.isTrue(!ReplayProbe.drawingPlaying(), "the drawing was shown to its end before the win");
        Check.isTrue(host.waitFor(() -> ReplayProbe.resultsButtonInView() != null, 6), "the results show");
        host.frames(0.4);
        host.photograph("playback-results");
        Check.isTrue(host.calls("updateGameData").isEmpty(), "nothing is reported before the results are dismissed");
        host.tap(ReplayProbe.resultsButtonInView(), "the results' button");

        Check.isTrue(host.calledWith("grantCurrentUserCurrency", "soft", "playback/128"), "the drawer is paid for APPLE");
        Check.isTrue(host.calledWith("incrementIntPropertyForCurrentUser", "correctDrawings", 1), "one more correct drawing");
        Check.isTrue(host.calledWith("updateGameData", "m300") && calledWithPart("updateGameData", 1, "\"playbackSeen\":1"),
                "the host hears that m300's playback was seen");
        Check.isTrue(host.waitFor(() -> ReplayProbe.gameboardState() == STATE_MATCH_GUESS, 5),
                "the match moves on to 1002's drawing");
    }

    private static void watchTheFeed() throws InterruptedException {
        route("movie/featured/f1", FEED);
        host.frames(0.5);
        host.photograph("feed-playing");
        Check.isTrue(ReplayProbe.drawingPlaying(), "the feed drawing plays at its pace");
        Check.isTrue(ReplayProbe.feedPointInView("replay") == null, "no replay before the end");

        float[] middle = {host.width / 2f, host.height / 2f};
        host.surface.touchDown(1, middle[0], middle[1]);
        host.frames(1.0);
        Check.isTrue(!ReplayProbe.drawingPlaying(), "held, the drawing goes by fast to its end");
        host.surface.touchUp(1, middle[0], middle[1]);
        Check.isTrue(host.waitFor(() -> ReplayProbe.feedPointInView("replay") != null, 3), "the replay button shows at the end");
        host.frames(0.5);
        host.photograph("feed-end");

        host.tap(ReplayProbe.feedPointInView("like"), "like");
        Check.isTrue(host.calledWith("toggleLikeForFeedItem", "featured/f1"), "the like goes to the host");
        Check.isTrue(host.calledWith("playSound", "like_sound.caf"), "the like sounds");
        host.tap(ReplayProbe.feedPointInView("replay"), "replay");
        Check.isTrue(ReplayProbe.drawingPlaying(), "the drawing plays again");
        Check.isTrue(calledWithPart("trackAction", 0, "restart/342"), "the replay is tracked");
        Check.isTrue(ReplayProbe.feedPointInView("replay") == null, "the replay button goes with the replay");
        host.tap(ReplayProbe.feedPointInView("close"), "close");
        Check.isTrue(host.calledWith("returnToItemDetail", "featured/f1", false), "close hands back to the item's details");
    }

    public static void main(String[] args) throws Exception {
        host = new ScreenDriver("quillreplayprobe");
        host.createSurface();
        host.frames(0.3);

        watchThePlayback();
        watchTheFeed();

        host.close();
        Check.done("ReplayTurnTest " + host.size, "the playback was watched and the feed drawing played");
    }
}

package com.brenk.quill.test;

import com.brenk.quill.host.MatchStore;
import com.brenk.quill.jni.JNI;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * The core reads a match as the host's match store keeps it: a drawing that the other device
 * submitted into the store routes the new match to the guess, with that drawing's track; after the guess and the guesser's own
 * drawing, the first device watches the playback of the guess first and guesses once it has
 * seen it.
 */
public final class StoreRoutingTest {
    private static final int STATE_MATCH_WORD_SELECT = 1;
    private static final int STATE_MATCH_GUESS = 2;

    private StoreRoutingTest() {
    }

    private static void route(GameSession game, String url) throws InterruptedException {
        game.activity.clearCalls();
        game.deliver(url);
        for (int i = 0; i < 3; i++) {
            game.frame();
        }
    }

    public static void main(String[] args) throws Exception {
        Path root = Files.createTempDirectory("quill-store");
        System.setProperty(MatchStore.STORE_PROPERTY, root.toString());
        System.setProperty(MatchStore.USER_PROPERTY, "1002");
        GameSession game = new GameSession(320, 480);
        MatchStore store = game.activity.store();
        byte[] drawing = Files.readAllBytes(Paths.get(System.getProperty("quill.track")));
        String drawData = "{\"lastStreak\":1,\"currentStreak\":1,\"playbackSeen\":0,\"guessComplete\":false,\"locale\":\"en\"}";
        Check.isTrue("att/m700/1".equals(store.submitMove("m700", drawing, "{\"type\":\"draw\",\"wordId\":10}", drawData, "", null,
                null)), "1002 draws in the new match");

        store.actAs("1001");
        JNI.setGameURL("match/m700");
        game.createSurface();
        Check.isTrue(game.runUntilGameScene(20), "the game scene runs");
        Check.isTrue(AppProbe.gameboardState() == STATE_MATCH_GUESS, "1002's drawing in the store: 1001 guesses");
        Check.isTrue(game.calledWith("getUserData", "1002"), "the opponent comes from the store's match");
        Check.isTrue(game.calledWith("getTrack", "att/m700/1"), "the drawing is fetched by its attachment");
        Check.isTrue(Arrays.equals(drawing, store.track("att/m700/1")), "the store answers the track as it was sent");

        String guessData = "{\"lastStreak\":1,\"currentStreak\":2,\"playbackSeen\":1,\"guessComplete\":true,\"locale\":\"en\"}";
        store.submitMove("m700", new byte[] {1}, "{\"type\":\"guess\",\"wordId\":10}", guessData, "{\"word\":\"FLOWERS\"}",
                null, null);
        store.actAs("1002");
        route(game, "match/m700");
        Check.isTrue(AppProbe.gameboardState() == STATE_MATCH_WORD_SELECT, "1001 has guessed but not drawn yet: 1002 routes to word select");
        store.actAs("1001");
        store.submitMove("m700", drawing, "{\"type\":\"draw\",\"wordId\":10}", drawData, "", null, null);
        store.actAs("1002");
        route(game, "match/m700");
        // The stand-in guessing track above is no guess of the drawing: the playback skips it.
        Check.isTrue(game.calledWith("trackAction", "errorTrackSync"),
                "1001 guessed and drew: 1002 goes to the playback first, which skips a guess of another drawing");
        Check.isTrue(AppProbe.gameboardState() == STATE_MATCH_GUESS, "and goes on to the guess");
        Check.isTrue(game.calledWith("getTrack", "att/m700/2"), "the guessing track is fetched");
        store.updateGameData("m700", "{\"playbackSeen\":1}");
        route(game, "match/m700");
        Check.isTrue(AppProbe.gameboardState() == STATE_MATCH_GUESS, "the playback seen, 1002 guesses 1001's drawing");
        Check.isTrue(game.calledWith("getTrack", "att/m700/3"), "1001's drawing is fetched");

        game.close();
        try (Stream<Path> files = Files.walk(root)) {
            files.sorted(Comparator.reverseOrder()).forEach(path -> path.toFile().delete());
        }
        Check.done("StoreRoutingTest");
    }
}

package com.brenk.quill.test;

import com.brenk.quill.jni.JNI;

/**
 * The whole start-up driven from Java: a match URL delivered before the surface exists is
 * routed once the game view has started, with the host's match and user data; the game
 * survives a context loss; after deallocGameApplication a new surface starts the game again.
 */
public final class GameStartUpTest {
    private static final int STATE_MATCH_WORD_SELECT = 1;
    private static final int STATE_MATCH_GUESS = 2;

    private GameStartUpTest() {
    }

    public static void main(String[] args) throws Exception {
        GameSession game = new GameSession(320, 480);
        JNI.setGameURL("match/m200");
        Check.isTrue(!AppProbe.hasApplication(), "no game before the surface");
        game.createSurface();
        Check.isTrue(AppProbe.hasApplication(), "the surface starts the game");
        Check.equal(0L, game.count("getMatchData"), "nothing routed while the atlases load");

        Check.isTrue(game.runUntilGameScene(20), "the game scene runs");
        Check.equal(1L, game.count("getMatchData"), "the pending URL is routed once");
        Check.equal(STATE_MATCH_GUESS, AppProbe.gameboardState(), "1002 drew in m200: the current user guesses");
        Check.isTrue(game.count("getUserData") >= 2, "the current user and the opponent are loaded");

        long before = AppProbe.windowPixel(5, 5);
        Check.isTrue((before >>> 8) != 0, "the blank screen's background is drawn");
        game.surface.pause();
        game.surface.resume(true);
        game.frame();
        game.frame();
        Check.equal(before, AppProbe.windowPixel(5, 5), "the same picture after a context loss");
        Check.equal(STATE_MATCH_GUESS, AppProbe.gameboardState(), "the match survives the context loss");

        game.frame();
        Check.equal(1L, game.count("getMatchData"), "no URL is routed twice");

        JNI.deallocGameApplication();
        Check.isTrue(!AppProbe.hasApplication(), "deallocGameApplication ends the game");
        game.surface.destroy();

        JNI.setGameURL("match/m400");
        game.createSurface();
        Check.isTrue(game.runUntilGameScene(20), "a new surface starts the game again");
        Check.equal(STATE_MATCH_WORD_SELECT, AppProbe.gameboardState(), "m400 after a finished guess: word select");
        Check.equal(2L, game.count("getMatchData"), "the second URL is routed once");

        game.close();
        Check.done("GameStartUpTest");
    }
}

package com.brenk.quill.test;

import com.brenk.quill.jni.JNI;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The demo: starts the game in the desktop host on a phone-sized window, routes the match URL
 * "match/m200" and saves the loading scene and the routed game as PNG files into the folder
 * given as the first argument.
 */
public final class GameDemo {
    private GameDemo() {
    }

    public static void main(String[] args) throws Exception {
        Path out = Paths.get(args.length > 0 ? args[0] : ".");
        Files.createDirectories(out);
        GameSession game = new GameSession(480, 800);
        JNI.setGameURL("match/m200");
        game.createSurface();
        game.frame();
        Path loading = out.resolve("game-loading.png");
        Path routed = out.resolve("game-match-m200.png");
        boolean ok = AppProbe.saveWindow(loading.toString());
        ok &= game.runUntilGameScene(20);
        ok &= AppProbe.saveWindow(routed.toString());
        System.out.println("game: routed match/m200 to gameboard state " + AppProbe.gameboardState() + " after "
                + game.count("getMatchData") + " match fetch(es)");
        System.out.println("game: saved " + loading + " and " + routed);
        game.close();
        if (!ok) {
            System.out.println("game: the demo did not complete");
            System.exit(1);
        }
    }
}

package com.brenk.quill.test;

import com.brenk.quill.jni.JNI;

/**
 * A host process that ends while the game runs, without deallocGameApplication (an uncaught
 * exception in the host, System.exit): the process must still exit with its own status.
 */
public final class ExitWhileRunningTest {
    private ExitWhileRunningTest() {
    }

    public static void main(String[] args) throws Exception {
        GameSession game = new GameSession(320, 480);
        JNI.setGameURL("match/m200");
        game.createSurface();
        if (!game.runUntilGameScene(20)) {
            System.out.println("FAILED the game scene runs");
            System.exit(1);
        }
        System.out.println("ExitWhileRunningTest: exiting with the game running");
        System.exit(0);
    }
}

package com.brenk.quill.test;

/**
 * The game started in the desktop host as a device starts it, with the app probe's natives: the
 * library, the activity's onCreate, a game URL, then the renderer's surface and its frames.
 */
final class GameSession extends HostDriver {
    GameSession(int width, int height) {
        super("quillappprobe", AppProbe::useAssets, width, height);
    }

    /** Frames until the game scene runs, and one more; false after `seconds` without. */
    boolean runUntilGameScene(double seconds) throws InterruptedException {
        if (!waitFor(AppProbe::isGameSceneRunning, seconds)) {
            return false;
        }
        frame();
        return true;
    }

    long count(String method) {
        return calls(method).size();
    }
}

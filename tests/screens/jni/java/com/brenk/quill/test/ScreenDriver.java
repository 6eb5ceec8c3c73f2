package com.brenk.quill.test;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The desktop host driven at the window size of property quill.size ("320x480") with a probe
 * that has ScreenProbe's natives: a game URL delivered until its screen has settled, and
 * photographs of the window, each with the scene's layout checked, saved as <name>-<size>.png
 * into the folder of property quill.screenshots.
 */
class ScreenDriver extends HostDriver {
    final String size;
    final Path screenshots;

    ScreenDriver(String library) {
        super(library, ScreenProbe::useAssets, side(0), side(1));
        size = System.getProperty("quill.size");
        screenshots = Paths.get(System.getProperty("quill.screenshots"));
        try {
            Files.createDirectories(screenshots);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    private static int side(int index) {
        return Integer.parseInt(System.getProperty("quill.size").split("x")[index]);
    }

    /** A file of this run in the screenshots folder: <name>-<size><ending>. */
    Path file(String name, String ending) {
        return screenshots.resolve(name + "-" + size + ending);
    }

    /**
     * Delivers `url` and waits for screen `screenId` to settle; a failed check when it does not.
     * The frame before the first look routes the URL, so the screen shown before does not count.
     */
    boolean show(String url, int screenId) throws InterruptedException {
        deliver(url);
        frames(0);
        boolean shown = waitFor(() -> ScreenProbe.settledScreenId() == screenId);
        Check.isTrue(shown, url + " shows screen " + screenId + " (shown: " + ScreenProbe.settledScreenId() + ")");
        return shown;
    }

    /** The window saved as <name>-<size>.png, and every layout problem of the scene a failed check. */
    void photograph(String name) {
        Path png = file(name, ".png");
        Check.isTrue(ScreenProbe.saveWindow(png.toString()), name + ": the screenshot could not be saved to " + png);
        String problems = ScreenProbe.layoutProblems();
        Check.isTrue(problems.isEmpty(), name + " at " + size + ": layout\n  " + problems.strip().replace("\n", "\n  "));
    }
}

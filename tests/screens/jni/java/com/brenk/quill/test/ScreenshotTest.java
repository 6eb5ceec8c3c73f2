package com.brenk.quill.test;

import com.brenk.quill.host.DesktopSurface;
import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;

/**
 * Every screen of tests/screens/jni/screens.txt shown in the desktop host by its game URL at one
 * window size (property quill.size, "320x480"), as a player reaches it: the loading screen first,
 * then each URL delivered as the host delivers it on returning to the game. Each settled screen
 * is saved as screenshots/<name>-<size>.png (property quill.screenshots) and its layout checked
 * (support/ScreenLayout.h). At the end every text the core asked the host for must be in the
 * host's string table (host/fixtures/strings/en.properties).
 */
public final class ScreenshotTest {
    private static final double SETTLE_TIMEOUT_SECONDS = 20;
    private static int failures;

    private ScreenshotTest() {
    }

    private record Row(String name, String url, int screenId, double seconds) {
    }

    private static void fail(String what) {
        failures++;
        System.out.println("FAILED " + what);
    }

    private static List<Row> rows(Path table) throws IOException {
        List<Row> rows = new ArrayList<>();
        for (String line : Files.readAllLines(table, StandardCharsets.UTF_8)) {
            String trimmed = line.strip();
            if (trimmed.isEmpty() || trimmed.startsWith("#")) {
                continue;
            }
            String[] parts = trimmed.split("\\s+");
            if (parts.length < 3) {
                throw new IllegalArgumentException("a row needs a name, a URL and a screen id: " + line);
            }
            double seconds = parts.length > 3 ? Double.parseDouble(parts[3]) : 1.0;
            rows.add(new Row(parts[0], parts[1], Integer.parseInt(parts[2]), seconds));
        }
        return rows;
    }

    private static void frames(DesktopSurface surface, HostActivity activity, double seconds)
            throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        do {
            surface.drawFrame();
            activity.deliverAnswers();
            Thread.sleep(8);
        } while (System.nanoTime() < end);
    }

    private static boolean settle(DesktopSurface surface, HostActivity activity, int screenId)
            throws InterruptedException {
        long deadline = System.nanoTime() + (long) (SETTLE_TIMEOUT_SECONDS * 1e9);
        while (System.nanoTime() < deadline) {
            frames(surface, activity, 0);
            if (ScreenProbe.settledScreenId() == screenId) {
                return true;
            }
        }
        return false;
    }

    private static void photograph(String name, String size, Path folder) {
        Path file = folder.resolve(name + "-" + size + ".png");
        if (!ScreenProbe.saveWindow(file.toString())) {
            fail(name + ": the screenshot could not be saved to " + file);
        }
        String problems = ScreenProbe.layoutProblems();
        if (!problems.isEmpty()) {
            fail(name + " at " + size + ": layout\n  " + problems.strip().replace("\n", "\n  "));
        }
    }

    public static void main(String[] args) throws Exception {
        String size = System.getProperty("quill.size");
        String[] sides = size.split("x");
        int width = Integer.parseInt(sides[0]);
        int height = Integer.parseInt(sides[1]);
        Path folder = Paths.get(System.getProperty("quill.screenshots"));
        Files.createDirectories(folder);
        List<Row> rows = rows(Paths.get(System.getProperty("quill.screens")));

        System.loadLibrary("quillscreenprobe");
        HostActivity activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        ScreenProbe.useAssets(System.getProperty("quill.assets"));
        DesktopSurface surface = new DesktopSurface(width, height);
        surface.create();

        frames(surface, activity, 0.2);
        photograph("loading", size, folder);
        for (Row row : rows) {
            JNI.setGameURL(row.url());
            JNI.gameWillAppear();
            if (!settle(surface, activity, row.screenId())) {
                fail(row.name() + ": " + row.url() + " never showed screen " + row.screenId() + " (shown: "
                        + ScreenProbe.settledScreenId() + ")");
                continue;
            }
            frames(surface, activity, row.seconds());
            photograph(row.name(), size, folder);
        }

        Set<String> missing = activity.strings().missing();
        if (!missing.isEmpty()) {
            fail("texts missing from host/fixtures/strings/en.properties: " + missing);
        }
        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(activity);
        if (failures > 0) {
            System.out.println("ScreenshotTest " + size + ": " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("ScreenshotTest " + size + ": " + rows.size() + " screens, all checks passed");
    }
}

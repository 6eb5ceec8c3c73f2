package com.brenk.quill.test;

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
    private ScreenshotTest() {
    }

    private record Row(String name, String url, int screenId, double seconds) {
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

    public static void main(String[] args) throws Exception {
        List<Row> rows = rows(Paths.get(System.getProperty("quill.screens")));
        ScreenDriver host = new ScreenDriver("quillscreenprobe");
        host.createSurface();

        host.frames(0.2);
        host.photograph("loading");
        for (Row row : rows) {
            if (host.show(row.url(), row.screenId())) {
                host.frames(row.seconds());
                host.photograph(row.name());
            }
        }

        Set<String> missing = host.activity.strings().missing();
        Check.isTrue(missing.isEmpty(), "texts missing from host/fixtures/strings/en.properties: " + missing);
        host.close();
        Check.done("ScreenshotTest " + host.size, rows.size() + " screens, all checks passed");
    }
}

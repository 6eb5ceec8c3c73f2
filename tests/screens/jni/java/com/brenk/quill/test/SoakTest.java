package com.brenk.quill.test;

import static com.brenk.quill.test.MatchTurns.MATCH;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The soak: one JVM plays a long match through the host's match store, the two players taking
 * turns on the one device as a shared phone would: a drawing turn (a word picked, a few strokes
 * with changing inks, sizes and tools, submitted) and then the other player's guessing turn
 * (the playback of their own drawing's guess first, the word spelled, the results dismissed),
 * alternately, every 50th turn with a pause and a lost GL context half way. At every 100th turn
 * it measures resident memory, live engine nodes and GL objects at the same moment of a turn.
 * Resident memory is read once the C allocator has handed its free pages back: every lost
 * context frees the GL driver's memory and the new one takes as much again elsewhere in the
 * allocator's heaps, which a plain reading would count as growth while nothing more is held.
 * After the first 100 turns memory may grow by less than 10% (the middle of the first three
 * measurements against the middle of the last three) and nodes and GL objects must come
 * back to their level. It reports turns per second and the worst frame. The environment variable
 * QUILL_SOAK_TURNS gives the number of turns (default 1000); property quill.soak gives the folder
 * for the report and the store.
 */
public final class SoakTest {
    private static final int WIDTH = 320;
    private static final int HEIGHT = 480;
    private static final int LOSS_EVERY = 50;
    private static final int MEASURE_EVERY = 100;

    private SoakTest() {
    }

    /** A measurement; `heldKiB` is resident memory once the allocator's free pages went back. */
    private record Level(int turn, long residentKiB, long heldKiB, long nodes, int[] glObjects) {
        @Override
        public String toString() {
            return String.format("turn %4d: resident %7d KiB (%7d KiB before free pages went back), %6d nodes, "
                    + "GL textures/buffers/framebuffers/renderbuffers/programs/shaders %s", turn, heldKiB, residentKiB,
                    nodes, Arrays.toString(glObjects));
        }
    }

    private static long residentKiB() throws IOException {
        for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
            if (line.startsWith("VmRSS:")) {
                return Long.parseLong(line.replaceAll("[^0-9]", ""));
            }
        }
        throw new IOException("no VmRSS in /proc/self/status");
    }

    /**
     * The middle one of the levels' held memory: a single reading moves by a few percent with
     * what is in flight when it is taken (the JIT compiler's arenas, the driver's scenes).
     */
    private static long heldLevel(List<Level> window) {
        long[] held = window.stream().mapToLong(Level::heldKiB).sorted().toArray();
        return held[held.length / 2];
    }

    private static Level measure(MatchDevice device, int turn) throws Exception {
        device.play(0.3);
        System.gc();
        Thread.sleep(50);
        long resident = residentKiB();
        MatchProbe.releaseFreeMemory();
        return new Level(turn, resident, residentKiB(), MatchProbe.liveNodes(), MatchProbe.glObjects());
    }

    private static void drawTurn(MatchDevice device, int turn) {
        MatchTurns.pickWord(device);
        MatchTurns.startDrawing(device);
        float top = HEIGHT * 0.3f;
        device.drag(MatchTurns.line(40, top + 20, WIDTH - 40, top + 120, 12));
        if (turn % LOSS_EVERY == 0) {
            device.pauseAndLoseContext();
        }
        MatchTurns.chooseColor(device, turn % 3);
        if (turn % 4 == 1) {
            // Every drawing turn starts with the pencil.
            MatchTurns.chooseTool(device, "tool_highlighter");
        }
        MatchTurns.chooseSize(device, (turn % 5) / 4f);
        device.drag(MatchTurns.circle(WIDTH / 2f, top + 80, 40, 16));
        MatchTurns.submitDrawing(device);
    }

    private static void guessTurn(MatchDevice device, int turn) {
        String word = MatchTurns.latestDrawnWord(device).toUpperCase(java.util.Locale.ROOT);
        MatchTurns.openGuess(device);
        MatchTurns.startGuess(device);
        if (turn % LOSS_EVERY == 0) {
            device.pauseAndLoseContext();
        }
        MatchTurns.spell(device, word, 1);
        MatchTurns.awaitWin(device);
        MatchTurns.dismissResults(device);
    }

    public static void main(String[] args) throws Exception {
        String told = System.getenv("QUILL_SOAK_TURNS");
        int turns = told == null || told.isEmpty() ? 1000 : Integer.parseInt(told);
        Path folder = Paths.get(System.getProperty("quill.soak"));
        Path store = folder.resolve("store");
        try (var old = Files.walk(folder)) {
            old.sorted(java.util.Comparator.reverseOrder()).filter(p -> !p.equals(folder)).forEach(p -> p.toFile().delete());
        } catch (IOException e) {
            Files.createDirectories(folder);
        }
        System.setProperty("quill.store", store.toString());
        System.setProperty("quill.user", "1001");

        MatchDevice device = new MatchDevice("soak", folder, WIDTH, HEIGHT, 0);
        String[] players = {"1001", "1002"};
        int player = 0;
        List<Level> levels = new ArrayList<>();
        long start = System.nanoTime();
        int losses = 0;

        device.route("match/" + MATCH);
        for (int turn = 1; turn <= turns; turn++) {
            if (turn % 2 == 1) {
                drawTurn(device, turn);
            } else {
                player = 1 - player;
                device.store().actAs(players[player]);
                guessTurn(device, turn);
            }
            losses += turn % LOSS_EVERY == 0 ? 1 : 0;
            device.clearLog();
            if (turn % MEASURE_EVERY == 0) {
                Level level = measure(device, turn);
                levels.add(level);
                System.out.println("soak: " + level);
            }
        }
        double seconds = (System.nanoTime() - start) / 1e9;
        device.close();

        List<String> report = new ArrayList<>();
        report.add(String.format("soak: %d turns (%d with a lost GL context) in %.1f s: %.2f turns/s, %d frames, "
                + "worst frame %d ms", turns, losses, seconds, turns / seconds, device.frameCount(),
                device.worstFrameMillis()));
        levels.forEach(level -> report.add("soak: " + level));
        List<String> problems = new ArrayList<>();
        if (levels.size() >= 2) {
            Level first = levels.get(0);
            Level last = levels.get(levels.size() - 1);
            // Windows of three where there are six levels or more; they never overlap.
            int window = Math.min(3, levels.size() / 2);
            long before = heldLevel(levels.subList(0, window));
            long after = heldLevel(levels.subList(levels.size() - window, levels.size()));
            if (after >= before * 1.10) {
                problems.add("resident memory grew by 10% or more after turn " + first.turn() + ": from " + before
                        + " KiB to " + after + " KiB");
            }
            if (last.nodes() > first.nodes()) {
                problems.add("engine nodes grew from " + first.nodes() + " to " + last.nodes());
            }
            for (int kind = 0; kind < first.glObjects().length; kind++) {
                if (last.glObjects()[kind] > first.glObjects()[kind]) {
                    problems.add("GL objects of kind " + kind + " grew from " + first.glObjects()[kind] + " to "
                            + last.glObjects()[kind]);
                }
            }
        } else {
            problems.add("too few turns to compare two levels");
        }
        problems.forEach(problem -> report.add("FAILED " + problem));
        Files.write(folder.resolve("soak-report.txt"), report, StandardCharsets.UTF_8);
        report.forEach(System.out::println);
        if (!problems.isEmpty()) {
            System.exit(1);
        }
        System.out.println("SoakTest: all checks passed");
    }
}

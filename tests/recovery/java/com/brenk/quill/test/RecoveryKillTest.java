package com.brenk.quill.test;

import com.brenk.quill.host.AtomicDiskWriter;
import com.brenk.quill.host.DeviceFolder;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * A JVM drawing and autosaving ({@link DrawingProcess}) is killed with SIGKILL at 50 random
 * moments, several of them while a save is being written. After each kill the next start must
 * offer a drawing that verifies and holds every stroke of the last save that completed: the one
 * reported as landed, or a later one whose file was in place before its report could be made.
 * First, the host writer's order: a delete asked after a write wins.
 */
public final class RecoveryKillTest {
    private static final int KILLS = 50;
    private static final String END = "end of output";
    private static int failures;

    private RecoveryKillTest() {
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAILED " + what);
        }
    }

    /** One child process with its output lines queued as they come. */
    private static final class Child {
        final Process process;
        final BlockingQueue<String> lines = new LinkedBlockingQueue<>();
        final CountDownLatch firstSave = new CountDownLatch(1);

        Child(Path directory, Path errors) throws IOException {
            String java = ProcessHandle.current().info().command().orElse("java");
            ProcessBuilder builder = new ProcessBuilder(java, "-Xcheck:jni",
                    "-Djava.library.path=" + System.getProperty("java.library.path"),
                    "-Dquill.fixtures=" + System.getProperty("quill.fixtures"),
                    "-D" + DeviceFolder.PROPERTY + "=" + directory,
                    "-cp", System.getProperty("java.class.path"), DrawingProcess.class.getName());
            builder.directory(directory.toFile());
            builder.redirectError(ProcessBuilder.Redirect.appendTo(errors.toFile()));
            process = builder.start();
            Thread reader = new Thread(() -> {
                try (BufferedReader in = new BufferedReader(
                        new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
                    for (String line = in.readLine(); line != null; line = in.readLine()) {
                        lines.add(line);
                        if (line.startsWith("saved ")) {
                            firstSave.countDown();
                        }
                    }
                } catch (IOException e) {
                    lines.add("io " + e.getMessage());
                }
                lines.add(END);
            });
            reader.setDaemon(true);
            reader.start();
        }

        /**
         * SIGKILL, through the process handle: destroying the Process itself would also close its
         * output, losing lines the child wrote before it died.
         */
        void kill() throws InterruptedException {
            process.toHandle().destroyForcibly();
            process.waitFor();
        }

        String next(String prefix) throws InterruptedException {
            String line = lines.poll(20, TimeUnit.SECONDS);
            if (line == null || !line.startsWith(prefix + " ")) {
                throw new IllegalStateException("expected '" + prefix + " ...', got " + line);
            }
            return line.substring(prefix.length() + 1);
        }
    }

    /** The writer's order: a delete asked after a write wins, and the last write is what stays. */
    private static void checkOrder(Path directory) throws Exception {
        AtomicDiskWriter disk = new AtomicDiskWriter();
        String path = directory.resolve("ar-order-0.bin").toString();
        byte[] large = new byte[4 << 20];
        for (int round = 0; round < 20; round++) {
            disk.write(large, path);
            disk.delete(path);
        }
        disk.flush();
        check(!Files.exists(Path.of(path)), "a delete after a write leaves no file");
        check(!Files.exists(Path.of(path + ".tmp")), "a delete leaves no temporary file");
        for (int round = 0; round < 20; round++) {
            disk.write(new byte[] {(byte) round}, path);
        }
        disk.flush();
        check(Arrays.equals(Files.readAllBytes(Path.of(path)), new byte[] {19}), "the last of many writes stays");
        Files.delete(Path.of(path));
    }

    public static void main(String[] args) throws Exception {
        long seed = Long.getLong("quill.seed", System.nanoTime());
        System.out.println("seed " + seed);
        Random random = new Random(seed);
        Path directory = Files.createTempDirectory("quill-kill");
        checkOrder(directory);
        Path errors = directory.resolve("children.err");
        int lastSaved = -1;
        List<Integer> inFlight = new ArrayList<>();
        List<String> previousLines = new ArrayList<>();
        int killsDuringWrites = 0;
        int offeredCount = 0;
        long started = System.nanoTime();
        for (int run = 0; run <= KILLS; run++) {
            Child child = new Child(directory, errors);
            int offered = Integer.parseInt(child.next("offered"));
            if (lastSaved >= 0) {
                offeredCount++;
                boolean whole = offered == lastSaved || inFlight.contains(offered);
                check(whole, "start " + run + " offers " + offered + " strokes; the last completed save held "
                        + lastSaved + (inFlight.isEmpty() ? "" : ", later saves in flight " + inFlight)
                        + "; the previous life said " + previousLines);
            }
            int resumed = Integer.parseInt(child.next("ready"));
            check(resumed == Math.max(offered, 0), "start " + run + " resumes the " + offered + " offered strokes, not "
                    + resumed);
            if (run == KILLS) {
                child.kill();
                break;
            }
            lastSaved = Math.max(offered, lastSaved);
            inFlight.clear();
            previousLines.clear();
            // A kill tests something only once a save exists. On a loaded machine the first save can
            // take longer than the longest random wait, so a life without any save before it lives
            // until its first save lands.
            if (lastSaved < 0) {
                child.firstSave.await(60, TimeUnit.SECONDS);
            }
            Thread.sleep(20 + random.nextInt(180));
            child.kill();
            for (String line = child.lines.poll(20, TimeUnit.SECONDS); line != null && !line.equals(END);
                    line = child.lines.poll(20, TimeUnit.SECONDS)) {
                previousLines.add(line);
                if (line.startsWith("saving ")) {
                    inFlight.add(Integer.parseInt(line.substring(7)));
                } else if (line.startsWith("saved ")) {
                    int saved = Integer.parseInt(line.substring(6));
                    lastSaved = saved;
                    inFlight.removeIf(n -> n <= saved);
                }
            }
            if (!inFlight.isEmpty()) {
                killsDuringWrites++;
            }
        }
        double seconds = (System.nanoTime() - started) / 1e9;
        System.out.printf("%d kills, %d during a write, %d offers checked, %.1f s%n", KILLS, killsDuringWrites,
                offeredCount, seconds);
        check(offeredCount >= KILLS - 1, "a save had completed before almost every kill");
        check(killsDuringWrites >= 5, "several kills land while a save is being written");
        String childErrors = Files.readString(errors);
        check(!childErrors.contains("WARNING") && !childErrors.contains("FATAL ERROR"),
                "the children's checked JNI is quiet:\n" + childErrors);
        for (File file : directory.toFile().listFiles()) {
            file.delete();
        }
        directory.toFile().delete();
        if (failures > 0) {
            System.out.println("RecoveryKillTest: " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("RecoveryKillTest: all checks passed");
    }
}

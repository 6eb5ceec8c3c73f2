package com.brenk.quill.host;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import java.util.function.BiConsumer;

/**
 * The host's asynchronous file writes and deletes, as the core's auto-recovery needs them: every
 * request runs on one worker thread in the order it was made, so a delete queued after a write
 * always wins; a write goes to a temporary file beside the target, is forced to the disk and is
 * renamed over the target, so a process killed at any moment leaves either the previous file or
 * the new one whole, never a torn file. The bytes are copied when the request is made.
 */
public final class AtomicDiskWriter {
    private static final String TEMPORARY_SUFFIX = ".tmp";

    private final ExecutorService worker = Executors.newSingleThreadExecutor(r -> {
        Thread thread = new Thread(r, "host-disk");
        thread.setDaemon(true);
        return thread;
    });
    private volatile BiConsumer<Path, byte[]> written = (path, data) -> { };

    /** Tells {@code listener} of every write once its file is in place (on the worker thread). */
    public void onWritten(BiConsumer<Path, byte[]> listener) {
        written = listener;
    }

    public void write(byte[] data, String path) {
        byte[] copy = data.clone();
        worker.execute(() -> {
            Path target = Paths.get(path);
            try {
                replace(target, copy);
                written.accept(target, copy);
            } catch (IOException e) {
                System.err.println("host: cannot write " + path + ": " + e.getMessage());
            }
        });
    }

    public void delete(String path) {
        worker.execute(() -> {
            try {
                Path target = Paths.get(path);
                Files.deleteIfExists(target);
                Files.deleteIfExists(temporaryOf(target));
            } catch (IOException e) {
                System.err.println("host: cannot delete " + path + ": " + e.getMessage());
            }
        });
    }

    /** Waits until every request made so far is done. */
    public void flush() throws Exception {
        worker.submit(() -> { }).get(10, TimeUnit.SECONDS);
    }

    private static Path temporaryOf(Path target) {
        return target.resolveSibling(target.getFileName() + TEMPORARY_SUFFIX);
    }

    /** Writes the file whole in place of the old one; the match store writes this way too. */
    static void replace(Path target, byte[] data) throws IOException {
        Path temporary = temporaryOf(target);
        try (FileChannel out = FileChannel.open(temporary, StandardOpenOption.CREATE, StandardOpenOption.WRITE,
                StandardOpenOption.TRUNCATE_EXISTING)) {
            ByteBuffer bytes = ByteBuffer.wrap(data);
            while (bytes.hasRemaining()) {
                out.write(bytes);
            }
            out.force(true);
        }
        try {
            Files.move(temporary, target, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } catch (AtomicMoveNotSupportedException e) {
            Files.deleteIfExists(temporary);
            throw e;
        }
        forceDirectory(target.toAbsolutePath().getParent());
    }

    /** Makes the rename itself durable; a platform that cannot open a directory skips this. */
    private static void forceDirectory(Path directory) {
        if (directory == null) {
            return;
        }
        try (FileChannel channel = FileChannel.open(directory, StandardOpenOption.READ)) {
            channel.force(true);
        } catch (IOException e) {
            // Renames are still atomic; only their durability across a power cut is weaker.
        }
    }
}

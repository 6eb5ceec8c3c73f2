package com.brenk.quill.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.regex.Pattern;

/**
 * The desktop device's private data folder: what a device's application context answers for its
 * files directory, so the engine's writable files (the drawing's auto-recovery saves among them)
 * live there and not in the working directory. In order: the folder the system property
 * {@code quill.data} names; with a shared match store, "devices/<user>" inside the store, kept
 * from one start to the next; otherwise a new private folder under the system's temporary
 * directory, so that two desktop devices never share their files.
 */
public final class DeviceFolder {
    /** The system property naming the device's data folder. */
    public static final String PROPERTY = "quill.data";

    private static final Pattern SAFE_USER = Pattern.compile("[A-Za-z0-9_.-]{1,64}");

    private DeviceFolder() {
    }

    /** The folder for a device playing in `store`, made if missing. */
    public static Path of(MatchStore store) {
        String named = System.getProperty(PROPERTY);
        try {
            if (named != null && !named.isEmpty()) {
                return Files.createDirectories(Paths.get(named).toAbsolutePath().normalize());
            }
            if (store.isShared()) {
                String user = store.user();
                if (!SAFE_USER.matcher(user).matches() || user.startsWith(".")) {
                    throw new IllegalArgumentException("the user id " + user + " cannot name a device folder");
                }
                return Files.createDirectories(store.root().resolve("devices").resolve(user));
            }
            return Files.createTempDirectory("quill-device-");
        } catch (IOException e) {
            throw new IllegalStateException("cannot make the device's data folder", e);
        }
    }
}

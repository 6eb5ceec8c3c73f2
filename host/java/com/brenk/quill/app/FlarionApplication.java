package com.brenk.quill.app;

import android.content.Context;

import java.io.File;
import java.nio.file.Path;

/**
 * The host's application object: the activity's application context, whose files directory is
 * the device's data folder and whose cache directory is "cache" inside it.
 */
public class FlarionApplication extends Context {
    private final Path dataFolder;

    public FlarionApplication(Path dataFolder) {
        this.dataFolder = dataFolder;
    }

    @Override
    public File getFilesDir() {
        return dataFolder.toFile();
    }

    @Override
    public File getCacheDir() {
        return dataFolder.resolve("cache").toFile();
    }

    /** Installs the native crash reporter, which writes its report into {@code directory}. */
    public static native void setupNativeCrashDetection(String directory);
}

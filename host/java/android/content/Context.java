package android.content;

import java.io.File;

/**
 * The desktop stand-in for the platform's context class. The core asks the activity for its
 * application context by the exact descriptor "()Landroid/content/Context;", so a class of this
 * name must exist, and asks the context for its files directory, which becomes the engine's
 * writable directory. getCacheDir is where the host keeps temporary files.
 */
public abstract class Context {
    public abstract File getFilesDir();

    public abstract File getCacheDir();
}

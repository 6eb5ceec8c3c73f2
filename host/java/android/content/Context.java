package android.content;

/**
 * The desktop stand-in for the platform's context class. The core asks the activity for its
 * application context by the exact descriptor "()Landroid/content/Context;", so a class of this
 * name must exist; nothing else of it is used.
 */
public abstract class Context {
}

package com.brenk.quill.host;

import com.brenk.quill.engine.QuillRenderer;
import com.brenk.quill.jni.JNI;

import java.nio.file.Paths;
import java.util.List;
import java.util.Set;

/**
 * quill-play: the game in a desktop window of a phone's size, for a person to play. It runs
 * libgame.so in this host exactly as the tests do, on a windowed surface: the mouse is touch 0,
 * Escape the back key, and with a match store two windows (or a window and another process)
 * play the same match. The game's hand-back to the host's menus ends it, as does closing the
 * window. Paths come from the properties quill.fixtures and quill.assets, which the
 * build/bin/quill-play launcher sets.
 */
public final class Play {
    private static final Set<String> HAND_BACKS = Set.of("returnToMenu", "returnToMenuAndShowInterstitial",
            "returnToSubmitAndShareMove", "returnToShareMedia", "returnToItemDetail", "returnToItemLikes",
            "returnToUserDetails", "returnToMenuWithMatchId");
    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    private static final String USAGE = String.join("\n",
            "usage: quill-play [URL] [--size WxH] [--store DIR] [--user ID] [--data DIR] [--trace]",
            "       quill-play --version",
            "",
            "Opens the game at URL in a window (without a URL, free drawing: \"create\").",
            "  URL          a game URL: match/m700, create, create/12, dailydraw, dailyguess, ...",
            "  --size WxH   the window in pixels (default 480x800)",
            "  --store DIR  play in the match store DIR, shared with other quill-play windows",
            "  --user ID    the player in the store (default the fixtures' current user, 1001)",
            "  --data DIR   the device's own files, such as an unfinished drawing's save (default",
            "               devices/ID in the store, else a new folder under the temporary directory)",
            "  --trace      print every host call and every input handed to the game",
            "  --version    the build's version and fingerprints of its shared settings, as every tool",
            "The mouse draws and taps, Escape is the back key; closing the window ends the game.");

    private Play() {
    }

    private static int[] size(String text) {
        String[] parts = text.split("x");
        try {
            int width = Integer.parseInt(parts[0]);
            int height = parts.length == 2 ? Integer.parseInt(parts[1]) : 0;
            if (width >= 64 && height >= 64 && width <= 8192 && height <= 8192) {
                return new int[] {width, height};
            }
        } catch (NumberFormatException e) {
            // Reported below like any other size out of range.
        }
        throw new IllegalArgumentException("--size takes WIDTHxHEIGHT, 64 to 8192 pixels each, not " + text);
    }

    private static String describe(DesktopSurface.WindowEvent event) {
        switch (event.kind) {
            case DesktopSurface.WindowEvent.PRESS: return "touch began at " + event.x + "," + event.y;
            case DesktopSurface.WindowEvent.DRAG: return "touch moved to " + event.x + "," + event.y;
            case DesktopSurface.WindowEvent.RELEASE: return "touch ended at " + event.x + "," + event.y;
            case DesktopSurface.WindowEvent.HIDE: return "paused";
            case DesktopSurface.WindowEvent.SHOW: return "resumed";
            default: return "event " + event.kind;
        }
    }

    public static void main(String[] args) throws Exception {
        String url = "create";
        int[] size = {480, 800};
        boolean trace = false;
        try {
            for (int i = 0; i < args.length; i++) {
                String argument = args[i];
                boolean valued = argument.equals("--size") || argument.equals("--store") || argument.equals("--user")
                        || argument.equals("--data");
                if (valued && i + 1 >= args.length) {
                    throw new IllegalArgumentException(argument + " needs a value");
                }
                if (argument.equals("--help") || argument.equals("-h")) {
                    System.out.println(USAGE);
                    return;
                } else if (argument.equals("--version")) {
                    System.out.println("quill-play " + System.getProperty("quill.version") + "\n"
                            + System.getProperty("quill.settings"));
                    return;
                } else if (argument.equals("--size")) {
                    size = size(args[++i]);
                } else if (argument.equals("--store")) {
                    System.setProperty(MatchStore.STORE_PROPERTY, args[++i]);
                } else if (argument.equals("--user")) {
                    System.setProperty(MatchStore.USER_PROPERTY, args[++i]);
                } else if (argument.equals("--data")) {
                    System.setProperty(DeviceFolder.PROPERTY, args[++i]);
                } else if (argument.equals("--trace")) {
                    trace = true;
                } else if (argument.startsWith("-")) {
                    throw new IllegalArgumentException("unknown option " + argument);
                } else {
                    url = argument;
                }
            }
        } catch (IllegalArgumentException e) {
            System.err.println("quill-play: " + e.getMessage() + "\n" + USAGE);
            System.exit(2);
        }

        System.loadLibrary("game");
        HostActivity activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        QuillRenderer.nativeSetResourceRoot(System.getProperty("quill.assets"));
        JNI.setGameURL(url);
        DesktopSurface surface = DesktopSurface.window(size[0], size[1], "quill-play " + url);
        try {
            surface.create();
        } catch (IllegalStateException e) {
            System.err.println("quill-play: " + e.getMessage() + " (is DISPLAY set?)");
            System.exit(1);
        }
        MatchStore store = activity.store();
        System.out.println("quill-play: " + url + " in a " + size[0] + "x" + size[1] + " window, playing as "
                + store.user() + (store.isShared() ? " in the match store " + store.root() : ""));

        String ending = "the window was closed";
        boolean open = true;
        while (open) {
            long start = System.nanoTime();
            for (DesktopSurface.WindowEvent event : surface.pollWindow()) {
                if (event.kind == DesktopSurface.WindowEvent.CLOSE) {
                    open = false;
                    break;
                }
                boolean taken = surface.deliver(event);
                if (event.kind == DesktopSurface.WindowEvent.BACK) {
                    System.out.println("quill-play: back key " + (taken ? "taken by the game" : "not taken"));
                } else if (trace) {
                    System.out.println("input: " + describe(event));
                }
            }
            if (!open) {
                break;
            }
            surface.drawFrame();
            activity.deliverAnswers();
            List<HostActivity.Call> calls = activity.calls();
            activity.clearCalls();
            for (HostActivity.Call call : calls) {
                if (trace) {
                    System.out.println("host: " + call);
                }
                if (HAND_BACKS.contains(call.name)) {
                    ending = "the game handed back to the menu (" + call.name + ")";
                    open = false;
                }
            }
            long rest = FRAME_NANOS - (System.nanoTime() - start);
            if (open && rest > 0) {
                Thread.sleep(rest / 1_000_000, (int) (rest % 1_000_000));
            }
        }
        JNI.deallocGameApplication();
        surface.destroy();
        JNI.onDestroy(activity);
        System.out.println("quill-play: " + ending);
    }
}

import com.brenk.quill.app.FlarionApplication;

import java.io.File;

/**
 * Sets the native crash reporter up the way the host's application does, then makes the JVM
 * take faults of its own: null dereferences in compiled code, which HotSpot turns into
 * NullPointerExceptions through SIGSEGV. With "crash" as the last argument it then crashes in
 * native code.
 *
 * Arguments: the path of libgame.so, the path of the crash probe library, the report
 * directory, "survive" or "crash".
 */
public final class CrashInJvm {
    private int value = 1;

    private static native void crashNative();

    private static int readValue(CrashInJvm holder) {
        return holder.value;
    }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        FlarionApplication.setupNativeCrashDetection(args[2]);

        CrashInJvm holder = new CrashInJvm();
        long exceptions = 0;
        long sum = 0;
        for (int round = 0; round < 50; ++round) {
            for (int i = 0; i < 200_000; ++i) {
                try {
                    sum += readValue((i & 1023) == 1023 ? null : holder);
                } catch (NullPointerException expected) {
                    ++exceptions;
                }
            }
        }
        boolean reported = new File(args[2], "crash.report").exists();
        System.out.println("exceptions " + exceptions + " sum " + sum + " report " + reported);
        System.out.flush();
        if (args[3].equals("crash")) {
            crashNative();
        }
        System.out.println("finished");
    }
}

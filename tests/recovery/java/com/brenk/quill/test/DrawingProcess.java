package com.brenk.quill.test;

import com.brenk.quill.host.Fixtures;
import com.brenk.quill.host.HostActivity;
import com.brenk.quill.jni.JNI;

import java.nio.file.Paths;
import java.util.concurrent.Semaphore;

/**
 * One life of a drawing device, until it is killed: it starts a free drawing in its data folder
 * (property quill.data), says how many strokes the drawing it is offered holds ("offered N", -1 for none),
 * resumes it (the host answers yes), then draws stroke after stroke with an autosave after each
 * ("saving N" just before the core hands over the drawing of N strokes, "saved N" once the host's
 * file is in place), without end.
 */
public final class DrawingProcess {
    private static volatile int submitted;

    private DrawingProcess() {
    }

    private static synchronized void say(String line) {
        System.out.println(line);
        System.out.flush();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("quillrecoveryprobe");
        HostActivity activity = new HostActivity(new Fixtures(Paths.get(System.getProperty("quill.fixtures"))));
        JNI.onCreate(activity);
        Semaphore landed = new Semaphore(0);
        activity.disk().onWritten((path, data) -> {
            say("saved " + submitted);
            landed.release();
        });

        say("offered " + RecoveryProbe.offeredStrokes());
        RecoveryProbe.startFreeDraw();
        activity.deliverAnswers();
        RecoveryProbe.tapToStart();
        while (RecoveryProbe.isReplaying()) {
            RecoveryProbe.frame(1.0f / 60);
        }
        // The turn's first frame counts as 1/60 s whatever its length; from then on every
        // 8.01 s frame saves.
        RecoveryProbe.frame(1.0f / 60);
        int strokes = Math.max(RecoveryProbe.offeredStrokes(), 0);
        say("ready " + strokes);
        // Every frame of more than 8 seconds saves once; the next stroke waits for that save, so
        // a single write is in flight at any time and its strokes are known.
        for (;;) {
            RecoveryProbe.stroke(strokes);
            strokes++;
            submitted = strokes;
            say("saving " + strokes);
            RecoveryProbe.frame(8.01f);
            activity.clearCalls();
            landed.acquire();
        }
    }
}

package com.brenk.quill.test;

import com.brenk.quill.host.DesktopSurface;

/**
 * The desktop host's surface drives the renderer through its natives: frames are drawn, a
 * touch in view pixels (y down) reaches the layer in scene points (y up), the back key is
 * taken, and after a context loss the frames draw the same picture again.
 */
public final class RendererTest {
    private static int failures;

    private RendererTest() {
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAILED " + what);
        }
    }

    private static void equal(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    public static void main(String[] args) {
        System.loadLibrary("quillrendererprobe");
        DesktopSurface surface = new DesktopSurface(64, 48);
        surface.create();
        RendererProbe.showRecordingLayer();
        for (int i = 0; i < 3; i++) {
            surface.drawFrame();
        }
        equal(3L, RendererProbe.frames(), "frames drawn");
        equal(0x0000FFFFL, RendererProbe.windowPixel(5, 5), "the layer fills the window");

        surface.touchDown(1, 10, 8);
        surface.touchUp(1, 12, 8);
        check(surface.backKey(), "the back key is taken");
        equal("began 10,40;ended 12,40;back;", RendererProbe.log(), "what the layer received");

        surface.pause();
        surface.resume(true);
        surface.drawFrame();
        equal(0x0000FFFFL, RendererProbe.windowPixel(5, 5), "the picture after a context loss");
        surface.destroy();

        if (failures > 0) {
            System.out.println("RendererTest: " + failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("RendererTest: all checks passed");
    }
}

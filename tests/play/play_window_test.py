#!/usr/bin/env python3
"""quill-play on a virtual X server, as a person uses it: the window has the size asked for and
shows the game; a mouse drag reaches the game as one touch, from press to release, at the
pixels where it happened, and leaves ink there on free drawing's canvas; Escape is the back key; closing the window ends the process cleanly,
and the checked JNI stays silent throughout. Arguments: the quill-play launcher, a folder for
the screenshots."""

import os
import pathlib
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindow  # noqa: E402

launcher, out = sys.argv[1], pathlib.Path(sys.argv[2])
out.mkdir(parents=True, exist_ok=True)
problems = []


def check(condition, text):
    if not condition:
        problems.append(text)
        print("FAILED", text)


class Play:
    """quill-play running, its output collected as it comes."""

    def __init__(self, screen, *arguments):
        environment = screen.environment()
        environment["QUILL_JAVA_OPTIONS"] = "-Xcheck:jni"
        self.process = subprocess.Popen([launcher, *arguments], env=environment, text=True,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.lines = []
        self.errors = []
        self.readers = [threading.Thread(target=self.collect, args=(self.process.stdout, self.lines)),
                        threading.Thread(target=self.collect, args=(self.process.stderr, self.errors))]
        for reader in self.readers:
            reader.start()

    @staticmethod
    def collect(stream, into):
        for line in stream:
            into.append(line.rstrip("\n"))

    def wait_for(self, pattern, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if any(re.search(pattern, line) for line in self.lines):
                return True
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        return any(re.search(pattern, line) for line in self.lines)

    def end(self, seconds=20):
        try:
            status = self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = None
        for reader in self.readers:
            reader.join()
        return status


# Options that are wrong never open a window.
for arguments, status in ((["--help"], 0), (["--size", "10x10"], 2), (["--size", "480"], 2),
                          (["--store"], 2), (["--bogus"], 2)):
    run = subprocess.run([launcher, *arguments], capture_output=True, text=True, timeout=60)
    check(run.returncode == status, f"quill-play {' '.join(arguments)} exits with {status}, not {run.returncode}")
    check("usage: quill-play" in run.stdout + run.stderr, f"quill-play {' '.join(arguments)} shows the usage")

# --version as every tool of the build prints it: the same version and the same settings line.
version = subprocess.run([launcher, "--version"], capture_output=True, text=True, timeout=60)
track = subprocess.run([os.path.join(os.path.dirname(launcher), "quill-track"), "--version"], capture_output=True,
                       text=True, timeout=60)
check(version.returncode == 0, f"quill-play --version exits with 0, not {version.returncode}")
check(track.stdout.startswith("quill-track ") and version.stdout == "quill-play " + track.stdout[len("quill-track "):],
      f"quill-play --version prints what quill-track's does under its own name: {version.stdout!r} {track.stdout!r}")

with xwindow.VirtualScreen() as screen:
    play = Play(screen, "--size", "360x640", "--trace")
    window = screen.find("quill-play")
    check(window is not None, "quill-play opens a window")
    if window is None:
        play.process.kill()
        play.end()
        sys.exit("\n".join(play.lines + play.errors))
    check(screen.size_of(window) == (360, 640), f"the window is 360x640, not {screen.size_of(window)}")
    check(play.wait_for(r"^host: completePerformanceLog .* GameController/processGameUrl"),
          "without a URL the game routes free drawing")
    time.sleep(1.5)  # the cross-fade from the loading scene
    before = screen.photograph(window)
    xwindow.save_png(before, out / "window-shown.png")
    colours = {pixel for row in before[::16] for pixel in row[::16]}
    check(colours != {(0, 0, 0)}, "the window shows the game, not a black window")

    # Free drawing starts behind its information view: a tap takes it away.
    screen.xdotool("mousemove", "--window", window, 180, 320)
    screen.xdotool("click", 1)
    time.sleep(1.0)
    blank = screen.photograph(window)
    stroke = [(60, 200), (100, 260), (160, 320), (220, 360), (280, 380)]
    seen = len(play.lines)
    screen.drag(window, stroke)
    check(play.wait_for(r"^input: touch ended at 280\.0,380\.0"), "the release reaches the game where it happened")
    touches = [line for line in play.lines[seen:] if line.startswith("input: touch")]
    check(touches[:1] == ["input: touch began at 60.0,200.0"], f"the press is the touch's start: {touches[:1]}")
    check(all(t.startswith("input: touch moved") for t in touches[1:-1]) and len(touches) >= len(stroke),
          f"every move in between is a move of the same touch: {touches}")
    time.sleep(0.5)
    drawn = screen.photograph(window)
    xwindow.save_png(drawn, out / "window-drawn.png")
    inked = [(x, y) for y in range(len(drawn)) for x in range(len(drawn[0])) if drawn[y][x] != blank[y][x]]
    near = [p for p in inked if 40 <= p[0] <= 300 and 180 <= p[1] <= 400]
    check(len(near) > 200, f"the drag left ink along its path on the window: {len(near)} pixels changed there")
    check(len(near) >= 0.9 * len(inked), f"the ink is where the drag was: {len(near)} of {len(inked)} changed pixels")

    # Leaving a drawing asks first; the host's fixture answers yes, which hands the player back.
    screen.key(window, "Escape")
    check(play.wait_for(r"^quill-play: back key "), "Escape reaches the game as the back key")
    check(play.wait_for(r"^host: showConfirmation "), "leaving the drawing asks the player first")
    status = play.end()
    check(status == 0, f"the hand-back ends quill-play with status 0, not {status}")
    check(play.lines[-1:] == ["quill-play: the game handed back to the menu (returnToMenu)"],
          f"quill-play says why it ended: {play.lines[-1:]}")
    check(not any(re.search("WARNING|FATAL ERROR", line) for line in play.lines + play.errors),
          "the checked JNI reports nothing")
    check(screen.find("quill-play", seconds=1) is None, "the window is gone")

    play = Play(screen, "--size", "360x640")
    window = screen.find("quill-play")
    check(window is not None, "quill-play opens its window again")
    if window is not None:
        time.sleep(1.5)
        screen.close(window)
    status = play.end()
    check(status == 0, f"closing the window ends quill-play with status 0, not {status}")
    check(play.lines[-1:] == ["quill-play: the window was closed"], f"quill-play says why it ended: {play.lines[-1:]}")
    check(screen.find("quill-play", seconds=1) is None, "the window is gone")

if problems:
    print("\n".join(play.errors[-20:]))
    sys.exit(f"{len(problems)} check(s) failed")
print("play.Window: all checks passed; screenshots in", out)

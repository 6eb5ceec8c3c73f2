"""A virtual X server and what a person does to a window on it: find it, photograph it, drag
the mouse over it (xdotool), press a key, close it as a window manager would."""

import os
import struct
import subprocess
import time
import zlib

from Xlib import X, display
from Xlib.protocol import event


class VirtualScreen:
    """Xvfb on a free display number, ended when the block ends."""

    def __init__(self, width=1024, height=1024):
        self.size = f"{width}x{height}x24"

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", self.size, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.display = display.Display(self.name)
        return self

    def __exit__(self, *_):
        self.display.close()
        self.server.terminate()
        self.server.wait(10)

    def environment(self):
        return dict(os.environ, DISPLAY=self.name)

    def find(self, title_start, seconds=60):
        """The id of the first window whose title starts with the text, or None."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "^" + title_start],
                                   env=self.environment(), capture_output=True, text=True)
            if found.stdout.split():
                return int(found.stdout.split()[0])
            time.sleep(0.2)
        return None

    def window(self, window_id):
        return self.display.create_resource_object("window", window_id)

    def size_of(self, window_id):
        geometry = self.window(window_id).get_geometry()
        return geometry.width, geometry.height

    def photograph(self, window_id):
        """The window's pixels as rows of (r, g, b)."""
        width, height = self.size_of(window_id)
        image = self.window(window_id).get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return [[(data[(y * width + x) * 4 + 2], data[(y * width + x) * 4 + 1], data[(y * width + x) * 4])
                 for x in range(width)] for y in range(height)]

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], env=self.environment(), check=True)

    def drag(self, window_id, points, pause=0.03):
        """Presses the left button at the first point, moves through the others, releases."""
        x, y = points[0]
        self.xdotool("mousemove", "--window", window_id, x, y)
        self.xdotool("mousedown", 1)
        for x, y in points[1:]:
            time.sleep(pause)
            self.xdotool("mousemove", "--window", window_id, x, y)
        time.sleep(pause)
        self.xdotool("mouseup", 1)

    def key(self, window_id, name):
        self.xdotool("key", "--window", window_id, name)

    def close(self, window_id):
        """Asks the window to close, as a window manager does for the close button."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        message = event.ClientMessage(window=self.window(window_id), client_type=protocols,
                                      data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window(window_id).send_event(message, event_mask=X.NoEventMask)
        self.display.flush()


def save_png(rows, path):
    """Writes rows of (r, g, b) as an 8-bit RGB PNG."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw)))
        out.write(chunk(b"IEND", b""))

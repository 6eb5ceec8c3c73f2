#!/usr/bin/env python3
"""Writes the fuzz seeds too large to keep in git into OUT/<target>/: tracks of a megabyte and
more that reach the parser's and the tools' caps, word databases built from the tests' fixture
(and one whose tables are endless views), images at and past a look's caps, and large property
lists. Usage: make-seeds.py SOURCE_DIR OUT"""
import os
import sqlite3
import struct
import sys
import zlib

source, out = sys.argv[1], sys.argv[2]
# A folder for every target, so that each replays its own even where none are written here.
for name in os.listdir(os.path.join(source, "fuzz")):
    if name.startswith("fuzz_") and name.endswith(".cpp"):
        os.makedirs(os.path.join(out, name[:-4]), exist_ok=True)


def write(target, name, data):
    os.makedirs(os.path.join(out, target), exist_ok=True)
    with open(os.path.join(out, target, name), "wb") as f:
        f.write(data)


# --- Tracks: the meta (no delay, "crc" 0 skips the check) and commands with explicit delays.
def header(opcode, delay):
    return struct.pack(">HB", (opcode << 5) | 0, delay)


def track(stream):
    meta = b'{"version":4,"width":320,"height":480,"crc":0}\0'
    return struct.pack(">HH", 0x0203, len(meta)) + meta + stream


def pen_down(x, y, delay=0):
    return header(3, delay) + struct.pack(">hh", x, y)


def move16(dx, dy, delay=0):
    return header(7, delay) + struct.pack(">hh", dx, dy)


def tool(tool_id):
    return header(11, 1) + struct.pack(">B", tool_id)


def size(value):
    return header(1, 1) + struct.pack(">I", value)


MEGABYTE = 1 << 20
tracks = {}
# Pen moves with a delay of zero ticks, all due in the first frame.
moves = bytearray(pen_down(10, 10, 1))
while len(moves) < MEGABYTE:
    moves += header(6, 0) + struct.pack(">bb", 3, -3) + header(6, 0) + struct.pack(">bb", -3, 3)
tracks["zero-delay-moves"] = bytes(moves)
# Far moves of every textured and grid tool, each segment as long as a track can make it.
for tool_id in (3, 4, 11, 12):
    far = bytearray(tool(tool_id) + size(960) + pen_down(0, 0, 1))
    while len(far) < MEGABYTE // 8:
        far += move16(32000, 32000, 1) + move16(-32000, -32000, 1)
    tracks["far-moves-tool-%d" % tool_id] = bytes(far)
# Trash and Clear floods, with nothing drawn between them.
clears = bytearray()
while len(clears) < MEGABYTE:
    clears += header(10, 0) + header(12, 0) + struct.pack(">I", 0xFFFFFF)
tracks["clear-flood"] = bytes(clears)
for name, stream in tracks.items():
    for target in ("fuzz_drawing_parser", "fuzz_replay"):
        write(target, name, track(stream))

# --- Word databases.
def database(name, extra):
    path = os.path.join(out, "fuzz_word_database", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    with open(os.path.join(source, "tests", "words", "fixture.sql")) as f:
        db.executescript(f.read())
    db.executescript(extra)
    db.commit()
    db.close()


database("fixture.sqlite", "")
database("endless-view.sqlite",
         "DROP TABLE categories; CREATE VIEW categories AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
         "SELECT i + 1 FROM n) SELECT i AS category_id, 'x' AS name, 0 AS hidden, 0 AS od, 1 AS weight, "
         "'' AS image, '' AS sponsor_name, 0 AS price_hard, 0 AS release_date FROM n;")
database("many-words.sqlite",
         "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
         "INSERT INTO words SELECT i, 'WORD' || i, 'Word', 1, 1, 1, NULL, NULL, 'us', 1 + i % 3, 1, NULL, 0 FROM n;"
         "INSERT INTO wc SELECT word_id, 3 FROM words WHERE word_id >= 100;")


# --- Images.
def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def noise(count, seed):
    state, data = seed, bytearray(count)
    for i in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        data[i] = state >> 16 & 0xFF
    return bytes(data)


side = 1024
write("fuzz_png", "at-the-side-cap.png", png(side, 512, b"".join(b"\0" + noise(side * 4, y) for y in range(512))))
write("fuzz_png", "past-the-side-cap.png", png(side + 1, side + 1, b"\0" * ((side + 1) * 4 + 1) * (side + 1)))
write("fuzz_png", "huge-header.png", png(8192, 8192, b"\0" * (8192 * 4 + 1) * 64))

# --- Property lists.
items = "".join("<dict><key>k%d</key><integer>%d</integer><key>s</key><string>frame %d</string></dict>" % (i, i, i)
                for i in range(20000))
write("fuzz_property_list", "large.plist", ('<?xml version="1.0"?><plist><array>%s</array></plist>' % items).encode())
write("fuzz_property_list", "deep.plist", ("<plist>" + "<array>" * 64 + "</array>" * 64 + "</plist>").encode())
write("fuzz_property_list", "too-deep.plist", ("<plist>" + "<array>" * 65 + "</array>" * 65 + "</plist>").encode())

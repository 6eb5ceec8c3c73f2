#!/usr/bin/env python3
"""Checks a submitted drawing track with Python's own gzip, json and zlib.

usage: track_interop.py TRACK.gz INTEGRITY_TEXT
Exit 0 when the track opens with gzip, starts with the meta command, and its "crc" equals
zlib.crc32 of the command stream followed by the integrity text and a zero byte.
"""
import gzip
import json
import sys
import zlib


def main():
    path, integrity = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        plain = gzip.decompress(f.read())
    if plain[0:2] != b"\x02\x03":
        sys.exit("meta header word is %r" % plain[0:2])
    length = int.from_bytes(plain[2:4], "big")
    text = plain[4:4 + length]
    if text[-1:] != b"\x00":
        sys.exit("meta text is not terminated")
    meta = json.loads(text[:-1].decode("utf-8"))
    stream = plain[4 + length:]
    expected = zlib.crc32(stream + integrity.encode("ascii") + b"\x00")
    if meta.get("version") != 4:
        sys.exit("version %r" % meta.get("version"))
    if int(meta["crc"]) != expected:
        sys.exit("crc %r, expected %d" % (meta["crc"], expected))
    print("ok", len(stream), meta["crc"])


main()

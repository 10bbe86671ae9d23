#!/usr/bin/env python3
"""Reads a sketch file as a reader built to the version-23 format alone does, without the
program's own reader: the header, then the body field by field to its last byte. A file of
a later version is refused with the format's message. Prints what it read, one line each:
the version, then per page its areas, texts, block entries, entities and blocks, and the
area codes of the sketch; any fault is printed and ends it with status 1."""

import struct
import sys
import zlib

READ_VERSION = 23


class Body:
    def __init__(self, data, flags):
        self.data, self.at, self.long_points = data, 0, bool(flags & 16)

    def take(self, count):
        if self.at + count > len(self.data):
            raise ValueError("the stream ends at byte %d" % self.at)
        piece = self.data[self.at:self.at + count]
        self.at += count
        return piece

    def unpack(self, form):
        return struct.unpack("<" + form, self.take(struct.calcsize("<" + form)))

    def u8(self):
        return self.unpack("B")[0]

    def string(self):
        kind = self.u8()
        if kind == 6:
            return self.take(self.u8())
        if kind == 12:
            return self.take(self.unpack("i")[0])
        raise ValueError("a string of kind %d at byte %d" % (kind, self.at - 1))

    def short_name(self):
        return self.take(self.u8())

    def items(self, read):
        if self.u8() != 1:
            raise ValueError("no list begins at byte %d" % (self.at - 1))
        found = []
        while self.data[self.at:self.at + 1] != b"\0":
            found.append(read())
        self.take(1)
        return found

    def coded_name(self):
        if self.u8() == 0:
            self.short_name()

    def engine_list(self):
        if self.u8() == 1:
            return 0
        count = self.unpack("h")[0]
        for _ in range(max(count, 0)):
            self.item(self.unpack("h")[0])
        return max(count, 0)

    def item(self, kind):
        if kind == 9:
            self.short_name()
            self.string()  # the anchor code, a character
            self.coded_name()
            self.unpack("2d")
            self.engine_list()
        elif kind != 0:
            self.entity(kind)

    def entity(self, kind):
        self.unpack("5dh2d")
        self.coded_name()
        self.coded_name()
        if kind == 1:
            self.unpack("4d" + ("i" if self.long_points else "h"))
        elif kind in (2, 3, 4, 14, 35):
            self.unpack({2: "4d", 3: "3d", 4: "5d", 14: "6d", 35: "8d"}[kind])
        elif kind == 7:
            self.unpack("3d")
            self.take(self.unpack("H")[0])
            self.unpack("3d")
            self.short_name()
        elif kind == 13:
            self.unpack("h2d")
            self.engine_list()
        elif kind == 23:
            self.short_name()
            self.unpack("5d")
            self.engine_list()
        self.unpack("h")

    def text(self):
        self.string()
        self.unpack("i2d")
        self.take(60)
        self.unpack("2dBd")

    def area(self):
        code = self.string()
        self.string()
        self.unpack("B5dHi3B")
        self.string()
        self.string()
        self.unpack("4h3i")
        self.items(self.text)
        return code.decode("cp1252")

    def text_item(self):
        kind = self.u8()
        self.text()
        if kind != 1:
            self.u8()

    def page(self):
        areas = self.items(self.area)
        texts = self.items(self.text_item)
        entries = self.items(lambda: self.entity(self.unpack("i")[0]))
        self.unpack("3d4i")
        entities = self.engine_list()
        blocks = self.engine_list()
        return areas, len(texts), len(entries), entities, blocks


def main(path):
    data = open(path, "rb").read()
    try:
        data = zlib.decompressobj(-15).decompress(data)
    except zlib.error:
        pass  # a file stored plain
    if data[:8] != b"\x07VRN4WIN":
        raise ValueError("no sketch file signature")
    flags, file_type, version = struct.unpack_from("<iBB", data, 12)
    if file_type != 1:
        raise ValueError("file type %d" % file_type)
    if version > READ_VERSION:
        print("This file was created with a newer version of Vorn.")
        return 1
    if version != READ_VERSION:
        raise ValueError("version %d: only version %d is read here" % (version, READ_VERSION))
    body = Body(data[54 + (11 if flags & 16 else 0) + (42 if flags & 256 else 0):], flags)
    for _ in range(12):
        body.string()
    for _ in range(2):
        for _ in range(body.unpack("H")[0]):
            body.string()
    body.unpack("iBBi")
    pages = body.items(body.page)
    if body.at != len(body.data):
        raise ValueError("%d bytes after the pages" % (len(body.data) - body.at))
    print("version %d" % version)
    codes = []
    for areas, texts, entries, entities, blocks in pages:
        print("page: %d areas, %d texts, %d block entries, %d entities, %d blocks"
              % (len(areas), texts, entries, entities, blocks))
        codes += areas
    print("areas:" + "".join(" " + code for code in codes))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1]))
    except (ValueError, struct.error) as fault:
        print(fault)
        sys.exit(1)

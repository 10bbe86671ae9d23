#!/usr/bin/env python3
"""Walks a PVN file with nothing but its published layout: the 8-byte header, the
256-byte version block, then records of (type, size, data). Checks the header, the
block, every record's size and the order of each object's records; prints the object
kinds in file order. Exits 1 with a message on the first fault."""
import re
import struct
import sys

FIXED = {0: 4, 4: 92, 5: 56, 6: 12, 7: 32, 8: 48, 9: 8, 11: 64, 12: 24, 16: 480,
         17: 16, 18: 32, 19: 4, 20: 8, 21: 8, 22: 12, 23: 8}
NAMES = {3: "text", 4: "font", 5: "place", 6: "pen", 7: "line", 8: "arc", 9: "brush",
         11: "box", 12: "circle", 16: "area", 17: "lseg", 18: "aseg", 20: "dim",
         21: "data", 22: "global", 23: "chead", 24: "cdata"}

D = r"(?:dim data font place text )*m5 "
OBJECT = (r"(?:obj3 data " + D + r"pen line "
          r"|obj4 data " + D + r"pen arc "
          r"|obj5 data " + D + r"pen brush box "
          r"|obj6 data " + D + r"pen brush circle "
          r"|obj7 data m5 pen brush m0 data " + D + r"pen brush area "
          r"(?:m1 (?:m4 (?:lseg |aseg )?m2 data " + D + r"pen )+m3 )?"
          r"|obj9 data font place text "
          r"|obj14 global "
          r"|obj15 chead cdata )")


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def main(path):
    data = open(path, "rb").read()
    if len(data) < 264:
        fail("shorter than header and block")
    version, block_size = struct.unpack_from("<ii", data, 0)
    if (version, block_size) != (1, 256):
        fail("header %r" % ((version, block_size),))
    block = data[8:264]
    saved_app = block[0:96].decode("utf-16-le").split("\0", 1)[0]
    if not saved_app.startswith("PVFiles - "):
        fail("SavedAppVersion %r" % saved_app)
    saved_date = struct.unpack_from("<7i", block, 96)
    creation_version, = struct.unpack_from("<i", block, 124)
    creation_date = struct.unpack_from("<7i", block, 224)
    file_size, = struct.unpack_from("<i", block, 252)
    if not 1 <= saved_date[1] <= 12 or creation_version != 1 or creation_date != saved_date or file_size != 0:
        fail("version block fields")

    tokens, areas = [], []
    at, text_size, other_size = 264, None, None
    while at < len(data):
        if at + 8 > len(data):
            fail("record header cut at %d" % at)
        kind, size = struct.unpack_from("<ii", data, at)
        body = data[at + 8:at + 8 + size]
        if len(body) != size:
            fail("record at %d runs past the end" % at)
        if kind in FIXED and size != FIXED[kind]:
            fail("record type %d has size %d" % (kind, size))
        if kind == 3 and size != text_size:
            fail("text record of %d bytes after a text size of %r" % (size, text_size))
        if kind == 24 and size != other_size:
            fail("client data of %d bytes, header says %r" % (size, other_size))
        if kind == 5:
            length, text_size = struct.unpack_from("<ii", body, 48)
            if text_size != 3 * length:
                fail("text size %d for %d characters" % (text_size, length))
        if kind == 23:
            other_size = struct.unpack_from("<i", body, 4)[0]
        if kind == 16:
            areas.append(struct.unpack_from("<i", body, 24)[0])
        if kind == 0:
            tokens.append("obj%d" % struct.unpack_from("<i", body)[0])
        elif kind == 19:
            tokens.append("m%d" % struct.unpack_from("<i", body)[0])
        elif kind in NAMES:
            tokens.append(NAMES[kind])
        else:
            fail("record type %d" % kind)
        at += 8 + size

    sequence = " ".join(tokens) + " "
    if not re.fullmatch("(?:" + OBJECT + ")*", sequence):
        fail("records out of order: " + sequence)
    segment_counts = [len(re.findall(r"m4 ", m.group(0))) for m in re.finditer(r"obj7 (?:(?!obj).)*", sequence)]
    if segment_counts != [max(n, 0) for n in areas]:
        fail("segment blocks %r for ObjectNum %r" % (segment_counts, areas))
    print(" ".join(t[3:] for t in tokens if t.startswith("obj")))


if __name__ == "__main__":
    main(sys.argv[1])

#!/usr/bin/env python3
"""Walks an area code table file (VNWDDA1.DAT) and checks it holds the default table."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
pos = 0


def take(n):
    global pos
    chunk = data[pos:pos + n]
    if len(chunk) != n:
        sys.exit("file ends early")
    pos += n
    return chunk


def byte():
    return take(1)[0]


def double():
    return struct.unpack("<d", take(8))[0]


def int16():
    return struct.unpack("<h", take(2))[0]


def short_string(width):
    raw = take(width + 1)
    return raw[1:1 + raw[0]].decode("cp1252")


def string():
    kind = byte()
    if kind == 6:
        return take(byte()).decode("cp1252")
    if kind == 12:
        return take(struct.unpack("<i", take(4))[0]).decode("cp1252")
    sys.exit("kind %d where a string is due" % kind)


def definition():
    d = {"name": string(), "multiplier": double(), "positive": byte(), "area_name": short_string(20),
         "description": short_string(20), "width": double(), "height": double(), "linestyle": short_string(32),
         "fill": int16(), "color": int16(), "fill_color": int16(), "auto_description": byte(),
         "auto_sqft": byte(), "dimension": byte(), "hidden": byte(), "subtract_from": string()}
    d["children"] = definitions()
    return d


def definitions():
    if byte() != 1:
        sys.exit("list expected")
    items = []
    while data[pos] != 0:
        items.append(definition())
    take(1)
    return items


# Header: signature, version, flags, file type, file version, stamps, names, versions.
signature = short_string(10)
version, flags, file_type, file_version = struct.unpack("<BiBB", take(7))
take(8 + 10 + 8 + 10 + 11 + 21 + 21)
assert (signature, file_type, file_version) == ("VRN4WIN", 5, 4), (signature, file_type, file_version)
assert byte() == 0, "ResetToDefaults"
categories = definitions()
assert pos == len(data), "bytes after the table"

FLOORS = ["First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth", "Tenth"]
EXPECTED = [("GLA", "Gross Living Area", "First Floor", 0.33), ("GBA", "Gross Building Area", "First Floor", 0.5),
            ("BSMT", "Basement", "Basement", 0.33), ("P/P", "Porch/Patio", "Porch", 0.0),
            ("GAR", "Garage/Carport", "Garage", 0.33), ("LAND", "Land", "Land", 0.25),
            ("SITE", "Site Plan", "Subject Site", 0.25), ("OTH", "Other", "Storage", 0.25),
            ("NCA", "Non-Calculated Area", "Non-Calculated Area", 0.25)]
assert [c["name"] for c in categories] == [e[0] for e in EXPECTED]


def check(d, description, name, width, linestyle="CONTINUOUS\0", dimension=0):
    assert (d["description"], d["area_name"], d["width"]) == (description, name, width), d["name"]
    assert (d["multiplier"], d["positive"], d["height"], d["linestyle"]) == (1.0, 1, 0.5, linestyle), d["name"]
    assert (d["fill"], d["color"], d["fill_color"]) == (9001, 0, 0), d["name"]
    assert (d["auto_description"], d["auto_sqft"], d["dimension"], d["hidden"]) == (0, 0, dimension, 0)
    assert d["subtract_from"] == "", d["name"]


for category, (code, description, name, width) in zip(categories, EXPECTED):
    check(category, description, name, width, "DASHED2\0" if code == "P/P" else "CONTINUOUS\0",
          1 if code == "SITE" else 0)
    children = category["children"]
    if code in ("GLA", "GBA"):
        assert [c["name"] for c in children] == [code + str((i + 1) % 10) for i in range(10)]
        for child, floor in zip(children, FLOORS):
            check(child, description, floor + " Floor", width)
    else:
        assert children == []
print("default table read: %d categories" % len(categories))

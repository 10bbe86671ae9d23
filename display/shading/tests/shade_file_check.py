#!/usr/bin/python3
"""Checks a shade file with struct: argv[1] the file, argv[2] the expected
records, palette entries and kind, e.g. "1,17,1". Exit status 0 when it holds."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
records, entries, kind = (int(v) for v in sys.argv[2].split(","))
record_size = {0: 12, 1: 80}.get(kind, 0)
assert len(data) == records * record_size + entries * 12 + 12, len(data)
assert struct.unpack_from("<3i", data, len(data) - 12) == (records, entries, kind)
palette = [struct.unpack_from("<3f", data, records * record_size + 12 * i) for i in range(entries)]
assert all(0.0 <= c <= 1.0 for entry in palette for c in entry)
if kind == 1:
    for r in range(records):
        fields = struct.unpack_from("<8d4i", data, r * 80)
        index, count = fields[8], fields[9]
        assert 0 <= index < entries and 1 <= count <= 4, fields
if len(sys.argv) > 3:  # the default colours expected as floats, r,g,b;...
    expected = [tuple(float(c) for c in e.split(",")) for e in sys.argv[3].split(";")]
    assert all(abs(a - b) < 1e-6 for e, p in zip(expected, palette) for a, b in zip(e, p))

#!/usr/bin/env python3
"""Writes the golden native-drawing-file pieces the store tests compare with.

Each piece is encoded here from the file's record tables, field by field,
independently of the library, from the same values the tests give the
library. Run it from this folder to regenerate the .bin files."""

import struct


def name(text, width=32):
    data = text.encode('latin-1')
    assert len(data) < width
    return data + b'\0' * (width - len(data))


def tag(code, word):
    return struct.pack('<ii', code, word)


def point(*xyz):
    return struct.pack('<%dd' % len(xyz), *xyz)


def common(entity_type, handle, extdata_count=0):
    """The 220-byte common record of the tests' entities: layer "WALLS", line
    type "DASHED", a box of 1..6, elevation 0.5, thickness 0.25, colour 3,
    model space, visible, line-type scale 2, extrusion (0, 0, 1), reserved 9."""
    record = struct.pack('<iI', entity_type, handle) + name('WALLS') + name('DASHED')
    record += point(1, 2, 3, 4, 5, 6) + point(0.5, 0.25)
    record += struct.pack('<iii', 3, 0, 1) + point(2.0) + point(0, 0, 1)
    record += struct.pack('<i', 9) + b'\0' * 28 + struct.pack('<i', extdata_count) + b'\0' * 4
    assert len(record) == 220
    return tag(100, 220) + record


def identification():
    return name('KV-CAD DBASE') + name('Vorn drawing engine') + struct.pack('<i', 60)


def layer():
    return tag(5, 76) + struct.pack('<I', 0x2A) + name('WALLS') + struct.pack('<ii', 64, 5) + \
        name('DASHED')


def vport_with_frozen_layers():
    """kv_create_vport_tbl("PLAN") with the layers A, B and C frozen."""
    form = name('PLAN') + struct.pack('<i', 0)
    form += point(0, 0, 1, 1, 6, 4.5, 0, 0, 1, 1, 1, 1)
    form += point(0, 0, 1, 0, 0, 0)
    form += point(9.0, 1.333333, 1000000.0, 0, 0, 0, 0, 1.0)
    form += b'\0' * 32
    form += struct.pack('<12i', 0, 0, 0, 100, 0, 1, 0, 0, 2, 9000, 0, 0)
    identity = [1.0 if i % 5 == 0 else 0.0 for i in range(16)]
    form += point(*([0.0] * 16 + identity + [0.0] * 16))
    form += struct.pack('<i', 0) + point(*[0.0] * 12)
    form += struct.pack('<i', 1) + point(*[0.0] * 6) + point(0.4)
    form += point(0, 0) + point(1.0) + point(0, 0, 1, 1, 1, 1)
    form += struct.pack('<6i', 0, 0, 0, 0, 0, 0) + b'\0' * 8
    form += struct.pack('<ii', 0, 4) + b'\0' * 128 + struct.pack('<i', 0)
    form += point(0, 0) + point(0, 0, 0)
    form += struct.pack('<i', 3)
    assert len(form) == 1156
    frozen = b''.join(name(n) + struct.pack('<i', i) for i, n in enumerate('ABC'))
    return tag(3, 5168) + form + frozen


def line():
    return common(2, 0x51) + point(1, 2, 0, 4, 6, 0)


def text():
    form = point(1, 2, 0) + point(0.2) + struct.pack('<i', 3) + point(0, 1, 0)
    form += name('STANDARD') + struct.pack('<iii', 0, 0, 0) + point(0, 0, 0)
    assert len(form) == 128
    return common(7, 0x52) + form + b'abc'


def line_with_extdata():
    items = tag(81, 8) + point(2.5) + tag(82, 4) + struct.pack('<i', 7) + tag(101, 2) + b'ab'
    return common(2, 0x53, 3) + point(1, 2, 0, 4, 6, 0) + items


def attrib(value, tag_text):
    form = point(1, 1, 0) + point(0.2) + name(value, 256) + name(tag_text, 256)
    form += struct.pack('<ii', 0, 0) + point(0, 1, 0) + name('STANDARD')
    form += struct.pack('<iii', 0, 0, 0) + point(0, 0, 0)
    assert len(form) == 644
    return common(12, 0x55) + form


def insert_with_attributes():
    form = struct.pack('<i', 2) + name('DOOR') + point(10, 20, 0) + point(1, 1, 1, 0)
    form += struct.pack('<ii', 1, 1) + point(0, 0)
    assert len(form) == 116
    return common(23, 0x54) + form + attrib('3 FT', 'WIDTH') + attrib('OAK', 'KIND')


def point_polyline():
    form = struct.pack('<i', 1) + point(0, 0, 0) + struct.pack('<i', 256) + point(0, 0)
    form += struct.pack('<5i', 0, 0, 0, 0, 0) + struct.pack('<i', 1)
    assert len(form) == 72
    array = tag(42, 3) + struct.pack('<i', 0) + point(0, 0, 0, 4, 0, 0, 4, 3, 0)
    return common(13, 0x56) + form + array


def screen_of_new_context():
    """A new context with layer "0" in layer slot 0 (one layer slot) and
    viewport "0" in viewport slot 0."""
    words = [1, 0, 1, 0, 0, 0, 0, 0, 0, 64, 7, 0, 0, 0, 0, 0, 0, 20, 0, 1, 0]
    record = struct.pack('<21i', *words) + struct.pack('<ii', 0, 0)
    record += point(0, 0, 1, 1) + struct.pack('<ii', 0, 0)
    record += point(0, 0) + point(12, 9) + point(1e20, 1e20, 1e20) + point(-1e20, -1e20, -1e20)
    record += name('') + name('') + name('\\KVCAD98\\KVFONT\\KVCAD.INI', 128)
    record += point(*[0.0] * 9) + b'\0' * 376
    assert len(record) == 852
    slot = name('0') + struct.pack('<i', 0)
    return (tag(9001, 852) + record + tag(9009, 1) + slot + tag(9006, 0) + tag(9010, 0) +
            tag(9006, 0) + tag(9011, 0) + tag(9006, 0) + tag(9008, 1) + slot + tag(9006, 0))


PIECES = {
    'identification.bin': identification,
    'layer.bin': layer,
    'vport_frozen_layers.bin': vport_with_frozen_layers,
    'line.bin': line,
    'text.bin': text,
    'line_extdata.bin': line_with_extdata,
    'insert_attributes.bin': insert_with_attributes,
    'point_polyline.bin': point_polyline,
    'screen_new_context.bin': screen_of_new_context,
}

if __name__ == '__main__':
    for file_name, encode in PIECES.items():
        with open(file_name, 'wb') as out:
            out.write(encode())

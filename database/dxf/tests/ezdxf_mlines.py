"""Writes a DXF file of MLINEs whose vertices carry a set of values for each
element of their style, or prints what ezdxf reads of the MLINEs of a file.

Usage: ezdxf_mlines.py write PATH | ezdxf_mlines.py print PATH
Lines per MLINE i: STYLE i name / REFERS i type name (the object group 340
names, "none" when it names nothing) / VERTEX i j point direction miter / LINE i j e values /
FILL i j e values; numbers with six decimals.
"""
import sys

import ezdxf


def write(path):
    doc = ezdxf.new("R2000")
    three = doc.mline_styles.new("THREE")
    for offset, color in ((0.5, 1), (0.0, 2), (-0.5, 3)):
        three.elements.append(offset, color, "BYLAYER")
    msp = doc.modelspace()
    # Shares of each element's values that differ from vertex to vertex,
    # breaks and fill among them.
    plain = msp.add_mline([(0, 0), (10, 0), (10, 5)], dxfattribs={"style_name": "Standard"})
    for vertex, params in zip(plain.vertices, ([(0.0, 0.0), (-1.0, 0.0)],
                                               [(0.0, 0.5, 2.25), (-1.5, 0.0)],
                                               [(0.25,), (-1.0, 0.0, 1.0, 2.0)])):
        vertex.line_params = params
    plain.vertices[1].fill_params = [(), (4.0, 5.0)]
    walls = msp.add_mline([(0, 0), (3, 4), (3, 8)], dxfattribs={"style_name": "THREE"})
    for vertex in walls.vertices:
        vertex.line_params = [(0.0, 0.0), (-0.5, 0.0), (-1.0, 0.125)]
        vertex.fill_params = [(0.75,), (), (1.5, 2.5)]
    doc.saveas(path)


def numbers(values):
    return " ".join(f"{v:.6f}" for v in values)


def show(path):
    doc = ezdxf.readfile(path)
    for i, mline in enumerate(doc.modelspace().query("MLINE")):
        print("STYLE", i, mline.dxf.style_name.upper())
        target = doc.entitydb.get(mline.dxf.style_handle)
        if target is None:
            print("REFERS", i, "none")
        else:
            print("REFERS", i, target.dxftype(), target.dxf.get("name", "").upper())
        for j, vertex in enumerate(mline.vertices):
            print("VERTEX", i, j, numbers(vertex.location), numbers(vertex.line_direction),
                  numbers(vertex.miter_direction))
            for e, values in enumerate(vertex.line_params):
                print("LINE", i, j, e, numbers(values))
            for e, values in enumerate(vertex.fill_params):
                print("FILL", i, j, e, numbers(values))


if __name__ == "__main__":
    write(sys.argv[2]) if sys.argv[1] == "write" else show(sys.argv[2])

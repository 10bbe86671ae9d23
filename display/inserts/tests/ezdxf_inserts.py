"""Prints the bounding box that ezdxf gives an insert of a block of lines:
the extents of its virtual entities, cell by cell, and its insertion point,
taken from the insert's own coordinate system into the world.

Reads lines LINE x1 y1 z1 x2 y2 z2 (the block) and
INSERT x y z xscale yscale zscale rotation columns rows column_spacing row_spacing
extrusion_x extrusion_y extrusion_z;
prints BOX xmin ymin zmin xmax ymax zmax for each insert.
"""
import sys

import ezdxf
from ezdxf import bbox


def main():
    doc = ezdxf.new()
    block = doc.blocks.new("ICON")
    msp = doc.modelspace()
    for line in sys.stdin:
        fields = line.split()
        if not fields:
            continue
        values = [float(f) for f in fields[1:]]
        if fields[0] == "LINE":
            block.add_line(values[0:3], values[3:6])
            continue
        reference = msp.add_blockref("ICON", values[0:3], dxfattribs={
            "xscale": values[3], "yscale": values[4], "zscale": values[5],
            "rotation": values[6], "column_count": int(values[7]), "row_count": int(values[8]),
            "column_spacing": values[9], "row_spacing": values[10],
            "extrusion": values[11:14]})
        entities = [e for cell in reference.multi_insert() for e in cell.virtual_entities()]
        box = bbox.extents(entities)
        box.extend([reference.ocs().to_wcs(reference.dxf.insert)])
        print("BOX", *box.extmin, *box.extmax)


main()

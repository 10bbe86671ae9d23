"""Writes a drawing of polylines, meshes, polyfaces and inserts with ezdxf and
prints, entity by entity, the pieces of its virtual_entities():
  ENTITY <type>
  LINE x1 y1 z1 x2 y2 z2
  ARC cx cy cz r sx sy sz ex ey ez      (end points in world coordinates)
  CIRCLE cx cy cz r
  3DFACE x1 y1 z1 ... x4 y4 z4
Usage: explode_oracle.py <drawing.dxf> <report.txt>"""
import sys

import ezdxf


def build(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_polyline2d([(0, 0, 0, 0, 0.5), (2, 0, 0, 0, 0), (3, 1), (4, 1, 0, 0, -1), (6, 1)],
                       format="xyseb")
    closed = msp.add_polyline2d([(0, 5, 0, 0, 0.25), (3, 5), (3, 8, 0, 0, -0.4), (0, 8)],
                                format="xyseb")
    closed.close(True)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, -1), (2, 2, 2)])
    mesh = msp.add_polymesh((3, 4))
    for i in range(3):
        for j in range(4):
            mesh.set_mesh_vertex((i, j), (j, i, (i * j) % 3))
    polyface = msp.add_polyface()
    polyface.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    polyface.append_face([(1, 0, 0), (2, 0, 1), (1, 1, 1)])
    block = doc.blocks.new("PARTS", base_point=(1, 1, 0))
    block.add_line((0, 0, 0), (2, 1, 0))
    block.add_arc((3, 1, 0), 1.5, 30, 200)
    block.add_circle((1, 3, 0), 0.75)
    block.add_point((2, 2, 0))
    block.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 1), (0, 1, 0)])
    for scale, angle in ((1, 0), (2, 90), (-1.5, 30), (0.5, -45)):
        msp.add_blockref("PARTS", (10, 4, 1), dxfattribs={
            "xscale": scale, "yscale": abs(scale), "zscale": abs(scale), "rotation": angle})
    # The cells of an array lie on the drawing's axes, as the renderer draws
    # them; ezdxf turns the grid with a rotated insert, so this one is not.
    array = msp.add_blockref("PARTS", (20, 0, 0), dxfattribs={"xscale": -1})
    array.grid(size=(2, 3), spacing=(4, 5))
    doc.saveas(path)
    return msp


def numbers(*values):
    return " ".join(repr(float(v)) for v in values)


def pieces(entity):
    if entity.dxftype() == "INSERT" and entity.mcount > 1:
        for single in entity.multi_insert():
            yield from single.virtual_entities()
    else:
        yield from entity.virtual_entities()


def report(msp, out):
    for entity in msp:
        out.write("ENTITY %s\n" % entity.dxftype())
        for piece in pieces(entity):
            kind = piece.dxftype()
            if kind == "LINE":
                out.write("LINE %s\n" % numbers(*piece.dxf.start, *piece.dxf.end))
            elif kind == "ARC":
                ocs = piece.ocs()
                centre = ocs.to_wcs(piece.dxf.center)
                out.write("ARC %s\n" % numbers(*centre, piece.dxf.radius, *piece.start_point,
                                               *piece.end_point))
            elif kind == "CIRCLE":
                centre = piece.ocs().to_wcs(piece.dxf.center)
                out.write("CIRCLE %s\n" % numbers(*centre, piece.dxf.radius))
            elif kind == "3DFACE":
                out.write("3DFACE %s\n" % numbers(*piece.dxf.vtx0, *piece.dxf.vtx1,
                                                  *piece.dxf.vtx2, *piece.dxf.vtx3))
            elif kind == "POINT":
                out.write("POINT %s\n" % numbers(*piece.dxf.location))


if __name__ == "__main__":
    model = build(sys.argv[1])
    with open(sys.argv[2], "w") as stream:
        report(model, stream)

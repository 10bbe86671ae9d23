"""Writes DXF files holding every entity type the translators know, in R12
and R2000, and prints per file what a reader must find: the count of each type
in the ENTITIES section (model and paper space) and in every block, and the
attributes per INSERT.

Usage: ezdxf_oracle.py OUTPUT_FOLDER [FOLDER_OF_MORE_DXF_FILES]
Lines: FILE path / COUNT scope type n.
"""
import pathlib
import sys

import ezdxf

COUNTED = {"ARC", "CIRCLE", "ELLIPSE", "3DFACE", "DIMENSION", "POLYLINE", "LWPOLYLINE", "SOLID",
           "TRACE", "SHAPE", "TEXT", "MTEXT", "INSERT", "ATTDEF", "TOLERANCE"}


def fill(doc):
    msp = doc.modelspace()
    block = doc.blocks.new("ROOMTAG")
    block.add_circle((0, 0), 1)
    block.add_attdef("ROOM", (0, 0), dxfattribs={"prompt": "Room name?", "text": "Kitchen"})
    msp.add_polyline2d([(0, 0, 0.5, 1.5, 0.3), (4, 0, 1, 2, 0), (4, 3, 0, 0, -1)],
                       format="xyseb", close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3)])
    if doc.dxfversion > "AC1009":
        msp.add_lwpolyline([(0, 0, 0.25, 0.75, 0.5), (5, 0, 0, 0, 0), (5, 4, 0, 0, 1)],
                           format="xyseb", close=True)
        msp.add_lwpolyline([(0, 0), (5, 0), (5, 4), (0, 4)], close=True)
        msp.add_ellipse((1, 2), (3, 0), 0.5, 0.25, 4.5)
        msp.add_mtext("M" * 300)
        msp.new_entity("TOLERANCE", {"dimstyle": "Standard", "content": "%%v{\\Fgdt;j}%%v0.1",
                                     "insert": (1, 1), "extrusion": (0, 0, 1)})
    msp.add_arc((1, 1), 2, 10, 80)
    msp.add_circle((3, 3), 1.5)
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_trace([(0, 0), (2, 0), (0, 1), (2, 1)])
    msp.add_shape("DOOR", (2, 2), 1.5)
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    for align in ("LEFT", "CENTER", "RIGHT", "ALIGNED", "MIDDLE", "FIT", "TOP_LEFT",
                  "MIDDLE_CENTER", "BOTTOM_RIGHT"):
        msp.add_text(align, dxfattribs={"height": 0.5}).set_placement(
            (1, 2), (4, 2), align=ezdxf.enums.TextEntityAlignment[align])
    insert = msp.add_blockref("ROOMTAG", (10, 10), dxfattribs={"rotation": 30})
    insert.add_attrib("ROOM", "Kitchen", (10, 10))
    insert.add_attrib("AREA", "12.5", (10, 9))
    msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(4, 0)).render()
    msp.add_aligned_dim(p1=(0, 0), p2=(3, 4), distance=1).render()
    msp.add_radius_dim(center=(0, 0), radius=2, angle=45).render()
    msp.add_diameter_dim(center=(0, 0), radius=2, angle=45).render()
    msp.add_angular_dim_3p(base=(2, 2), center=(0, 0), p1=(3, 0), p2=(0, 3)).render()
    msp.add_angular_dim_2l(base=(2, 2), line1=((0, 0), (3, 0)), line2=((0, 0), (0, 3))).render()
    msp.add_ordinate_x_dim(feature_location=(3, 4), offset=(1, 1)).render()
    msp.add_ordinate_y_dim(feature_location=(3, 4), offset=(1, 1)).render()


def counts(entities):
    found = {}
    for entity in entities:
        kind = entity.dxftype()
        if kind == "LWPOLYLINE":
            kind = "POLYLINE"
        if kind in COUNTED:
            found[kind] = found.get(kind, 0) + 1
        if kind == "INSERT":
            found["ATTRIB"] = found.get("ATTRIB", 0) + len(entity.attribs)
    return found


def report(path):
    try:
        doc = ezdxf.readfile(path)
    except ezdxf.DXFError:
        # A file ezdxf cannot load gives no counts to compare.
        return
    print("FILE", path)
    scopes = {"*ENTITIES": list(doc.modelspace()) + list(doc.layouts.active_layout())}
    for block in doc.blocks:
        if not block.is_any_layout:
            scopes[block.name.upper()] = list(block)
    for scope, entities in scopes.items():
        for kind, n in sorted(counts(entities).items()):
            print("COUNT", scope.replace(" ", "_"), kind, n)


def main():
    folder = sys.argv[1]
    for version in ("R12", "R2000"):
        doc = ezdxf.new(version, setup=True)
        fill(doc)
        path = f"{folder}/every_type_{version}.dxf"
        doc.saveas(path)
        report(path)
    for folder in sys.argv[2:]:
        for path in sorted(pathlib.Path(folder).rglob("*.dxf")):
            report(str(path))


if __name__ == "__main__":
    main()

"""Writes DXF files holding every entity type the translators know, in R12
and R2000, and prints per file what a reader must find: the count of each type
in the ENTITIES section (model and paper space) and in every block, the
attributes per INSERT, and the values of the first entities of each type.

Usage: ezdxf_oracle.py OUTPUT_FOLDER [FOLDER_OF_MORE_DXF_FILES]
Lines: FILE path / COUNT scope type n / VALUE scope type ordinal field N|S value.
Values are given for model space (*MODEL), paper space (*PAPER) and each block.
"""
import pathlib
import sys

import ezdxf

COUNTED = {"ARC", "CIRCLE", "ELLIPSE", "3DFACE", "DIMENSION", "POLYLINE", "LWPOLYLINE", "SOLID",
           "TRACE", "SHAPE", "TEXT", "MTEXT", "INSERT", "ATTDEF", "TOLERANCE", "HATCH", "SPLINE",
           "LEADER", "MLINE", "VIEWPORT"}
# Entities of one type and scope whose values are compared.
SAMPLED = 3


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
    if doc.dxfversion > "AC1009":
        fill_imported(doc)
    else:
        paper = doc.layouts.get("Layout1")
        paper.add_viewport(center=(5, 4), size=(10, 8), view_center_point=(7, 6), view_height=9)
        paper.add_viewport(center=(20, 4), size=(6, 3), view_center_point=(1, 2), view_height=2)


def fill_imported(doc):
    msp = doc.modelspace()
    style = doc.mline_styles.new("WALLS")
    style.elements.append(0.5, 1, "BYLAYER")
    style.elements.append(-0.5, 256, "BYLAYER")
    pattern = msp.add_hatch(color=3)
    pattern.set_pattern_fill("ANSI33", scale=2, angle=15)
    pattern.paths.add_polyline_path([(0, 0, 0), (4, 0, 0.5), (4, 3, 0), (0, 3, -0.25)],
                                    is_closed=True)
    pattern.set_seed_points([(1, 1), (2, 2)])
    solid = msp.add_hatch(color=1)
    edges = solid.paths.add_edge_path()
    edges.add_line((0, 0), (10, 0))
    edges.add_arc((10, 5), 5, 270, 90)
    edges.add_ellipse((5, 10), (-5, 0), 0.5, 0, 180)
    edges.add_spline(control_points=[(0, 10), (-2, 7), (-2, 3), (0, 0)],
                     knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)
    fitted = msp.add_hatch(color=2)
    fit_edges = fitted.paths.add_edge_path()
    fit_edges.add_spline(fit_points=[(0, 0), (2, 3), (4, 0)],
                         control_points=[(0, 0), (1, 4), (3, 4), (4, 0)],
                         knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3,
                         start_tangent=(1, 1), end_tangent=(1, -1))
    fit_edges.add_line((4, 0), (0, 0))
    msp.add_spline(fit_points=[(0, 0, 0), (1, 2, 1), (3, 1, 2), (5, 3, 3)])
    msp.add_open_spline([(0, 0), (2, 4), (4, 4), (6, 0)], degree=3)
    msp.add_rational_spline([(0, 0), (2, 4), (6, 0)], [1, 0.5, 1], degree=2)
    msp.add_leader([(0, 0, 0), (2, 2, 1), (4, 2, 1)], dimstyle="Standard")
    msp.add_mline([(0, 0), (10, 0), (10, 5)], dxfattribs={"style_name": "WALLS"})
    msp.add_mline([(0, 0, 1), (3, 4, 1), (3, 8, 1)], dxfattribs={"style_name": "Standard"},
                  close=True)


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


def point(prefix, p, fields):
    for axis, value in zip("xyz", p):
        fields.append((prefix + axis, value))


def polyline_values(entity, fields):
    if entity.dxftype() == "LWPOLYLINE":
        const = entity.dxf.const_width if entity.dxf.hasattr("const_width") else 0
        for i, (x, y, s, e, b) in enumerate(entity.get_points("xyseb")):
            fields += [(f"v{i}x", x), (f"v{i}y", y), (f"v{i}b", b),
                       (f"v{i}s", const or s), (f"v{i}e", const or e)]
        return
    if not (entity.is_2d_polyline or entity.is_3d_polyline):
        return
    for i, vertex in enumerate(entity.vertices):
        point(f"v{i}", vertex.dxf.location, fields)
        fields.append((f"v{i}b", vertex.dxf.bulge))


def edge_values(prefix, edge, fields):
    fields.append((prefix + "type", edge.type.value))
    if edge.type.name == "LINE":
        point(prefix + "s", edge.start, fields)
        point(prefix + "e", edge.end, fields)
    elif edge.type.name == "ARC":
        point(prefix + "c", edge.center, fields)
        fields += [(prefix + "r", edge.radius), (prefix + "a0", edge.start_angle),
                   (prefix + "a1", edge.end_angle), (prefix + "ccw", int(edge.ccw))]
    elif edge.type.name == "ELLIPSE":
        point(prefix + "c", edge.center, fields)
        point(prefix + "m", edge.major_axis, fields)
        fields += [(prefix + "ratio", edge.ratio), (prefix + "a0", edge.start_angle),
                   (prefix + "a1", edge.end_angle), (prefix + "ccw", int(edge.ccw))]
    else:
        fields += [(prefix + "degree", edge.degree), (prefix + "knots", len(edge.knot_values))]
        fields += [(f"{prefix}k{i}", k) for i, k in enumerate(edge.knot_values)]
        fields.append((prefix + "ctrl", len(edge.control_points)))
        for i, p in enumerate(edge.control_points):
            point(f"{prefix}p{i}", p, fields)
        fields += [(f"{prefix}w{i}", w) for i, w in enumerate(edge.weights)]


def hatch_values(hatch, fields):
    fields += [("solid", hatch.dxf.solid_fill), ("paths", len(hatch.paths))]
    for n, path in enumerate(hatch.paths):
        prefix = f"p{n}"
        fields.append((prefix + "sources", len(path.source_boundary_objects)))
        if path.type.name == "POLYLINE":
            fields.append((prefix + "verts", len(path.vertices)))
            for i, (x, y, b) in enumerate(path.vertices):
                fields += [(f"{prefix}v{i}x", x), (f"{prefix}v{i}y", y), (f"{prefix}v{i}b", b)]
        else:
            fields.append((prefix + "edges", len(path.edges)))
            for i, edge in enumerate(path.edges):
                edge_values(f"{prefix}e{i}", edge, fields)
    lines = hatch.pattern.lines if hatch.pattern else []
    fields.append(("lines", len(lines)))
    for i, line in enumerate(lines):
        fields += [(f"l{i}angle", line.angle), (f"l{i}dashes", len(line.dash_length_items))]
        point(f"l{i}base", line.base_point, fields)
        point(f"l{i}offset", line.offset, fields)
        fields += [(f"l{i}d{k}", d) for k, d in enumerate(line.dash_length_items[:6])]
    fields.append(("seeds", len(hatch.seeds)))
    for i, seed in enumerate(hatch.seeds):
        point(f"s{i}", seed, fields)


def text_field(fields, name, text):
    # Texts are compared as the file's bytes; ezdxf decodes those beyond ASCII.
    if text.isascii():
        fields.append((name, text))


def name_field(fields, name, text):
    # The import gives names in upper case.
    text_field(fields, name, text.upper())


def values(entity):
    kind, dxf, fields = entity.dxftype(), entity.dxf, []
    if kind in ("ARC", "CIRCLE"):
        point("c", dxf.center, fields)
        fields.append(("r", dxf.radius))
        if kind == "ARC":
            fields += [("a0", dxf.start_angle), ("a1", dxf.end_angle)]
    elif kind == "ELLIPSE":
        point("c", dxf.center, fields)
        point("m", dxf.major_axis, fields)
        fields += [("ratio", dxf.ratio), ("p0", dxf.start_param),
                   ("p1", dxf.end_param)]
    elif kind in ("3DFACE", "SOLID", "TRACE"):
        for i in range(4):
            if dxf.hasattr(f"vtx{i}"):
                point(f"c{i}", dxf.get(f"vtx{i}"), fields)
    elif kind in ("POLYLINE", "LWPOLYLINE"):
        polyline_values(entity, fields)
    elif kind in ("TEXT", "ATTDEF"):
        point("i", dxf.insert, fields)
        fields += [("h", dxf.height), ("rot", dxf.rotation)]
        text_field(fields, "text", dxf.text)
        if kind == "ATTDEF":
            text_field(fields, "tag", dxf.tag)
            text_field(fields, "prompt", dxf.prompt)
    elif kind == "MTEXT":
        point("i", dxf.insert, fields)
        fields.append(("h", dxf.char_height))
        text_field(fields, "text", entity.text)
    elif kind == "SHAPE":
        point("i", dxf.insert, fields)
        fields.append(("size", dxf.size))
        text_field(fields, "name", dxf.name)
    elif kind == "INSERT":
        name_field(fields, "name", dxf.name)
        point("i", dxf.insert, fields)
        fields += [("sx", dxf.xscale), ("sy", dxf.yscale), ("rot", dxf.rotation)]
        for i, attrib in enumerate(entity.attribs):
            text_field(fields, f"a{i}tag", attrib.dxf.tag)
            text_field(fields, f"a{i}text", attrib.dxf.text)
    elif kind == "DIMENSION":
        point("d", dxf.defpoint, fields)
        for i in (2, 3):
            if dxf.hasattr(f"defpoint{i}"):
                point(f"d{i}", dxf.get(f"defpoint{i}"), fields)
    elif kind == "TOLERANCE":
        point("i", dxf.insert, fields)
        text_field(fields, "text", dxf.content)
    elif kind == "HATCH":
        hatch_values(entity, fields)
    elif kind == "SPLINE":
        fields += [("degree", dxf.degree), ("knots", len(entity.knots)),
                   ("ctrl", len(entity.control_points)), ("fit", len(entity.fit_points))]
        fields += [(f"k{i}", k) for i, k in enumerate(entity.knots)]
        fields += [(f"w{i}", w) for i, w in enumerate(entity.weights)]
        for name, points in (("p", entity.control_points), ("f", entity.fit_points)):
            for i, p in enumerate(points):
                point(f"{name}{i}", p, fields)
    elif kind == "LEADER":
        for i, p in enumerate(entity.vertices[:100]):
            point(f"v{i}", p, fields)
    elif kind == "MLINE":
        name_field(fields, "style", dxf.style_name)
        fields += [("scale", dxf.scale_factor), ("just", dxf.justification)]
        point("start", dxf.start_location, fields)
        for i, vertex in enumerate(entity.vertices):
            point(f"v{i}", vertex.location, fields)
        if len(entity.vertices):
            for e, params in enumerate(entity.vertices[0].line_params):
                fields += [(f"q{e}_{i}", q) for i, q in enumerate(params)]
    elif kind == "VIEWPORT":
        point("c", dxf.center, fields)
        fields += [("w", dxf.width), ("h", dxf.height), ("id", dxf.id)]
    return fields


def value_lines(scope, entities):
    seen = {}
    for entity in entities:
        kind = entity.dxftype()
        kind = "POLYLINE" if kind == "LWPOLYLINE" else kind
        if kind not in COUNTED:
            continue
        ordinal = seen[kind] = seen.get(kind, -1) + 1
        if ordinal >= SAMPLED:
            continue
        for field, value in values(entity):
            if isinstance(value, str):
                yield f"VALUE {scope} {kind} {ordinal} {field} S {value}"
            else:
                yield f"VALUE {scope} {kind} {ordinal} {field} N {float(value)!r}"


def report(path):
    try:
        doc = ezdxf.readfile(path)
    except ezdxf.DXFError:
        # A file ezdxf cannot load gives no counts to compare.
        return
    lines = [f"FILE {path}"]
    scopes = {"*ENTITIES": list(doc.modelspace()) + list(doc.layouts.active_layout())}
    for block in doc.blocks:
        if not block.is_any_layout:
            scopes[block.name.upper()] = list(block)
    for scope, entities in scopes.items():
        for kind, n in sorted(counts(entities).items()):
            lines.append(f"COUNT {scope.replace(' ', '_')} {kind} {n}")
    lines += value_lines("*MODEL", doc.modelspace())
    lines += value_lines("*PAPER", doc.layouts.active_layout())
    for block in doc.blocks:
        if not block.is_any_layout:
            lines += value_lines(block.name.upper().replace(" ", "_"), block)
    # One write a file: the report stays cheap where output is unbuffered.
    sys.stdout.write("\n".join(lines) + "\n")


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

/*
 * Flattens an entity record into a map from short field names to numbers and texts, and names the
 * entity type for comparison with an oracle. entityValues picks a branch by entity type, casts the
 * geometry to match, and lets the helpers add their fields to the one map it returns. Nested data
 * gets its names from prefixes joined with running indexes that start at 0, so list order decides
 * the keys. The records are only read, and their types must agree with the geometry, since the
 * casts are not checked.
 */
#include "database/dxf/tests/entity_values.h"
#include "kernel/support/list_walk.h"

#include <vector>

namespace dxftest {

namespace {

// Collects the data pointers of a list, not copies of the data, so the result is good only while
// the list lives. The item datatype is not looked at: T must be what the list holds.
template <class T>
std::vector<const T*> items(const list_hdr* list) {
  std::vector<const T*> result;
  for (const list_item* item : vorn::items(list))
    result.push_back(static_cast<const T*>(item->data));
  return result;
}

void point(Fields& f, const std::string& prefix, const pnt_3d& p) {
  f[prefix + "x"] = p.x;
  f[prefix + "y"] = p.y;
  f[prefix + "z"] = p.z;
}

// Adds no z key, so the overload chosen by the point type also decides how many fields there are.
void point(Fields& f, const std::string& prefix, const pnt_2d& p) {
  f[prefix + "x"] = p.x;
  f[prefix + "y"] = p.y;
}

// Null and empty text both become an empty string and cannot be told apart in the map.
void text(Fields& f, const std::string& name, const char* value) { f[name] = value ? value : ""; }

// With prefix "k", the values 0.5 and 2 become k0 and k1.
template <class T>
void numbers(Fields& f, const std::string& prefix, const list_hdr& list) {
  int i = 0;
  for (const T* number : items<T>(&list)) f[prefix + std::to_string(i++)] = *number;
}

// The index goes between prefix and axis: the third point under "p" gives p2x and p2y, and p2z as
// well if it is a pnt_3d.
template <class Point>
void points(Fields& f, const std::string& prefix, const list_hdr& list) {
  int i = 0;
  for (const Point* p : items<Point>(&list)) point(f, prefix + std::to_string(i++), *p);
}

// Always adds six fields, such as v3x, v3y, v3z, v3b, v3s and v3e for index 3. Callers pass zeros
// for what their form of vertex does not hold.
void vertex(Fields& f, int i, const pnt_3d& p, double bulge, double start, double end) {
  const std::string prefix = "v" + std::to_string(i);
  point(f, prefix, p);
  f[prefix + "b"] = bulge;
  f[prefix + "s"] = start;
  f[prefix + "e"] = end;
}

// Every form the readers give a polyline's vertices.
void polylineValues(Fields& f, const polyline_ent& polyline) {
  // Runs on across all items and forms. An array of four points followed by a single vertex gives
  // v0 to v3, then v4.
  int i = 0;
  const list_hdr* list = polyline.vertices;
  for (const list_item* item : vorn::items(list)) {
    // One item can hold a whole array of plain points, which have no bulge or widths. It has to be
    // told apart by datatype first, because anything else is cast to an entity below.
    if (item->datatype == DATATYPE_PVERTEX) {
      const auto& array = *static_cast<const pvertex_ent*>(item->data);
      for (int32_t k = 0; k < array.count; ++k) vertex(f, i++, array.points[k], 0, 0, 0);
      continue;
    }
    const auto& e = *static_cast<const entity*>(item->data);
    switch (e.entity_type) {
      case ENTITY_VERTEX: {
        const auto& v = *static_cast<const vertex_ent*>(e.geometry);
        vertex(f, i++, v.pnt, v.bulge, v.start_width, v.end_width);
        break;
      }
      case ENTITY_WIDE_VERTEX: {
        const auto& v = *static_cast<const wide_vertex_geom*>(e.geometry);
        vertex(f, i++, v.pnt, v.bulge, v.start_width, v.end_width);
        break;
      }
      // This form has a bulge but no widths, so both widths count as zero.
      case ENTITY_POLYARC: {
        const auto& v = *static_cast<const polyarc_geom*>(e.geometry);
        vertex(f, i++, v.pnt, v.bulge, 0, 0);
        break;
      }
      // Other entities add no fields and use up no index.
      default: break;
    }
  }
}

// The prefix already names path and edge, such as p0e1, and the datatype says what the untyped
// pointer refers to. An unknown datatype adds nothing, not even a type field.
void edgeValues(Fields& f, const std::string& prefix, int32_t datatype, const void* edge) {
  switch (datatype) {
    case DATATYPE_LINE_EDGE: {
      const auto& line = *static_cast<const line_2d*>(edge);
      // The numbers 1 to 4 are the edge types of group 72 in a DXF hatch: line, circular arc,
      // elliptic arc and spline.
      f[prefix + "type"] = 1.0;
      point(f, prefix + "s", line.start);
      // A second "e" after the edge prefix marks the end point, so the end of edge 1 in path 0 is
      // p0e1ex and p0e1ey.
      point(f, prefix + "e", line.end);
      break;
    }
    case DATATYPE_ARC_PATH: {
      const auto& arc = *static_cast<const arc_path*>(edge);
      f[prefix + "type"] = 2.0;
      point(f, prefix + "c", arc.centre);
      f[prefix + "r"] = arc.radius;
      f[prefix + "a0"] = arc.start_angle;
      f[prefix + "a1"] = arc.end_angle;
      // The direction flag is kept as a double, like the type number above.
      f[prefix + "ccw"] = static_cast<double>(arc.ccw);
      break;
    }
    case DATATYPE_ELLIPSE_PATH: {
      const auto& e = *static_cast<const ellipse_path*>(edge);
      f[prefix + "type"] = 3.0;
      point(f, prefix + "c", e.centre);
      point(f, prefix + "m", e.major_axis);
      f[prefix + "ratio"] = e.ratio;
      f[prefix + "a0"] = e.start_angle;
      f[prefix + "a1"] = e.end_angle;
      f[prefix + "ccw"] = static_cast<double>(e.ccw);
      break;
    }
    case DATATYPE_SPLINE_PATH: {
      const auto& s = *static_cast<const spline_path*>(edge);
      f[prefix + "type"] = 4.0;
      f[prefix + "degree"] = static_cast<double>(s.degree);
      // Counts go in beside the numbered values, so lists of different length show up in one field
      // as well.
      f[prefix + "knots"] = static_cast<double>(ll_get_list_count(&s.knots));
      f[prefix + "ctrl"] = static_cast<double>(ll_get_list_count(&s.ctrl));
      numbers<double>(f, prefix + "k", s.knots);
      points<pnt_2d>(f, prefix + "p", s.ctrl);
      numbers<double>(f, prefix + "w", s.weights);
      break;
    }
    default: break;
  }
}

// Fields of paths start with p and an index, pattern lines with l, seed points with s. Each level
// below adds its own letter and index.
void hatchValues(Fields& f, const hatch_ent& hatch) {
  f["solid"] = static_cast<double>(hatch.solid);
  f["paths"] = static_cast<double>(ll_get_list_count(&hatch.paths));
  int n = 0;
  for (const boundary_path* path : items<boundary_path>(&hatch.paths)) {
    const std::string prefix = "p" + std::to_string(n++);
    f[prefix + "sources"] = static_cast<double>(ll_get_list_count(&path->sources));
    f[prefix + "verts"] = static_cast<double>(ll_get_list_count(&path->vertices));
    int i = 0;
    for (const pnt_3d* v : items<pnt_3d>(&path->vertices)) {
      const std::string name = prefix + "v" + std::to_string(i++);
      f[name + "x"] = v->x;
      f[name + "y"] = v->y;
      // The z of a boundary vertex is its bulge, not a height. It is therefore stored under "b",
      // and point() is not used here.
      f[name + "b"] = v->z;
    }
    f[prefix + "edges"] = static_cast<double>(ll_get_list_count(&path->edges));
    // Vertices and edges are both numbered from 0 within their path; the letters v and e keep them
    // apart.
    i = 0;
    // Walks the items themselves, because edgeValues needs each item's datatype, which items<T>
    // drops.
    for (const list_item* item : vorn::items(&path->edges))
      edgeValues(f, prefix + "e" + std::to_string(i++), item->datatype, item->data);
  }
  f["lines"] = static_cast<double>(ll_get_list_count(&hatch.lines));
  int i = 0;
  for (const fill_pattern* line : items<fill_pattern>(&hatch.lines)) {
    const std::string prefix = "l" + std::to_string(i++);
    f[prefix + "angle"] = line->angle;
    f[prefix + "dashes"] = static_cast<double>(line->ndash);
    // Base and offset are stored as separate coordinates and are put into a point only to get the
    // usual x and y names.
    point(f, prefix + "base", pnt_2d{line->base_x, line->base_y});
    point(f, prefix + "offset", pnt_2d{line->offset_x, line->offset_y});
    // All six slots are taken whatever ndash says, so values beyond the count become fields too.
    for (int k = 0; k < 6; ++k) f[prefix + "d" + std::to_string(k)] = line->dash[k];
  }
  f["seeds"] = static_cast<double>(ll_get_list_count(&hatch.seeds));
  points<pnt_2d>(f, "s", hatch.seeds);
}

// Gives the position of every vertex, but the element parameters of the first one only.
void mlineValues(Fields& f, const mline_ent& mline) {
  text(f, "style", mline.style);
  f["scale"] = mline.scale;
  f["just"] = static_cast<double>(mline.justification);
  point(f, "start", mline.start);
  const auto vertices = items<mlvert>(&mline.vertices);
  for (size_t i = 0; i < vertices.size(); ++i) point(f, "v" + std::to_string(i), vertices[i]->pnt);
  // The parameters of the first vertex, element by element.
  if (vertices.empty()) return;
  const mlvert& first = *vertices[0];
  // The parameters of all elements lie in one flat array, so next is not reset between elements.
  // With counts 2 and 3, element 0 takes params[0] and params[1], and element 1 starts at
  // params[2], which becomes q1_0.
  for (int32_t e = 0, next = 0; e < first.nelems; ++e)
    for (int32_t i = 0; i < first.elem_nparams[e]; ++i)
      f["q" + std::to_string(e) + "_" + std::to_string(i)] = first.params[next++];
}

// Works for any record with corner1 to corner4. They are numbered from 0 in stored order, so
// corner1 gives c0x and corner4 gives c3x.
template <class Quadrilateral>
void corners(Fields& f, const Quadrilateral& q) {
  const pnt_3d all[] = {q.corner1, q.corner2, q.corner3, q.corner4};
  for (int i = 0; i < 4; ++i) point(f, "c" + std::to_string(i), all[i]);
}

// Holds what texts and attribute definitions share. Their strings are added by the caller, because
// the members have different names.
template <class Text>
void textValues(Fields& f, const Text& t) {
  point(f, "i", t.insertpnt);
  f["h"] = t.height;
  f["rot"] = t.rotangle;
}

}  // namespace

// Gives null for any other type, so callers must test the result before using it as a string.
// Attributes and vertices are among those without a name; entityValues reports them within their
// insert or polyline. The types named here are the same ones that entityValues has a branch for,
// and a new type belongs in both.
const char* oracleTypeName(int32_t entity_type) {
  switch (entity_type) {
    case ENTITY_ARC: return "ARC";
    case ENTITY_CIRCLE: return "CIRCLE";
    case ENTITY_ELLIPSE: return "ELLIPSE";
    case ENTITY_3DFACE: return "3DFACE";
    case ENTITY_DIMENSION: return "DIMENSION";
    case ENTITY_POLYLINE: return "POLYLINE";
    case ENTITY_SOLID: return "SOLID";
    case ENTITY_TRACE: return "TRACE";
    case ENTITY_SHAPE: return "SHAPE";
    case ENTITY_TEXT: return "TEXT";
    case ENTITY_MTEXT: return "MTEXT";
    case ENTITY_INSERT: return "INSERT";
    case ENTITY_ATTDEF: return "ATTDEF";
    case ENTITY_TOLERANCE: return "TOLERANCE";
    case ENTITY_HATCH: return "HATCH";
    case ENTITY_SPLINE: return "SPLINE";
    case ENTITY_LEADER: return "LEADER";
    case ENTITY_MLINE: return "MLINE";
    case ENTITY_VIEWPORT: return "VIEWPORT";
    default: return nullptr;
  }
}

Fields entityValues(const entity& record) {
  Fields f;
  const void* g = record.geometry;
  // A record without geometry gives an empty map, the same result as a type with no branch below.
  if (!g) return f;
  switch (record.entity_type) {
    case ENTITY_ARC: {
      const auto& arc = *static_cast<const arc_ent*>(g);
      point(f, "c", arc.centre);
      f["r"] = arc.radius;
      f["a0"] = arc.start_angle;
      f["a1"] = arc.end_angle;
      break;
    }
    case ENTITY_CIRCLE: {
      const auto& circle = *static_cast<const circle_ent*>(g);
      point(f, "c", circle.centre);
      f["r"] = circle.radius;
      break;
    }
    case ENTITY_ELLIPSE: {
      const auto& e = *static_cast<const ellipse_ent*>(g);
      point(f, "c", e.centre);
      point(f, "m", e.major_axis);
      f["ratio"] = e.ratio;
      // The parameters are passed on as stored, in radians, under p0 and p1; arcs use a0 and a1
      // for their angles.
      f["p0"] = e.start_param;
      f["p1"] = e.end_param;
      break;
    }
    case ENTITY_3DFACE: corners(f, *static_cast<const face_3d_ent*>(g)); break;
    case ENTITY_SOLID: corners(f, *static_cast<const solid_ent*>(g)); break;
    case ENTITY_TRACE: corners(f, *static_cast<const trace_ent*>(g)); break;
    case ENTITY_POLYLINE: polylineValues(f, *static_cast<const polyline_ent*>(g)); break;
    case ENTITY_TEXT: {
      const auto& t = *static_cast<const text_ent*>(g);
      textValues(f, t);
      text(f, "text", t.text);
      break;
    }
    case ENTITY_ATTDEF: {
      const auto& t = *static_cast<const attdef_ent*>(g);
      textValues(f, t);
      // The value goes under "text", the same key that a plain text uses for its string.
      text(f, "text", t.value);
      text(f, "tag", t.tag);
      text(f, "prompt", t.prompt);
      break;
    }
    case ENTITY_MTEXT: {
      const auto& t = *static_cast<const mtext_ent*>(g);
      point(f, "i", t.insertpnt);
      f["h"] = t.height;
      // The pieces are joined in list order, so "A", "B" and "C" give "ABC", and where the text
      // was split has no effect on the result.
      std::string joined;
      for (const char* piece : items<char>(&t.pieces)) joined += piece;
      f["text"] = joined;
      break;
    }
    case ENTITY_SHAPE: {
      const auto& s = *static_cast<const shape_ent*>(g);
      point(f, "i", s.insertpnt);
      f["size"] = s.size;
      text(f, "name", s.name);
      break;
    }
    case ENTITY_INSERT: {
      const auto& insert = *static_cast<const insert_ent*>(g);
      text(f, "name", insert.name);
      point(f, "i", insert.insertpnt);
      f["sx"] = insert.xscale;
      f["sy"] = insert.yscale;
      f["rot"] = insert.rotangle;
      int i = 0;
      // The attributes are entities themselves, so the tag and value are reached through their
      // geometry.
      for (const entity* a : items<entity>(insert.attribs)) {
        const auto& attrib = *static_cast<const attrib_ent*>(a->geometry);
        text(f, "a" + std::to_string(i) + "tag", attrib.tag);
        // The index moves on only here, after both fields of the attribute have used it: a0tag and
        // a0text, then a1tag and a1text.
        text(f, "a" + std::to_string(i++) + "text", attrib.value);
      }
      break;
    }
    // Takes three definition points only; the text, type and measured angles are not part of the
    // map.
    case ENTITY_DIMENSION: {
      const auto& d = *static_cast<const dim_ent*>(g);
      point(f, "d", d.defpnt);
      point(f, "d2", d.defpnt2);
      point(f, "d3", d.defpnt3);
      break;
    }
    case ENTITY_TOLERANCE: {
      const auto& t = *static_cast<const tolerance_ent*>(g);
      point(f, "i", t.insertpnt);
      text(f, "text", t.text);
      break;
    }
    case ENTITY_HATCH: hatchValues(f, *static_cast<const hatch_ent*>(g)); break;
    case ENTITY_SPLINE: {
      const auto& s = *static_cast<const spline_ent*>(g);
      // degree, knots, ctrl and fit are single numbers, while k, w, p and f with an index hold the
      // list entries. The weights have no count of their own.
      f["degree"] = static_cast<double>(s.degree);
      f["knots"] = static_cast<double>(ll_get_list_count(&s.knots));
      f["ctrl"] = static_cast<double>(ll_get_list_count(&s.ctrl));
      f["fit"] = static_cast<double>(ll_get_list_count(&s.fit));
      numbers<double>(f, "k", s.knots);
      numbers<double>(f, "w", s.weights);
      points<pnt_3d>(f, "p", s.ctrl);
      points<pnt_3d>(f, "f", s.fit);
      break;
    }
    case ENTITY_LEADER: {
      const auto& l = *static_cast<const leader_ent*>(g);
      // A null vertex array adds nothing, even when nverts is above zero, because the pointer is
      // tested before each access.
      for (int32_t i = 0; l.verts && i < l.nverts; ++i)
        point(f, "v" + std::to_string(i), l.verts[i]);
      break;
    }
    case ENTITY_MLINE: mlineValues(f, *static_cast<const mline_ent*>(g)); break;
    case ENTITY_VIEWPORT: {
      const auto& v = *static_cast<const viewport_ent*>(g);
      point(f, "c", v.center);
      f["w"] = v.width;
      f["h"] = v.height;
      f["id"] = static_cast<double>(v.id);
      break;
    }
    default: break;
  }
  return f;
}

}  // namespace dxftest

#pragma once
// kvbase: the VERTEX a compact vertex record stands for. Polylines keep their vertices
// as VERTEX entities or, from an LWPOLYLINE, as compact records (an arc's bulge, a
// width, a face's indices); writers and programs that take every vertex for a VERTEX
// see them through this. C++ and inline, so that it adds no export to the library.

#include "database/kventtypes.h"

namespace kv {

// False for a record of no compact kind; the fields the kind has no room for stay
// as they were.
inline bool asVertex(const entity& record, vertex_ent& vertex) {
  switch (record.entity_type) {
    case ENTITY_POLYARC: {
      const auto& arc = *static_cast<const polyarc_geom*>(record.geometry);
      vertex.pnt = arc.pnt;
      vertex.bulge = arc.bulge;
      vertex.tangent = arc.tangent;
      return true;
    }
    case ENTITY_WIDE_VERTEX: {
      const auto& wide = *static_cast<const wide_vertex_geom*>(record.geometry);
      vertex.pnt = wide.pnt;
      vertex.start_width = wide.start_width;
      vertex.end_width = wide.end_width;
      vertex.bulge = wide.bulge;
      vertex.tangent = wide.tangent;
      return true;
    }
    case ENTITY_PNT_VERTEX: {
      const auto& point = *static_cast<const pnt_vertex_geom*>(record.geometry);
      vertex.pnt = point.pnt;
      vertex.flags = point.flags;
      return true;
    }
    case ENTITY_POLYFACE: {
      const auto& face = *static_cast<const polyface_geom*>(record.geometry);
      vertex.flags = face.flags;
      vertex.index1 = face.index1;
      vertex.index2 = face.index2;
      vertex.index3 = face.index3;
      vertex.index4 = face.index4;
      return true;
    }
    default: return false;
  }
}

}  // namespace kv

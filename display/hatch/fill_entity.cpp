// Hatching an entity: the pattern lines' pieces become the entities of a new
// kvFILL block, and an insert of the block shows them in the fill colour.
// Everything is generated before the drawing is touched, so a hatch that
// cannot be made adds nothing.

#include "database/kvblock.h"
#include "database/kvdata.h"
#include "display/hatch/builtin_patterns.h"
#include "display/hatch/hatch_boundary.h"
#include "display/hatch/hatch_lines.h"
#include "display/kvhatch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace {

// Turns an entity's boundary and a set of pattern lines into a block of lines and points, shown by
// an insert. Both entry points test canFill and pass their lines to hatch, which cuts them to
// pieces, builds the block, enters it in the drawing and then enters the insert that refers to it
// by name. Until a list accepts an object it belongs to this code, so each failure before that
// purges it here.
constexpr int32_t kFillNameKind = 9;

using kvview::HatchBoundary;
using kvview::HatchPiece;

// A fill in the background colour could not be seen, so it counts as nothing to do.
bool canFill(const scrn_glb* context, const entity* source) {
  return context && source && context->drawing && context->fill_mode == 1 &&
         context->fill_color != context->background;
}

// The drawing's LTSCALE and ACTANGLE applied to a pattern line.
void prepare(fill_pattern& line, double scale, double angle) {
  // The angle is only shifted; the scale applies to lengths. With scale 2 a dash of 0.5 becomes
  // 1.0 and its direction stays.
  line.angle += angle;
  for (double* length : {&line.base_x, &line.base_y, &line.offset_x, &line.offset_y, &line.scale})
    *length *= scale;
  for (double& dash : line.dash) dash *= scale;
}

// An entity of the block: a LINE, or a POINT for a dot.
entity* pieceEntity(const HatchPiece& piece, double z, int32_t pen_width) {
  entity* made = kv_create_entity();
  if (!made) return nullptr;
  void* geometry = nullptr;
  int32_t type = ENTITY_LINE;
  if (piece.dot) {
    type = ENTITY_POINT;
    if (pnt_ent* point = kv_create_pnt_ent()) {
      kv_set_pnt_ent(piece.start.x, piece.start.y, z, 0.0, 0, point);
      geometry = point;
    }
  } else if (line_ent* line = kv_create_line_ent()) {
    kv_set_line_ent(piece.start.x, piece.start.y, z, piece.end.x, piece.end.y, z, line);
    geometry = line;
  }
  // Without geometry the entity is of no use and no list holds it yet, so it is freed here.
  if (!geometry) {
    kv_purge_entity(made);
    return nullptr;
  }
  kv_set_entity_geometry(made, type, geometry);
  made->color = piece.color;
  made->penwidth = pen_width;
  return made;
}

std::optional<std::vector<HatchPiece>> generate(const HatchBoundary& boundary,
                                                std::span<const fill_pattern> lines) {
  std::vector<HatchPiece> pieces;
  // One line that fails discards the pieces of all, so a pattern is never half drawn. An empty
  // result still counts as success.
  for (const fill_pattern& line : lines)
    if (!kvview::appendHatchLines(boundary.points, line, pieces)) return std::nullopt;
  return pieces;
}

list_hdr* blockEntities(const std::vector<HatchPiece>& pieces, double z, int32_t pen_width) {
  list_hdr* list = ll_create_list();
  if (!list) return nullptr;
  // A piece whose entity cannot be made is left out and the rest go on. An entity the list refuses
  // has no other owner and is purged at once.
  for (const HatchPiece& piece : pieces)
    if (entity* made = pieceEntity(piece, z, pen_width))
      if (!ll_add_list_item(list, LL_TAIL, made, made->entity_type)) kv_purge_entity(made);
  return list;
}

entity* insertOf(const scrn_glb& context, const entity& source, const block_ent& block,
                 int32_t pen_width) {
  insert_ent* insert = kv_create_insert_ent();
  entity* made = insert ? kv_create_entity() : nullptr;
  // Reached when either record is missing; an insert made before the entity failed is released.
  if (!made) {
    kv_purge_insert_ent(insert);
    return nullptr;
  }
  std::copy(std::begin(block.name), std::end(block.name), insert->name);
  // Drawing an insert takes off the block's base and adds the insert point. With both equal the
  // pieces stay where they were generated: with base 2, an x of 5 becomes 5 - 2 + 2 = 5.
  insert->insertpnt = block.basepnt;
  made->color = context.fill_color;
  kv_set_entity_layer(made, source.layer);
  kv_set_entity_coordsys(made, &source.coordsys);
  made->penwidth = pen_width;
  kv_set_entity_geometry(made, ENTITY_INSERT, insert);
  return made;
}

entity* hatch(scrn_glb* context, entity* source, std::span<fill_pattern> lines) {
  const auto boundary = kvview::hatchBoundary(*context, *source);
  if (!boundary || lines.empty()) return nullptr;
  data_area* drawing = context->drawing;
  // The absolute value keeps a negative line type scale from reversing the pattern's lengths.
  const double scale = std::fabs(kv_get_sys_ltscale(drawing));
  const double angle = kv_get_sys_actangle(drawing);
  for (fill_pattern& line : lines) prepare(line, scale, angle);
  const auto generated = generate(*boundary, lines);
  if (!generated) return nullptr;

  const int32_t pen_width = kv_get_sys_penwidth(drawing);
  block_ent* block = kv_create_block_ent();
  // The pieces are flat; they all lie at the z of the boundary's base point.
  list_hdr* entities = block ? blockEntities(*generated, boundary->base.z, pen_width) : nullptr;
  if (!entities) {
    kv_purge_block(block);
    return nullptr;
  }
  block->entities = entities;
  block->basepnt = boundary->base;
  // Every hatch takes two numbers of the kvFILL counter.
  char discarded[32];
  kv_get_next_name(drawing, kFillNameKind, discarded);
  kv_get_next_name(drawing, kFillNameKind, block->name);
  // The block is entered before its insert, so the name the insert carries can already be found.
  if (kv_update_block_list(drawing, 0, block) < 1) {
    kv_purge_block(block);
    return nullptr;
  }

  entity* insert = insertOf(*context, *source, *block, pen_width);
  if (insert && kv_update_entity_list(drawing, 0, insert) < 1) {
    kv_purge_entity(insert);
    return nullptr;
  }
  // Null when the insert could not be made.
  return insert;
}

}  // namespace

extern "C" {

entity* kv_fill_entity(scrn_glb* context, entity* source) {
  if (!canFill(context, source)) return nullptr;
  // A style without a pattern gives no lines, which hatch answers with null.
  std::vector<fill_pattern> lines = kvview::builtinPattern(context->fill_style);
  return hatch(context, source, lines);
}

// The count is tested before the cast, since a negative value would become a huge size.
entity* kv_filluser_entity(scrn_glb* context, fill_pattern* lines, int32_t count, entity* source) {
  if (!canFill(context, source) || !lines || count <= 0) return nullptr;
  return hatch(context, source, std::span(lines, static_cast<std::size_t>(count)));
}

}  // extern "C"

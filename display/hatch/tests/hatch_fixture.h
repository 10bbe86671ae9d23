/*
 * Runs the hatching calls on real entities and follows the result back to its parts. A test makes
 * a source, passes it to fill with a style, and receives an insert whose name leads to the block
 * holding the lines and dots. All helpers share one drawing and one context, so both must exist
 * before any source is made. The helpers that make sources record them in one list, which is
 * purged before the context and the drawing.
 */
#pragma once
// A drawing and a screen context in fill mode with fill colour 1 on
// background 7, the entities to hatch, and the hatch read back.

#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kvscreen.h"
#include "display/kvhatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Radians per degree to the ten decimals the engine turns hatch angles with.
inline constexpr double kRadians = 0.01745329252;

class HatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drawing_ = kv_create_data_area();
    context_ = kv_create_scrn_glb();
    // A fatal failure here keeps the test body from running with null pointers.
    ASSERT_TRUE(drawing_ && context_);
    context_->drawing = drawing_;
    context_->fill_mode = 1;
    context_->fill_color = 1;
    context_->background = 7;
  }

  void TearDown() override {
    // Only sources passed through keep are purged here; the inserts returned by fill are not in
    // the list.
    for (entity* source : sources_) kv_purge_entity(source);
    kv_purge_scrn_glb(context_);
    kv_purge_data_area(drawing_);
  }

  // A closed polyline through the points, bulges[i] on the side from point i.
  entity* polyline(const std::vector<pnt_3d>& points, const std::vector<double>& bulges = {}) {
    entity* made = kv_construct_polyline(drawing_, POLYLINE_CLOSED, points.data(),
                                         static_cast<int32_t>(points.size()));
    EXPECT_NE(made, nullptr);
    const list_hdr* vertices = static_cast<polyline_ent*>(made->geometry)->vertices;
    // Bulges are matched to vertices by position. A list shorter than the points leaves the
    // remaining vertices as constructed.
    std::size_t i = 0;
    for (const list_item* item = vertices->head; item && i < bulges.size(); item = item->next)
      static_cast<vertex_ent*>(static_cast<entity*>(item->data)->geometry)->bulge = bulges[i++];
    return keep(made);
  }

  entity* circle(double x, double y, double radius) {
    const pnt_3d centre{x, y, 0};
    return keep(kv_construct_circle(drawing_, &centre, radius));
  }

  entity* keep(entity* source) {
    sources_.push_back(source);
    return source;
  }

  entity* fill(entity* source, int32_t style) {
    // The style stays set in the context after the call.
    context_->fill_style = style;
    return kv_fill_entity(context_, source);
  }

  static block_ent* blockOf(data_area* drawing, const entity* insert) {
    return kv_find_block(drawing, static_cast<const insert_ent*>(insert->geometry)->name);
  }

  // The entities of the insert's block.
  std::vector<const entity*> hatchEntities(const entity* insert) const {
    std::vector<const entity*> found;
    const block_ent* block = blockOf(drawing_, insert);
    EXPECT_NE(block, nullptr);
    if (!block) return found;
    for (const list_item* item = block->entities->head; item; item = item->next)
      found.push_back(static_cast<const entity*>(item->data));
    return found;
  }

  std::vector<line_ent> hatchLines(const entity* insert) const {
    std::vector<line_ent> lines;
    for (const entity* e : hatchEntities(insert))
      if (e->entity_type == ENTITY_LINE)
        lines.push_back(*static_cast<const line_ent*>(e->geometry));
    return lines;
  }

  int32_t entityCount() const { return ll_get_list_count(drawing_->entities); }
  int32_t blockCount() const { return ll_get_list_count(drawing_->blocks); }

  data_area* drawing_ = nullptr;
  scrn_glb* context_ = nullptr;
  std::vector<entity*> sources_;
};

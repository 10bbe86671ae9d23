#pragma once
// The draw tool object: built on the stack for one kv_draw_tool call, bound to
// the screen context, stepped once and reset. The construction state it works
// on lies in the context's tool work area.

#include "display/kvconstruct.h"

#include "database/kvscreen.h"

#include <cstdint>

class kv_tool_object {
 public:
  kv_tool_object() = default;
  virtual ~kv_tool_object() = default;
  kv_tool_object(const kv_tool_object&) = delete;
  kv_tool_object& operator=(const kv_tool_object&) = delete;

  // Points the six state pointers into the context's tool work area.
  void bind(scrn_glb* context);
  void reset();

  int32_t kv_draw_tool_step(int32_t tool, int32_t kind, int32_t x, int32_t y);

 private:
  // One step of the family, with the frame's tool-code slot.
  int32_t arc_step(int32_t& slot, int32_t tool, int32_t kind, int32_t x, int32_t y);
  int32_t line_step(int32_t& slot, int32_t tool, int32_t kind, int32_t x, int32_t y);
  int32_t circle_step(int32_t& slot, int32_t tool, int32_t kind, int32_t x, int32_t y);
  int32_t pline_step(int32_t& slot, int32_t kind, int32_t x, int32_t y);
  int32_t text_step(int32_t& slot, int32_t tool, int32_t kind, int32_t x, int32_t y);
  int32_t point_step(int32_t& slot, int32_t kind, int32_t x, int32_t y);

  // The viewport slot kept in the state record of the tool's family.
  int32_t* vport_word(int32_t tool) const;
  int32_t get_vport_slot(int32_t tool) const { return *vport_word(tool); }
  void set_vport_slot(int32_t tool, int32_t slot) { *vport_word(tool) = slot; }
  void reset_vport_slot(int32_t tool) { set_vport_slot(tool, -1); }

  void clip_to_vport(int32_t slot);
  void clip_to_window();
  // 1 when the event is used up by the snap.
  int32_t snap_step(int32_t kind, int32_t x, int32_t y);
  // The first event of a text tool in a viewport sizes its box from the
  // pending text.
  void prepare_text_box(int32_t slot);

  // Typed constructions, with the drawing's pending properties.
  entity* const_line(const pnt_3d& first, const pnt_3d& second);
  entity* const_circle_cr(device_circle_state& state);
  entity* const_typed_point(int32_t flags);
  entity* const_typed_text(device_text_state& state);

  // A built entity joins the drawing and completes the slot: 1, or 0 for none.
  int32_t add_built(int32_t& slot, entity* built);

  int32_t vport_slot_ = -1;
  scrn_glb* context_ = nullptr;
  device_arc_state* arc_ = nullptr;
  device_circle_state* circle_ = nullptr;
  device_line_state* line_ = nullptr;
  device_pnt_state* point_ = nullptr;
  device_pline_state* pline_ = nullptr;
  device_text_state* text_ = nullptr;
};

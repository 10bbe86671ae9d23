#pragma once
// The object snap of one kv_osnap_entity call: the request's mode applied to
// its entity with the segment the last single pick hit.

#include "database/kvscreen.h"

#include <cstdint>
#include <optional>

class kv_osnap_object {
 public:
  explicit kv_osnap_object(scrn_glb* context)
      : context_(context), request_(&context->osnap_request) {}
  virtual ~kv_osnap_object() = default;
  kv_osnap_object(const kv_osnap_object&) = delete;
  kv_osnap_object& operator=(const kv_osnap_object&) = delete;

  // 1 found, 2 an angle point outside the sweep (written), 0 nothing.
  int32_t snap(pnt_3d& out) const;

 private:
  struct Found {
    pnt_3d point;
    int32_t result = 1;
  };
  std::optional<Found> by_mode(const entity& target) const;
  std::optional<pnt_3d> feature(const entity& target, int32_t sub_mode) const;
  std::optional<pnt_3d> line_feature(const entity& target, int32_t sub_mode) const;
  std::optional<pnt_3d> segment_feature(int32_t sub_mode) const;
  std::optional<pnt_3d> circle_feature(const entity& target, int32_t sub_mode) const;
  std::optional<pnt_3d> arc_feature(const entity& target, int32_t sub_mode) const;
  std::optional<pnt_3d> ellipse_feature(const entity& target, int32_t sub_mode) const;
  std::optional<Found> angle_point(const entity& target) const;
  std::optional<pnt_3d> perpendicular() const;
  std::optional<pnt_3d> tangent(const entity& target) const;
  std::optional<pnt_3d> intersection() const;

  // The picked segment: device ends A and B, world ends C and D.
  pnt_2d a() const;
  pnt_2d b() const;
  pnt_3d c() const { return context_->pick_hit_points[0]; }
  pnt_3d d() const { return context_->pick_hit_points[1]; }
  pnt_2d cursor() const { return {double(request_->device_x), double(request_->device_y)}; }
  // D when the cursor is clearly nearer to B than to A, else C.
  pnt_3d reference() const;

  scrn_glb* context_;
  osnap_request* request_;
};

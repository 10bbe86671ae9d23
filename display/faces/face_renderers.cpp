// 3D faces: four edges in their stored order, collected for shading while
// the draw loop's walk is suppressed, or drawn as one polygon.

#include "display/kvface.h"
#include "display/kvrender.h"

#include "display/curves/extrusion_frame.h"
#include "display/render/renderer_frame.h"
#include "display/render/segments.h"
#include "display/render/viewport_walk.h"

#include "database/kvdata.h"
#include "database/kventcopy.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <array>
#include <utility>

namespace {

using namespace kvview;

constexpr FrameRules kFace{2, 3, true, true, false, false};
constexpr FrameRules kFilledFace{3, 2, true, true, false, false};

// The pointers lead into the face itself, so writing through them changes its corners. Their order
// is the order of the edges.
std::array<pnt_3d*, 4> cornersOf(face_3d_ent& face) {
  return {&face.corner1, &face.corner2, &face.corner3, &face.corner4};
}

// A copy in the current colour with world corners, reversed inside a
// mirrored insert so that its front stays in front.
void collectForShading(scrn_glb* context, const entity& record) {
  if (!context->face_list) return;
  // The corners are changed below, and the stored face has to keep its own for the next drawing
  // and for other inserts of its block.
  entity* copy = kv_copy_ent(&record);
  auto* face = copy ? static_cast<face_3d_ent*>(copy->geometry) : nullptr;
  if (!face) {
    kv_purge_entity(copy);
    return;
  }
  copy->color = context->color;
  if (context->blk_active == 1)
    for (pnt_3d* corner : cornersOf(*face)) kv_transformpnt3d(context->blk_matrix, corner, corner);
  // A mirror turns a counterclockwise face clockwise; reading it as 4, 3, 2, 1 turns it back. A
  // triangle stored as a, b, c, c becomes c, c, b, a.
  if (context->mirrored_insert == 1) {
    std::swap(face->corner1, face->corner4);
    std::swap(face->corner2, face->corner3);
  }
  // Once added, the copy belongs to the face list; if adding fails it still belongs here and is
  // purged.
  if (!ll_add_list_item(context->face_list, LL_TAIL, copy, ENTITY_3DFACE)) kv_purge_entity(copy);
}

// Takes the sign of a * (b x c) over the first three corners, so exchanging two of them turns the
// answer round: (1, 0, 0), (0, 1, 0), (0, 0, 1) gives 1 and counts as front. The fourth corner is
// not read, and a product of zero, as with a repeated corner, is not front.
bool frontFacing(const std::array<pnt_3d, 4>& view) {
  const pnt_3d& a = view[0];
  const pnt_3d& b = view[1];
  const pnt_3d& c = view[2];
  const double triple =
      a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
  return triple > KV_TOLERANCE;
}

}  // namespace

extern "C" {

int32_t kv_draw_3dface_entity(scrn_glb* context, entity* record) {
  if (!context || !record) return kFace.missing_argument;
  // A paper space entity while the model tab is active is passed over with 0, the same result as a
  // face that was drawn; so is a hidden one.
  if (kv_get_sys_tilemode(context->drawing) == 1 && record->space == 1) return 0;
  if (record->visible != 0) return 0;
  if (!drawnNow(context, record, kFace)) return 1;
  auto* face = static_cast<face_3d_ent*>(kv_get_entity_data(record));
  if (!face) return kFace.missing_record;
  // The frame is a named object so that it lasts until the function returns, over both the
  // collecting and the edges.
  const RendererFrame frame(context, record, kFace);
  if (context->walk_suppressed == 1) collectForShading(context, *record);

  const std::array<pnt_3d*, 4> corner = cornersOf(*face);
  bool drawn = false;
  context->recording = 1;
  context->first_vport = 1;
  walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
    drawn = true;
    // The modulo leads the fourth edge back to the first corner. A triangle with a repeated corner
    // has one edge of zero length here.
    for (int32_t i = 0; i < 4; ++i)
      drawSegment(context, viewport, {*corner[i], *corner[(i + 1) % 4]}, 1);
  });
  // Without a viewport to draw in, the walk never reaches the lambda and the result is 1.
  return drawn ? 0 : 1;
}

int32_t kv_draw_filled_3dface(scrn_glb* context, entity* record, int32_t mode) {
  return renderInFrame<face_3d_ent>(context, record, kFilledFace, [&](face_3d_ent& face) {
    const ExtrusionFrame system(record->coordsys);
    std::array<pnt_3d, 4> world{};
    // World corners do not depend on the viewport, so they are worked out once, before the walk.
    for (int32_t i = 0; i < 4; ++i) world[i] = system.toWorld(*cornersOf(face)[i]);
    context->recording = 1;
    context->first_vport = 1;
    walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
      std::array<pnt_3d, 4> view{};
      std::array<pnt_2d, 5> flat{}, device{};
      for (int32_t i = 0; i < 4; ++i) {
        view[i] = viewPoint(context, viewport, world[i]);
        flat[i] = {view[i].x, view[i].y};
        device[i] = viewportPoint(viewport, view[i].x, view[i].y);
      }
      // While measuring, the corners still pass through viewPoint, but nothing is drawn or
      // recorded.
      if (context->measuring == 1) return;
      // Only mode 1 leaves out faces seen from behind; other modes draw both sides.
      if (mode == 1 && !frontFacing(view)) return;
      flat[4] = flat[0];
      device[4] = device[0];
      const int32_t fill = context->fill_mode != 0 ? 1 : 0;
      // A filled polygon closes by itself with 4 points, while an outline needs the first one
      // again as a fifth.
      const int32_t count = fill ? 4 : 5;
      kv_draw_poly(context, device.data(), count, fill);
      // During a replay nothing is added to the list again. What is recorded is the view
      // coordinates, not the device ones just drawn.
      if (context->replaying != 1)
        kv_AddDrawList(context, flat.data(), count, context->color, fill);
    });
  });
}

}  // extern "C"

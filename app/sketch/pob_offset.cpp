// Offset POB on a site plan: the traverse drawn so far stays on the page, greyed, as a
// reference, and the outline proper starts again at the traverse's end.

#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_page.h"
#include "app/model/program_state.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kvdata.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr std::int32_t kTraverseColor = 9007;
constexpr COLORREF kSilver = 0xC0C0C0;

}  // namespace

// Nothing changes unless an area is being drawn and the user answers Yes.
void TPolylineCommand::OffsetPOB(TDrawableArea* area) {
  Traced("CmdLines.TPolylineCommand.OffsetPOB", [&] {
    if (!DrawingArea || !area) return;
    if (MessageBoxA(nullptr, "Offset POB to this location?", "Offset POB", MB_YESNO) != IDYES)
      return;
    entity* traverse = area->Outline;
    if (list_hdr* vertices = PolylineVertices(traverse)) {
      // The list's current node is kept and put back, so the colouring walk leaves it as it was
      // found.
      list_item* kept = vertices->current;
      for (list_item* node : ListItems(vertices)) {
        entity* vertex = ItemEntity(node);
        SetEntityColor(vertex, kTraverseColor);
        if (TStListNode* label = VertexLabelNode(vertex))
          static_cast<TWindowsText*>(label->Data)->SetColor(kSilver);
      }
      vertices->current = kept;
    }
    // The traverse is handed to AuxEntity before Outline is cleared, so the area still holds it.
    // CreateOutline then works on the new, empty entity.
    area->AuxEntity = traverse;
    area->Outline = nullptr;
    DrawEntity(traverse);
    area->Outline = kv_create_default_entity(CurrentDataArea());
    area->CreateOutline();
    repaintAfterEdit();

    TSketchPanel* panel = Panel();
    RubberPolyline.Clear();
    // The rubber line's anchor is the traverse's end. It replaces the pointer's position, so the
    // new outline starts exactly there; the closing MouseMove brings the feedback back to the
    // pointer.
    const pnt_2d end = RubberPolyline.DrawingLine.Anchor;
    SketchCursor at = panel ? panel->Input.CurrentCursor : SketchCursor{};
    at.World = end;
    RubberPolyline.DrawingLine.Origin = end;
    firstPoint(at, true, false);
    if (panel) MouseMove(panel->Input.CurrentCursor);
  });
}

}  // namespace vorn

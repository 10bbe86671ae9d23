// Copying areas into the frame's buffer and pasting them into any sketch window.

#include "app/sketch/command_buffer.h"

#include <memory>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/call_template.h"
#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/entity_transforms.h"
#include "app/model/label_transforms.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_records.h"
#include "app/sketch/area_buffer.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "platform/win/cp1252.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// The buffer is the frame's, shared by every sketch window.
std::vector<std::unique_ptr<BufferedArea>>& bufferedAreas() {
  // A reference to the frame's own list, so adding or clearing here changes it for all windows.
  return Frame::Windows().Buffer().Areas;
}

// Covers the name and size labels only, passing over a missing node or one without data. The
// labels of the sides hang on the vertices and are moved by OffsetPolylineLabels.
template <typename Action>
void forOwnLabels(TArea& area, Action&& action) {
  for (TStListNode* node : {area.NameLabel, area.SizeLabel.get()})
    if (node && node->Data) action(*static_cast<TWindowsText*>(node->Data));
}

// Needs an outline with at least one vertex; StartMode refuses a buffer whose first area has none.
pnt_2d firstVertex(const TArea& area) {
  return VertexPoint(ItemEntity(FirstItem(PolylineVertices(area.Outline))));
}

}  // namespace

TCommandBuffer::TCommandBuffer(TCommandSet* owner)
    : TDCCommandProcessor(owner), Rubber(owner ? owner->Panel() : nullptr) {}

// StartMode keeps plain pointers to these areas in pasted_, and they hold only as long as the
// buffer is not cleared.
void TCommandBuffer::ClearBuffer() { bufferedAreas().clear(); }

void TCommandBuffer::AddToBuffer(const TArea& area, std::int32_t unit) {
  bufferedAreas().push_back(std::make_unique<BufferedArea>(area, unit));
}

bool TCommandBuffer::HasBuffer() { return !bufferedAreas().empty(); }

// Makes ready the list of areas to paste and hangs their outlines on the cursor by the first
// vertex of the first area. Nothing is added to the page until Pick.
void TCommandBuffer::StartMode(std::int32_t mode) {
  Traced("CmdBuf.TCommandBuffer.StartMode", [&] {
    const auto& buffer = bufferedAreas();
    if ((mode != kPaste && mode != kPasteAsNca) || buffer.empty()) return;
    if (ItemCount(PolylineVertices(buffer.front()->Outline)) == 0) return;  // nothing to lead by
    SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
    SetStatusLine("Clone the selected area.");
    Step = mode;
    Rotated = false;
    // The buffer is every window's: a sketch of another unit gets copies of its own.
    const TSketchFile* sketch = CurrentPage() ? CurrentPage()->Owner : nullptr;
    // pasted_ keeps the buffer's order but owns nothing: it points at buffered areas of the
    // sketch's own unit and at converted copies held in converted_. Growth of converted_ moves its
    // owning pointers and not the areas, so the addresses taken below stay good.
    pasted_.clear();
    converted_.clear();
    for (const auto& area : buffer) {
      if (!sketch || area->Unit() == sketch->Measurement) {
        pasted_.push_back(area.get());
        continue;
      }
      converted_.push_back(std::make_unique<BufferedArea>(*area, TermsOf(*sketch)));
      pasted_.push_back(converted_.back().get());
    }
    shown_.assign(pasted_.begin(), pasted_.end());
    GetSketchDC();
    Rubber.Activate(SketchDC());
    Rubber.TurnAngle = 0;
    Rubber.BaseAngle = 0;
    Rubber.SetArea(nullptr);
    // The rubber is given the address of the list, which is why shown_ is a member and not a
    // local.
    Rubber.SetAreaList(&shown_);
    const pnt_2d lead = firstVertex(*pasted_.front());
    Rubber.SetAnchor(lead);
    Rubber.Current = lead;
  });
}

void TCommandBuffer::MouseMove(const SketchCursor& cursor) {
  if (Rubber.Active() && (Step == kPaste || Step == kPasteAsNca)) Rubber.Size(cursor.World);
}

// Lends the rubber another centre and a reference point for one rotation and puts both back
// afterwards, so the outlines stay at the cursor. The angle is a total: with a base of 0 and 90
// already turned, a step of 45 asks for 135.
void TCommandBuffer::turn(double step, const pnt_2d& pivot) {
  const pnt_2d current = Rubber.Current;
  const pnt_2d centre = Rubber.Centre;
  Rubber.Centre = pivot;
  Rubber.Current = Rubber.Anchor;
  // A pivot on the anchor would leave no direction to turn from, so a point one unit to the right
  // stands in.
  if (PointDistance(pivot, Rubber.Current) == 0) Rubber.Current = {pivot.x + 1, pivot.y};
  Rubber.RotateTo(Rubber.BaseAngle + Rubber.TurnAngle + step);
  Rubber.Current = current;
  Rubber.Centre = centre;
  // Tells SaveClones to use the rubber's rotation; without it the copies are not turned at all.
  Rotated = true;
}

std::int16_t TCommandBuffer::ProcessMessage(const SketchMessage& message,
                                            const SketchCursor& cursor) {
  if (const std::int16_t handled = TDCCommandProcessor::ProcessMessage(message, cursor))
    return handled;
  if (!Rubber.Active()) return 0;
  if (message.message == WM_KEYDOWN && message.wParam == 'R') {
    // R turns by 45 degrees, with Shift by 5 and with Shift and Ctrl by 1. Ctrl alone still gives
    // 45.
    turn(KeyDown(VK_SHIFT) ? (KeyDown(VK_CONTROL) ? 1 : 5) : 45, Rubber.Centre);
    ShowRunRiseAngle(Rubber.Current.x - Rubber.Anchor.x, Rubber.Current.y - Rubber.Anchor.y,
                     Rubber.TurnAngle);
    return -1;
  }
  if (message.message == WM_MBUTTONDOWN) {
    // The turn goes about the point the outlines hang by; the copies follow it.
    const pnt_2d& lead = Rubber.Lines.empty() ? Rubber.Anchor : Rubber.Lines.front()->Anchor;
    turn(KeyDown(VK_SHIFT) ? 5 : 45, lead);
    return -1;
  }
  return 0;
}

void TCommandBuffer::Pick(const SketchCursor& cursor) {
  Traced("CmdBuf.TCommandBuffer.Pick", [&] {
    TDCCommandProcessor::Pick(cursor);
    // This leaves Rubber.Lines in place, because SaveClones reads the final position from the
    // first of them. They are disposed of in ending, which runs after success and failure alike.
    Rubber.Deactivate();
    auto ending = [&] {
      DisposeRubberPolyData(Rubber.Lines);
      Terminate();
      if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
      InvalidateOwner();
    };
    try {
      if (Step == kPaste || Step == kPasteAsNca) SaveClones();
    } catch (...) {
      ending();
      throw;
    }
    ending();
  });
}

// Each copy is made where its source stands, then turned about the centre of the whole group and
// shifted to where the rubber was. The sources are left in the buffer for further pastes.
void TCommandBuffer::SaveClones() {
  Traced("CmdBuf.TCommandBuffer.SaveClones ", [&] {
    TSketchPage* page = CurrentPage();
    const std::vector<BufferedArea*>& buffer = pasted_;
    if (!page || buffer.empty() || Rubber.Lines.empty()) return;
    const list_hdr* lead = PolylineVertices(buffer.front()->Outline);
    const list_item* first = FirstItem(lead);
    const double side = ItemCount(lead) > 1 ? GetLineAngle(VertexPoint(ItemEntity(first)),
                                                           VertexPoint(ItemEntity(first->next)))
                                            : 0;
    // The rubber's rotation is the direction of the lead area's first side, so the side's own
    // direction is taken off. A side at 30 degrees shown at 75 gives a turn of 45.
    const double angle = Rotated ? Rubber.Rotation - side : 0;
    // One box around all the outlines gives one centre, so the areas turn as a group. Areas
    // spanning 0 to 10 and 20 to 30 in x both turn about x = 15.
    Extents box = EmptyExtents;
    for (const auto& area : buffer)
      if (area->Outline) ExtendBoundaryByEntity(box, area->Outline);
    const pnt_2d centre{(box[0] + box[3]) / 2, (box[1] + box[4]) / 2};
    // Set from the first copy and used for all, which keeps the areas' spacing. It is the copy's
    // place less the target: a vertex at x = 12 with the rubber at 112 gives -100.
    pnt_2d shift{};
    // The copies are one step of the page's history.
    const HistoryStep step(page->DataArea);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      BufferedArea& source = *buffer[i];
      auto copy =
          std::make_unique<TDrawableArea>(TArea::WithoutOutline{}, NewAreaSettings(source.State));
      source.WithSideLabels([&] { copy->Assign(source); });
      // The list has to be long enough to hold the category before it is indexed; otherwise the
      // copy keeps the type it was given by Assign.
      if (Step == kPasteAsNca && State().DDAList &&
          std::ssize(State().DDAList->Categories) > kNonCalculatedCategory)
        copy->AreaType = State().DDAList->Categories[kNonCalculatedCategory]->Name();
      RotateEntity(copy->Outline, centre, angle);
      RotatePolylineLabels(copy->Outline, centre, angle);
      // Taken from the turned lead vertex, so every vertex lands where the rubber showed
      // it, whichever point the rubber was turned about.
      if (i == 0)
        shift = {firstVertex(*copy).x - Rubber.Lines.front()->Anchor.x,
                 firstVertex(*copy).y - Rubber.Lines.front()->Anchor.y};
      OffsetEntity(copy->Outline, shift);
      AddCloneDimensions(copy->Outline);
      forOwnLabels(*copy, [&](TWindowsText& text) { text.Align(shift); });
      for (TStListNode* label : {copy->NameLabel, copy->SizeLabel.get()})
        if (label) page->TextList.AppendNode(label);
      OffsetPolylineLabels(copy->Outline, shift);
      if (copy->AuxEntity) OffsetEntity(copy->AuxEntity, shift);
      if (copy->FillEntity) OffsetEntity(copy->FillEntity, shift);
      // The copies were added where their sources stand and moved since.
      for (const entity* record : {copy->Outline.get(), copy->AuxEntity, copy->FillEntity})
        RenewAdditionRecord(page->DataArea, record);
      // Last, because the move leaves copy empty.
      page->AreaList.AppendArea(std::move(copy));
    }
    Rotated = false;
  });
}

// The labels of the sides came with the copied vertices. Each is tied to its vertex in the new
// outline and its node is put on the page's text list; vertices without a label are passed over.
void TCommandBuffer::AddCloneDimensions(entity* outline) {
  TSketchPage* page = CurrentPage();
  if (!page) return;
  for (list_item* item : ListItems(PolylineVertices(outline)))
    if (TStListNode* label = VertexLabelNode(ItemEntity(item))) {
      static_cast<TWindowsDimension*>(label->Data)->SetOwner(item);
      page->TextList.AppendNode(label);
    }
}

void TCommandBuffer::Offset(const pnt_2d& vector) {
  // Gathered from the two owning lists and not from pasted_, which points into both and would move
  // some areas twice. Buffered areas of another unit are moved as well as their converted copies.
  std::vector<BufferedArea*> moved;
  for (const auto& area : bufferedAreas()) moved.push_back(area.get());
  for (const auto& area : converted_) moved.push_back(area.get());
  for (BufferedArea* area : moved) {
    for (entity* record : {area->Outline.get(), area->AuxEntity, area->FillEntity})
      if (record) OffsetEntity(record, vector);
    // The labels keep their place at their outline.
    forOwnLabels(*area, [&](TWindowsText& text) { text.Align(vector); });
    area->WithSideLabels([&] { OffsetPolylineLabels(area->Outline, vector); });
  }
  if (Rubber.Active()) {
    Rubber.Offset(vector);
    // The outlines on the cursor are moved one by one, besides the rubber itself, so that they
    // keep their place relative to its anchor.
    for (const auto& line : Rubber.Lines) line->Offset(vector);
  }
  TDCCommandProcessor::Offset(vector);
}

bool TCommandBuffer::Terminate() {
  if (Rubber.Active()) Rubber.Deactivate();
  // Step is set once StartMode has saved a prompt, so at zero there is none to put back. It is
  // tested before the base class ends the command.
  if (Step != 0) SetStatusLine(SavedPrompt);
  return TDCCommandProcessor::Terminate();
}

void TCommandBuffer::Invalidate() {
  if (Rubber.Active()) Rubber.Draw();
}

}  // namespace vorn

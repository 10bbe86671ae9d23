// The selection's texts and side labels: links of the areas to a label, and the kind of
// the selected sides' labels, made where missing, or their removal.

#include "app/model/drawable_text.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/list_walk.h"
#include "app/model/call_template.h"
#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "platform/ui/window_api.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Takes side labels off, makes them or changes their kind for what the selection holds, and gives
// the selected texts a new font and colour. EditDimensions walks the items, sends a side to
// editSideLabel and handles a selected label itself; both ways the links to a label are cleared
// before the text list deletes its node. A side's label hangs on the vertex where the side ends,
// as a list node that may hold a plain text instead. Because drawing inverts, a label on the
// screen is drawn once before it changes and once after.
TWindowsDimension* dimensionOf(const TStListNode* node) {
  return node ? dynamic_cast<TWindowsDimension*>(static_cast<TDrawableWindowsText*>(node->Data))
              : nullptr;
}

// Labels are drawn inverting: a drawing takes one off the screen or puts it back.
void drawLabel(TSketchPanel* panel, TDrawableWindowsText& label) {
  HWND window = panel ? panel->hwnd() : nullptr;
  HDC dc = window ? GetDC(window) : nullptr;
  if (!dc) return;
  BeginDrawPass(CurrentDrawing(), dc);
  label.DrawOnScreen();
  EndDrawPass(CurrentDrawing());
  ReleaseDC(window, dc);
}

// The first drawing has to use the old kind, since that is what the screen shows; the second then
// puts up the new one. A label already of this kind is left alone, without any drawing.
void changeKind(TSketchPanel* panel, TWindowsDimension& label, DimensionTypes kind,
                const SurveyTerms& terms) {
  if (label.Kind == kind) return;
  drawLabel(panel, label);
  label.SetKind(kind, terms);
  drawLabel(panel, label);
}

}  // namespace

// The node must not be null, as null would match the first vertex that has no label. The search
// goes on through the other areas after a hit, but clears at most one vertex in an outline.
bool TSelection::UnlinkLabel(TStListNode* node) {
  TSketchPage* current = page();
  if (!current) return false;
  bool found = false;
  for (TDrawableArea* area : current->AreaList.Areas()) {
    if (EntityType(area->Outline) == ENTITY_POLYLINE) {
      for (list_item* item : ListItems(PolylineVertices(area->Outline))) {
        entity* vertex = ItemEntity(item);
        if (VertexLabelNode(vertex) != node) continue;
        SetVertexLabelNode(vertex, nullptr);
        found = true;
        break;
      }
    }
    if (area->NameLabel == node) {
      area->NameLabel = nullptr;
      found = true;
    } else if (area->SizeLabel == node) {
      area->SizeLabel = nullptr;
      found = true;
    }
  }
  return found;
}

void TSelection::editSideLabel(TSelectionNode& side, bool hide, DimensionTypes kind) {
  TSketchPage* current = page();
  entity* vertex = side.SecondVertex;
  if (!current || !vertex) return;
  ProgramState& state = current->State();
  TStListNode* node = VertexLabelNode(vertex);
  TWindowsDimension* label = dimensionOf(node);
  if (hide) {
    // A plain text yields no label here and stays. A label that is itself selected is left to
    // EditDimensions, which removes it as a text item; deleting it here would leave that item
    // holding a deleted node.
    if (!label || FindText(node)) return;
    drawLabel(panel_, *label);
    // UnlinkLabel looks only at outlines of areas, so for a polyline without an area the vertex is
    // cleared directly.
    if (!UnlinkLabel(node)) SetVertexLabelNode(vertex, nullptr);
    current->TextList.Delete(node);
    return;
  }
  if (!HasTypeRecord(side.Entity)) return;
  if (label) {
    changeKind(panel_, *label, kind, ActiveSketchTerms(state));
    return;
  }
  if (node || !panel_) return;  // a plain text stands there
  auto* made = new TWindowsDimension();
  auto* madeNode = new TStListNode(made);
  SetVertexLabelNode(vertex, madeNode);
  const TFont& font = state.EnvironmentObject->DefaultDimensionFont;
  made->SetHandle(font.Handle());
  made->SetColor(font.Color);
  made->SetOwner(FindVertexNode(side.Entity, vertex));
  made->SetKind(kind, ActiveSketchTerms(state));
  panel_->CommandSet().PolylineCommand->UpdateLineDim(vertex, side.FirstVertex);
  current->TextList.AppendNode(madeNode);
}

void TSelection::ChangeTextFont() {
  TSelectionNode* first = FirstText();
  if (first) {
    const auto* preset = static_cast<TDrawableWindowsText*>(first->TextNode->Data);
    LOGFONTA font = preset->TextLogFont;
    COLORREF color = preset->Color;
    if (Frame::Dialogs().ChooseTextFont(font, color)) {
      HFONT handle = CreateFontIndirectA(&font);
      // Grips and text come off with the old font and colour still set, and go back on once the
      // new ones are in place. Any other order would leave inverted remains on the screen.
      for (const auto& item : items_) {
        if (item->Kind != TSelectionNode::kText) continue;
        auto& text = *static_cast<TDrawableWindowsText*>(item->TextNode->Data);
        removeGrips(*item);
        drawLabel(panel_, text);
        text.SetHandle(handle);
        text.SetColor(color);
        text.SetRot_Ang(text.Rot_Ang);
        drawLabel(panel_, text);
        addGrips(*item);
      }
      DeleteObject(handle);
    }
  }
  // A cancelled dialog counts as a change too.
  if (panel_ && panel_->Instance.Block) ++panel_->Instance.Block->ChangeCount;
}

void TSelection::EditDimensions(bool hide, DimensionTypes kind) {
  bool met = false;
  Handled("Vnwseltr.TSelection.EditDimensions", [&] {
    for (int index = 0; index < Count(); ++index) {
      TSelectionNode& item = *Item(index);
      if (item.IsSide()) {
        met = true;
        editSideLabel(item, hide, kind);
        continue;
      }
      TWindowsDimension* label =
          item.Kind == TSelectionNode::kText ? dimensionOf(item.TextNode) : nullptr;
      if (!label) continue;
      // Set as soon as a side or label is found, even if nothing about it then changes; it decides
      // between the message and the raised change count.
      met = true;
      if (!hide) {
        changeKind(panel_, *label, kind, ActiveSketchTerms(panel_->State()));
        continue;
      }
      TStListNode* node = item.TextNode;
      drawLabel(panel_, *label);
      UnlinkLabel(node);
      Remove(&item);
      if (TSketchPage* current = page()) current->TextList.Delete(node);
      if (Count() == 0) break;
      // The removed item's successor has moved into this index, so stepping back keeps the loop
      // from skipping it.
      --index;
    }
  });
  if (!met) {
    MessageBoxA(window_, "No dimensions selected.", "Edit Dimensions", MB_OK);
    return;
  }
  if (panel_ && panel_->Instance.Block) ++panel_->Instance.Block->ChangeCount;
}

}  // namespace vorn

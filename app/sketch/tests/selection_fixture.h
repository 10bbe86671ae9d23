#pragma once
// A sketch window whose page holds what the selection tests pick: engine entities made
// at panel pixels, outlines drawn by the polyline command with their side labels, and
// presses of the mouse on the panel.

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "platform/win/message_box.h"

namespace vorn {

class SelectionFixture : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    useDefaultTable();
    registry->SetInteger(setting::cad::DimensionPlacement, 0);
    win::clearRecordedMessageBoxes();
    panel->show();       // the pointer reaches a shown panel only
    panel->FormPaint();  // a white page under the grips
  }
  void TearDown() override {
    win::clearRecordedMessageBoxes();
    state.DDAList = nullptr;
    SketchFixture::TearDown();
  }

  TSelection& selection() { return commands().Selection(); }
  pnt_3d at(POINT pixel) const {
    const pnt_2d world = worldOf(pixel.x, pixel.y);
    return {world.x, world.y, 0};
  }
  entity* added(entity* record) {
    kv_update_entity_list(page->DataArea, 0, record);
    return record;
  }
  entity* line(POINT from, POINT to) {
    const pnt_3d a = at(from);
    const pnt_3d b = at(to);
    return added(kv_construct_line(page->DataArea, &a, &b));
  }
  // A free-form line: a polyline of two vertices.
  entity* freeLine(POINT from, POINT to) {
    const pnt_3d a = at(from);
    const pnt_3d b = at(to);
    commands().LineCommand->AddFreeFormLine({a.x, a.y}, {b.x, b.y}, 0);
    return LastEntity(page->DataArea);
  }
  TStListNode* text(const std::string& words, POINT pixel) {
    auto* label = new TDrawableWindowsText();
    label->Assign(state.EnvironmentObject->DefaultTextFont);
    label->SetText(words);
    label->SetHeight(12);
    label->SetPosition({at(pixel).x, at(pixel).y});
    return page->TextList.Append(label);
  }
  std::int32_t entityCount() const { return ItemCount(EntitiesOf(page->DataArea)); }

  void pick(const pnt_2d& point) {
    send(WM_MOUSEMOVE, point);
    send(WM_LBUTTONDOWN, point);
  }
  void key(DWORD code) { send(WM_KEYDOWN, panel->Input.CurrentCursor.World, code); }
  // An area of the code outlined through the world points, closed back at the first.
  TDrawableArea* outline(const std::string& code, const std::vector<pnt_2d>& corners) {
    page->AreaList.AddArea("Area", code, 1, "", nullptr, 1);
    TDrawableArea* area = page->AreaList.CurrentArea;
    commands().GetPolyline()->StartPolyline();
    for (const pnt_2d& corner : corners) pick(corner);
    pick(corners.front());
    return area;
  }
  // A GLA1 square of 40 by 30 from the origin.
  TDrawableArea* square() { return outline("GLA1", {{0, 0}, {40, 0}, {40, 30}, {0, 30}}); }
  // The square with its name and size labels beside it, filled.
  TDrawableArea* labelledSquare() {
    TDrawableArea* area = square();
    area->NameLabel = text("GLA1", {60, 40});
    area->SizeLabel = text("1200", {60, 50});
    area->SetFill(9001, 1, page->PrintScale / 12);
    return area;
  }

  // The pointer to the pixel; Qt drops a move to where the pointer already is, so it
  // comes from the next pixel.
  void pointTo(POINT pixel) {
    QTest::mouseMove(panel.get(), QPoint(pixel.x + 1, pixel.y));
    QTest::mouseMove(panel.get(), QPoint(pixel.x, pixel.y));
  }
  // A press and release of the left button on the panel, after the pointer got there.
  void press(POINT pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    pointTo(pixel);
    QTest::mousePress(panel.get(), Qt::LeftButton, modifiers, QPoint(pixel.x, pixel.y));
    QTest::mouseRelease(panel.get(), Qt::LeftButton, modifiers, QPoint(pixel.x, pixel.y));
  }
  QImage pixels() const { return panel->platformWindow().surface()->pixels().copy(); }
  QRgb pixel(POINT p) const {
    return panel->platformWindow().surface()->pixels().pixel(p.x, p.y) & 0xFFFFFF;
  }

  static list_hdr* verticesOf(const entity* polyline) { return PolylineVertices(polyline); }
  static entity* vertexAt(const entity* polyline, int index) {
    list_item* node = verticesOf(polyline)->head;
    while (index-- > 0) node = node->next;
    return ItemEntity(node);
  }
  static TWindowsDimension* labelOf(const entity* vertex) {
    TStListNode* node = VertexLabelNode(vertex);
    return node ? dynamic_cast<TWindowsDimension*>(static_cast<TDrawableWindowsText*>(node->Data))
                : nullptr;
  }
};

inline constexpr QRgb kRed = 0xFF0000;
inline constexpr QRgb kBlue = 0x0000FF;
inline constexpr QRgb kWhite = 0xFFFFFF;

}  // namespace vorn

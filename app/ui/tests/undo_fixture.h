#pragma once
// A started program with undo on whose areas are drawn with the outline command, stepped
// back and forth by the Edit menu, and compared as the page, its summary and a file
// saved and opened again show them.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/selection.h"
#include "app/ui/area_summary.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {

class UndoScenario : public FileCommandTest {
 protected:
  // The window opens with undo on (unless asked otherwise) and side labels placed
  // automatically or not at all.
  void startWithLabels(bool labels, bool undoOn = true) {
    {
      TVornwinRegistry settings;
      settings.SetBoolean(setting::cad::UndoEnabled, undoOn);
      settings.SetInteger(setting::cad::DimensionPlacement, labels ? 0 : 2);
    }
    start();
    form = active();
    panel = form->Panel();
  }
  TSketchPage& page() { return *sketchOf(form).CurrentPage; }
  // The corners picked in turn, then the first again to close the outline.
  void drawArea(const std::string& code, std::initializer_list<pnt_2d> corners) {
    page().AreaList.AddArea("Area", code, 1, "", nullptr, 1.0);
    TCommandSet& commands = panel->CommandSet();
    ASSERT_NE(commands.GetPolyline(), nullptr);
    commands.PolylineCommand->StartPolyline();
    std::vector<pnt_2d> picks(corners);
    picks.push_back(*corners.begin());
    for (const pnt_2d& at : picks)
      for (UINT code : {UINT{WM_MOUSEMOVE}, UINT{WM_LBUTTONDOWN}}) {
        SketchCursor cursor{};
        cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
        panel->Input.CurrentCursor = cursor;
        SketchMessage record{};
        record.message = code;
        commands.ProcessMessage(record, cursor);
      }
    ASSERT_EQ(commands.ActiveCommand(), nullptr);
    ++drawn;
    // What follows is about the steps back and forth, from a picture drawn whole.
    panel->FormPaint();
  }
  // The Edit menu's item with the shortcut.
  void press(QKeySequence shortcut) {
    for (QAction* item : form->Menus().MainMenu1()[0]->actions())
      if (item->shortcut() == shortcut) {
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        return;
      }
    FAIL() << "no item for " << shortcut.toString().toStdString();
  }
  void undo() { press(QKeySequence(Qt::CTRL | Qt::Key_Z)); }
  void redo() { press(QKeySequence(Qt::CTRL | Qt::Key_Y)); }
  std::vector<std::string> codes(const TDrawableAreaList& areas) {
    std::vector<std::string> found;
    for (TDrawableArea* area : areas.Areas()) found.push_back(area->AreaType);
    return found;
  }
  static QStringList itemsOf(const QComboBox& box) {
    QStringList texts;
    for (int index = 0; index < box.count(); ++index) texts << box.itemText(index);
    return texts;
  }
  // The page holds areas of these codes in turn, the panel shows the page as a full
  // repaint draws it, the summary lists its areas and a file saved now opens with the
  // same areas. The picture shown is returned.
  QImage expectPage(const std::vector<std::string>& expected, const std::string& step) {
    SCOPED_TRACE(step);
    const int count = static_cast<int>(expected.size());
    EXPECT_EQ(codes(page().AreaList), expected);
    EXPECT_EQ(page().DetachedAreas.Count + count, drawn);
    panel->platformWindow().paintInvalidPart();
    const QImage shown = panel->platformWindow().surface()->pixels().copy();
    panel->FormPaint();
    EXPECT_TRUE(imagesMatch(panel->platformWindow().surface()->pixels(), shown, step));
    QComboBox summary;
    FillAreaComboBox(&summary, &page().AreaList);
    EXPECT_EQ(itemsOf(*frame->AreaSummary().AreaComboBox()), itemsOf(summary));

    EXPECT_EQ(savedAndReopened(step, [&](TSketchPage& opened) { return codes(opened.AreaList); }),
              expected);
    return shown;
  }
  // What the look reads from the page of a file saved now and opened in a window of its
  // own.
  template <typename Look>
  auto savedAndReopened(const std::string& step, Look&& look) -> decltype(look(page())) {
    const std::string file = (root / (step + ".VN2")).string();
    saves.push_back(file);
    frame->mnuSaveAsClick();
    // A copy, since the file itself is this window's now.
    const std::filesystem::path copy = root / (step + "_copy.VN2");
    std::filesystem::copy_file(file, copy);
    opens.push_back({copy.string()});
    frame->mnuOpenClick();
    TSketchForm* opened = active();
    EXPECT_NE(opened, form);
    decltype(look(page())) seen{};
    if (opened && opened != form) {
      seen = look(*sketchOf(opened).CurrentPage);
      EXPECT_TRUE(opened->Window()->close());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->Window()->setFocus();
    form->Activate();
    CurrentPageScope::MakeCurrent(&page());
    return seen;
  }

  TSketchForm* form = nullptr;
  TSketchPanel* panel = nullptr;
  int drawn = 0;
};

// An area as the page shows it: its code, size, corners and side label texts in vertex
// order ("-" where a side has none).
struct Shown {
  std::string code;
  double size;
  std::vector<pnt_2d> corners;
  std::vector<std::string> labels;
  bool operator==(const Shown& other) const {
    if (code != other.code || size != other.size || labels != other.labels ||
        corners.size() != other.corners.size())
      return false;
    for (std::size_t at = 0; at < corners.size(); ++at)
      if (corners[at].x != other.corners[at].x || corners[at].y != other.corners[at].y)
        return false;
    return true;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Shown& area) {
  out << area.code << " " << area.size << " [";
  for (const pnt_2d& corner : area.corners) out << " " << corner.x << "," << corner.y;
  out << " ] [";
  for (const std::string& label : area.labels) out << " " << label;
  return out << " ]";
}

inline std::vector<Shown> shownOn(TSketchPage& page) {
  const CurrentPageScope scope(&page);
  std::vector<Shown> shown;
  for (TDrawableArea* area : page.AreaList.Areas()) {
    Shown one{area->AreaType, area->SqFt, {}, {}};
    for (list_item* item : ListItems(PolylineVertices(area->Outline))) {
      const auto* vertex = static_cast<const entity*>(item->data);
      one.corners.push_back(VertexPoint(vertex));
      const TStListNode* label = page.TextList.VertexLabel(vertex);
      one.labels.push_back(label ? static_cast<TWindowsText*>(label->Data)->Text : "-");
    }
    shown.push_back(std::move(one));
  }
  return shown;
}

class UndoChains : public UndoScenario {
 protected:
  // The page as it shows now agrees with its summary and with the file saved now.
  std::vector<Shown> expectAgreed(const std::string& step) {
    SCOPED_TRACE(step);
    const std::vector<Shown> now = shownOn(page());
    QComboBox summary;
    FillAreaComboBox(&summary, &page().AreaList);
    EXPECT_EQ(itemsOf(*frame->AreaSummary().AreaComboBox()), itemsOf(summary));
    EXPECT_EQ(savedAndReopened(std::to_string(++saved) + "_" + step, shownOn), now);
    return now;
  }
  int saved = 0;
  TSelection& selection() { return panel->CommandSet().Selection(); }
  entity* corner(TDrawableArea* area, int index) {
    list_item* item = PolylineVertices(area->Outline)->head;
    while (index-- > 0) item = item->next;
    return static_cast<entity*>(item->data);
  }
  void pick(const pnt_2d& at) {
    SketchCursor cursor{};
    cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
    panel->Input.CurrentCursor = cursor;
    for (UINT code : {UINT{WM_MOUSEMOVE}, UINT{WM_LBUTTONDOWN}}) {
      SketchMessage record{};
      record.message = code;
      panel->CommandSet().ProcessMessage(record, cursor);
    }
  }
  QAction* item(const char* name) const { return MainMenuItem(*form, name); }
};

}  // namespace vorn

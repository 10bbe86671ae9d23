// Areas over a survey drawing that keeps its coordinates, far from the origin: a DXF drawing
// opened there, an outline traced over it from a picked corner by typed sides or pasted,
// shows the same figure in the area box, in Calculated Areas and on the printed page as
// the same outline over the same drawing at the origin, and the page prints its lines.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/command_buffer.h"
#include "app/ui/calculated_areas_dialog.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/open_commands.h"
#include "app/ui/tests/define_area_fixture.h"
#include "app/ui/tests/file_fixture.h"
#include "display/kvzoom.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// A side typed as its length and the arrow of its direction.
struct Side {
  const char* length;
  Qt::Key direction;
};

// An outline traced from a picked corner by typed sides, which end on that corner, and
// the same outline drawn at the origin, copied and pasted with its first corner there.
struct Figure {
  const char* name;
  std::vector<Side> sides;
  std::vector<pnt_2d> corners;  // from the first
  std::vector<double> bulges;   // of the sides from each corner, where there are any
  const char* size;             // as the printed summary shows it
};

std::ostream& operator<<(std::ostream& out, const Figure& figure) { return out << figure.name; }

std::vector<pnt_2d> octagon(double side) {
  // From its lowest left corner, counter-clockwise.
  const double leg = side / std::numbers::sqrt2;
  return {{0, 0},
          {side, 0},
          {side + leg, leg},
          {side + leg, side + leg},
          {side, side + 2 * leg},
          {0, side + 2 * leg},
          {-leg, side + leg},
          {-leg, leg}};
}

const Figure kFigures[] = {
    {"Lot",
     {{"150", Qt::Key_Up}, {"100", Qt::Key_Right}, {"150", Qt::Key_Down}, {"100", Qt::Key_Left}},
     {{0, 0}, {0, 150}, {100, 150}, {100, 0}},
     {},
     "15000.00"},
    {"House",
     {{"30", Qt::Key_Right}, {"40", Qt::Key_Up}, {"30", Qt::Key_Left}, {"40", Qt::Key_Down}},
     {{0, 0}, {30, 0}, {30, 40}, {0, 40}},
     {},
     "1200.00"},
    {"Room",
     {{"12", Qt::Key_Right}, {"10", Qt::Key_Up}, {"12", Qt::Key_Left}, {"10", Qt::Key_Down}},
     {{0, 0}, {12, 0}, {12, 10}, {0, 10}},
     {},
     "120.00"},
    {"LRoom", {}, {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}}, {}, "600.00"},
    {"Octagon", {}, octagon(4), {}, "77.25"},
    {"Bay",
     {},
     {{0, 0}, {20, 0}, {20, 15}, {0, 15}},
     {0, 0, std::tan(std::numbers::pi / 8), 0},
     "357.08"},
};

// What a drawing opened far from the origin puts in front of an appraiser: the numbers.
struct Figures {
  std::vector<std::string> areaBox;
  std::vector<std::string> calculated;
  std::vector<std::string> printed;
};

class FarDrawing : public FileCommandTest, public testing::WithParamInterface<Figure> {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    TCommandBuffer::ClearBuffer();
  }
  void TearDown() override {
    TCommandBuffer::ClearBuffer();
    FileCommandTest::TearDown();
  }

  // A survey drawing in feet: the lines of a lot's boundary, its lower left corner at the
  // point.
  fs::path surveyDrawing(const pnt_2d& at) {
    const fs::path file = root / "survey.dxf";
    std::ofstream out(file);
    out.precision(17);
    out << "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n2\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    const pnt_2d corners[] = {{0, 0}, {130, 0}, {130, 180}, {0, 180}};
    for (int i = 0; i < 4; ++i) {
      const pnt_2d& from = corners[i];
      const pnt_2d& to = corners[(i + 1) % 4];
      out << "0\nLINE\n8\nBOUNDARY\n10\n"
          << at.x + from.x << "\n20\n"
          << at.y + from.y << "\n30\n0.0\n11\n"
          << at.x + to.x << "\n21\n"
          << at.y + to.y << "\n31\n0.0\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
    return file;
  }

  // The drawing opened in a window of its own, shown about the point at half a foot a
  // pixel, printed at a scale that holds it whole.
  TSketchForm* openAt(const pnt_2d& at) {
    TSketchForm* form = OpenDxfFileWindow(*frame, surveyDrawing(at).string());
    QApplication::processEvents();
    TSketchPage& page = *sketchOf(form).CurrentPage;
    CurrentPageScope::MakeCurrent(&page);
    page.SetPrintScale(360);
    kv_zoom_vport_center(CurrentDrawing(), 0, at, form->Panel()->height() * 0.5);
    return form;
  }

  void keys(const QString& text) {
    for (QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
  }
  void key(Qt::Key code) { QTest::keyClick(QApplication::focusWidget(), code); }

  // F4 with a code and automatic labels, the first corner picked on the 5 ft grid, then
  // each side typed and taken with Enter.
  void trace(TSketchForm* form, const Figure& figure, const pnt_2d& at) {
    Program().VornwinRegistry->SetBoolean(setting::cad::SnapOn, true);
    Program().VornwinRegistry->SetReal(setting::cad::SnapWidth, 5);
    Program().VornwinRegistry->SetReal(setting::cad::SnapHeight, 5);
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->accept();
      dialog->cbAreaName->lineEdit()->setText(figure.name);
      dialog->Automatic->click();
      dialog->accept();
    });
    QTest::keyClick(frame, Qt::Key_F4);
    TSketchPanel* panel = form->Panel();
    POINT pixel{};
    ConvertFromPnt2D(CurrentDrawing(), at, pixel);
    SendToPanel(panel, QEvent::MouseMove, pixel, Qt::NoButton);
    SendToPanel(panel, QEvent::MouseButtonPress, pixel, Qt::LeftButton);
    SendToPanel(panel, QEvent::MouseButtonRelease, pixel, Qt::LeftButton);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    panel->setFocus();
    for (const Side& side : figure.sides) {
      keys(side.length);
      key(side.direction);
      key(Qt::Key_Return);
    }
    if (panel->CommandSet().ActiveCommand()) key(Qt::Key_A);
  }

  // Drawn in a window at the origin, copied, and pasted with its first corner on the point.
  void paste(TSketchForm* form, const Figure& figure, const pnt_2d& at) {
    TSketchForm* source = frame->FormNewClick();
    QApplication::processEvents();
    TSketchPage& page = *sketchOf(source).CurrentPage;
    CurrentPageScope::MakeCurrent(&page);
    page.AreaList.AddArea(figure.name, "GLA1", 1, "", nullptr, 1.0);
    TDrawableArea* area = page.AreaList.CurrentArea;
    for (std::size_t i = 0; i < figure.corners.size(); ++i) {
      area->AddVertex(figure.corners[i]);
      if (i < figure.bulges.size() && figure.bulges[i] != 0) {
        list_item* tail = PolylineVertices(area->Outline)->tail;
        GeometryOf<vertex_ent>(ItemEntity(tail))->bulge = figure.bulges[i];
      }
    }
    area->CloseArea(page);
    page.AreaList.CurrentArea = nullptr;
    source->Panel()->CommandSet().Selection().SelectAllAreas(page);
    menuItem(source, "Copy3")->trigger();
    source->SetModified(false);
    source->Window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frame->ClientArea()->setActiveSubWindow(form->Window());
    QApplication::processEvents();
    ASSERT_EQ(GetActiveSketchForm(), form);
    menuItem(form, "Paste1")->trigger();
    SketchCursor cursor{};
    cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
    SketchMessage record{};
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN}) {
      record.message = message;
      form->Panel()->CommandSet().ProcessMessage(record, cursor);
    }
  }

  static QAction* menuItem(TSketchForm* form, const char* name) {
    if (QAction* found = MainMenuItem(*form, name)) return found;
    ADD_FAILURE() << "no " << name;
    return new QAction(form->Window());
  }

  static std::vector<std::string> areaBox(TMainForm& frame) {
    std::vector<std::string> texts;
    const QComboBox& box = *frame.AreaSummary().AreaComboBox();
    for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i).toStdString());
    return texts;
  }

  static std::vector<std::string> calculated(TSketchForm* form) {
    TCalculatedAreasDialog dialog;
    dialog.LoadFromSketch(form);
    std::vector<std::string> texts;
    for (QTreeWidgetItemIterator it(dialog.TreeView1); *it; ++it)
      texts.push_back((*it)->text(0).toStdString());
    return texts;
  }

  // The page's lines of words as pdftotext reads them.
  std::vector<std::string> printed() {
    std::vector<std::string> lines;
    std::istringstream in(printedPdfText(root / "far.pdf", false));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

  Figures figuresAt(const Figure& figure, bool pasted, const pnt_2d& at) {
    start();
    frame->show();
    frame->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
    TSketchForm* form = openAt(at);
    // Inside the surveyed lot.
    const pnt_2d corner{at.x + 10, at.y + 10};
    if (pasted)
      paste(form, figure, corner);
    else
      trace(form, figure, corner);
    Figures found{areaBox(*frame), calculated(form), printed()};
    for (TSketchForm* window : frame->Windows().SketchForms()) window->SetModified(false);
    program.reset();
    return found;
  }
};

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST_P(FarDrawing, ShowsTheFiguresOfTheSameOutlineAtTheOrigin) {
  const Figure& figure = GetParam();
  for (const bool pasted : {false, true}) {
    if (!pasted && figure.sides.empty()) continue;
    SCOPED_TRACE(pasted ? "pasted" : "traced");
    const Figures origin = figuresAt(figure, pasted, {0, 0});
    ASSERT_NE(joined(origin.printed).find(figure.size), std::string::npos)
        << joined(origin.printed);
    ASSERT_NE(joined(origin.calculated).find(figure.name), std::string::npos)
        << joined(origin.calculated);
    // Figures that show the outline measured whole, not closed early or left invalid.
    EXPECT_EQ(joined(origin.calculated).find("Invalid"), std::string::npos)
        << joined(origin.calculated);
    for (const pnt_2d& at : {pnt_2d{1e5, 1e5}, pnt_2d{2e6, 5e5}, pnt_2d{1e8, 1e8}}) {
      SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
      const Figures far = figuresAt(figure, pasted, at);
      EXPECT_EQ(joined(far.areaBox), joined(origin.areaBox));
      EXPECT_EQ(joined(far.calculated), joined(origin.calculated));
      // The sketch's side labels with the summary: the page prints its lines.
      EXPECT_EQ(joined(far.printed), joined(origin.printed));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Outlines, FarDrawing, testing::ValuesIn(kFigures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn

// The sketch window's Draw menu: its items and what each starts.

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/sketch/menu_items.h"
#include "app/sketch/sketch_form.h"

namespace vorn {
namespace {

using Handler = void (TSketchForm::*)();

struct DrawItem {
  MenuItemRow row;
  Handler handler;
};

constexpr const char* kPolygonHints[] = {"Triangle (Trigon)", "Quadrilateral (Tetragon)",
                                         "Pentagon",          "Hexagon",
                                         "Heptagon",          "Octagon",
                                         "Nonagon",           "Decagon",
                                         "Hendecagon",        "Dodecagon"};
constexpr int kFewestSides = 3;

}  // namespace

void TSketchForm::addDrawMenu() {
  QMenu* draw = MainMenu1[1];
  auto add = [this](QMenu* menu, const DrawItem& item) {
    QAction* action = AddMenuItem(menu, item.row);
    QObject::connect(action, &QAction::triggered, Window,
                     [this, handler = item.handler] { (TargetForm()->*handler)(); });
    return action;
  };
  QAction* define =
      AddMenuItem(draw, {"DefineArea1", "&Define Area...", Qt::Key_F4, 4001, "Define an area"});
  QObject::connect(define, &QAction::triggered, Window,
                   [this] { TargetForm()->DefineArea1Click(false); });
  QAction* site = AddMenuItem(draw, {"DefineAreaSite1", "DefineAreaSite"});
  site->setVisible(false);
  site->setEnabled(false);
  QObject::connect(site, &QAction::triggered, Window,
                   [this] { TargetForm()->DefineArea1Click(true); });
  addNewItemMenu(draw);

  const DrawItem items[] = {
      {{"LineAttributes1", "&Line Attributes...", Qt::Key_L, 4003, "Change line attributes"},
       &TSketchForm::LineAttributes1Click},
      {{"Icons1", "&Icons...", Qt::Key_I, 4004, "Place an icon"}, &TSketchForm::Icons1Click},
      {{"RepeatLastIcon1", "Repeat Last Icon", Qt::SHIFT | Qt::Key_I, 4005, "Repeat last icon"},
       &TSketchForm::RepeatLastIcon1Click},
      {{"Text1", "&Text", Qt::Key_T, 4006, "Place text"}, &TSketchForm::Text1Click},
      {{"RepeatLastText1", "Repeat Last Text", Qt::SHIFT | Qt::Key_T, 4007, "Repeat last text"},
       &TSketchForm::RepeatLastText1Click},
      {{"FillArea1", "&Fill", Qt::Key_F, 0, "Fill an area"}, &TSketchForm::FillArea1Click},
      {{"FreeFormOn1", "Free Form On", Qt::Key_F5, 4009, "Toggle free-form mode"},
       &TSketchForm::FreeFormOn1Click},
      {{"Curve1", "&Curve...", Qt::Key_F7, 4010, "Draw a curve"}, &TSketchForm::Curve1Click},
  };
  for (const DrawItem& item : items) add(draw, item);
  menuItem("FreeFormOn1")->setCheckable(true);
  draw->addSeparator()->setObjectName(QStringLiteral("N6"));

  QMenu* pages = AddSubmenu(draw, {"Pages2", "&Page(s)", {}, 4011, "Manipulate pages"});
  for (const DrawItem& item :
       {DrawItem{{"Insert1", "&Insert", {}, 0, "Insert a page before current page"},
                 &TSketchForm::Insert1Click},
        DrawItem{{"Add1", "&Add", {}, 4011, "Add a page"}, &TSketchForm::Add1Click},
        DrawItem{{"Delete1", "&Delete", {}, 4011, "Delete current page"},
                 &TSketchForm::Delete1Click}})
    add(pages, item);
  Pages3 = AddSubmenu(draw, {"Pages3", "&Page(s)", {}, 4011, "Change to page"});
}

void TSketchForm::addNewItemMenu(QMenu* draw) {
  QMenu* newItem = AddSubmenu(draw, {"NewItem1", "New Item", {}, 4002, "Draw a new item"});
  auto add = [this](QMenu* menu, const MenuItemRow& row, auto handler) {
    QObject::connect(AddMenuItem(menu, row), &QAction::triggered, Window,
                     [this, handler] { handler(*TargetForm()); });
  };
  add(newItem, {"Line1", "&Line", {}, 4002, "New line"}, [](TSketchForm& f) { f.Line1Click(); });
  // Open and closed polylines start alike.
  add(newItem, {"OpenPolyline1", "&Open Polyline", {}, 4002, "New open area"},
      [](TSketchForm& f) { f.OpenPolyline1Click(); });
  add(newItem, {"ClosedPolyline1", "&Closed Polyline", {}, 4002, "New closed area"},
      [](TSketchForm& f) { f.OpenPolyline1Click(); });
  QMenu* polygon = AddSubmenu(newItem, {"Polygon1", "&Polygon", {}, 4002, "New equilateral"});
  int sides = kFewestSides;
  for (const char* hint : kPolygonHints) {
    const QByteArray name =
        sides == kFewestSides ? QByteArray("N3Sided1") : "N" + QByteArray::number(sides) + "1";
    const QByteArray caption =
        sides == kFewestSides ? QByteArray("&3 Sided") : "&" + QByteArray::number(sides);
    add(polygon, {name.constData(), caption.constData(), {}, 4002, hint},
        [sides](TSketchForm& f) { f.PolygonClick(sides); });
    ++sides;
  }
  add(polygon, {"Custom1", "&Custom", {}, 4002, "Custom sided polygon (n-Gon)"},
      [](TSketchForm& f) { f.Custom1Click(); });
  add(newItem, {"Rectangle1", "&Rectangle", {}, 4002, "New rectangle"},
      [](TSketchForm& f) { f.Rectangle1Click(); });
  add(newItem, {"Circle1", "C&ircle", {}, 4002, "New circle"},
      [](TSketchForm& f) { f.Circle1Click(); });
  add(newItem, {"Arc1", "&Arc", {}, 4002, "New arc"}, [](TSketchForm& f) { f.Arc1Click(); });
}

}  // namespace vorn

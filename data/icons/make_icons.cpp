// Writes the icon library the program ships: the doors, windows, stairs, fixtures and
// appliances an appraiser marks on a floor plan, drawn in feet, one folder a kind, with
// one icon in "Favorites". Each icon is moved so that its hot spot is the drawing's
// origin, as the icon specification dialog leaves it.
//   make_icons <output folder>

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/model/entity_extents.h"
#include "app/model/entity_transforms.h"
#include "app/model/icon_files.h"
#include "app/model/temporary_drawing.h"
#include "database/kventtypes.h"

namespace {

// Hot-spot codes: the lower left corner for what sits in or against a wall (a door's
// hinge, a window's or a stair's corner), the middle for the rest.
constexpr int kLowerLeft = 7;
constexpr int kMiddle = 5;

// Adds shapes to an icon's drawing.
class Pen {
 public:
  explicit Pen(data_area* area) : area_(area) {}

  void line(double x1, double y1, double x2, double y2) {
    const pnt_3d from{x1, y1, 0};
    const pnt_3d to{x2, y2, 0};
    add(kv_construct_line(area_, &from, &to));
  }
  void path(std::vector<pnt_3d> points) {
    add(kv_construct_polyline(area_, 0, points.data(), static_cast<int>(points.size())));
  }
  void box(double left, double bottom, double right, double top) {
    path({{left, bottom, 0},
          {right, bottom, 0},
          {right, top, 0},
          {left, top, 0},
          {left, bottom, 0}});
  }
  void circle(double x, double y, double radius) {
    const pnt_3d centre{x, y, 0};
    add(kv_construct_circle(area_, &centre, radius));
  }
  // Curves are drawn as polylines of short chords: the extents that size an icon and
  // find its hot spot take only the ends of an arc and the centre of an ellipse.
  // Angles in degrees, counter-clockwise from the first.
  void arc(double x, double y, double radius, double from, double to) {
    curve(x, y, radius, radius, from, to);
  }
  void ellipse(double x, double y, double halfWidth, double halfHeight) {
    curve(x, y, halfWidth, halfHeight, 0, 360);
  }

 private:
  void curve(double x, double y, double halfWidth, double halfHeight, double from, double to) {
    constexpr double kChordDegrees = 7.5;
    if (to < from) to += 360;
    const int chords = static_cast<int>(std::ceil((to - from) / kChordDegrees));
    std::vector<pnt_3d> points;
    for (int i = 0; i <= chords; ++i) {
      const double angle = (from + (to - from) * i / chords) * std::numbers::pi / 180;
      points.push_back({x + halfWidth * std::cos(angle), y + halfHeight * std::sin(angle), 0});
    }
    path(std::move(points));
  }
  void add(entity* shape) {
    if (shape) kv_update_entity_list(area_, 0, shape);
  }
  data_area* area_;
};

// A door leaf hinged at the point, open at right angles to the wall, with its swing.
void leaf(Pen& pen, double hingeX, double width, bool opensLeft) {
  const double thickness = opensLeft ? -0.15 : 0.15;
  pen.box(hingeX, 0, hingeX + thickness, width);
  pen.arc(hingeX, 0, width, opensLeft ? 90 : 0, opensLeft ? 180 : 90);
}

// A window in a wall half a foot thick: its frame and the glass along the middle.
void window(Pen& pen, double width) {
  pen.box(0, 0, width, 0.5);
  pen.line(0, 0.25, width, 0.25);
}

struct Icon {
  const char* path;  // folder and name in the library
  int hotSpot;
  void (*draw)(Pen&);
};

const Icon kIcons[] = {
    {"Doors/Door", kLowerLeft, [](Pen& pen) { leaf(pen, 0, 3, false); }},
    {"Doors/Double Door", kLowerLeft,
     [](Pen& pen) {
       leaf(pen, 0, 2.5, false);
       leaf(pen, 5, 2.5, true);
     }},
    {"Doors/Sliding Door", kLowerLeft,
     [](Pen& pen) {
       pen.box(0, 0, 3.1, 0.15);
       pen.box(2.9, 0.15, 6, 0.3);
     }},
    {"Windows/Window", kLowerLeft, [](Pen& pen) { window(pen, 3); }},
    {"Windows/Double Window", kLowerLeft,
     [](Pen& pen) {
       window(pen, 6);
       pen.line(3, 0, 3, 0.5);
     }},
    {"Windows/Bay Window", kLowerLeft,
     [](Pen& pen) {
       pen.path({{0, 0, 0}, {1.5, 1.5, 0}, {4.5, 1.5, 0}, {6, 0, 0}});
       pen.path({{0.5, 0, 0}, {1.7, 1.2, 0}, {4.3, 1.2, 0}, {5.5, 0, 0}});
       pen.line(0, 0, 6, 0);
     }},
    {"Stairs/Stairs", kLowerLeft,
     [](Pen& pen) {
       pen.box(0, 0, 3, 10);
       for (int tread = 1; tread < 12; ++tread)
         pen.line(0, tread * 10.0 / 12, 3, tread * 10.0 / 12);
       pen.line(1.5, 0.4, 1.5, 9.4);
       pen.path({{1.1, 8.8, 0}, {1.5, 9.4, 0}, {1.9, 8.8, 0}});
     }},
    {"Stairs/Spiral Stairs", kMiddle,
     [](Pen& pen) {
       pen.circle(0, 0, 2.5);
       pen.circle(0, 0, 0.3);
       for (int step = 0; step < 12; ++step) {
         const double angle = step * std::numbers::pi / 6;
         pen.line(0.3 * std::cos(angle), 0.3 * std::sin(angle), 2.5 * std::cos(angle),
                  2.5 * std::sin(angle));
       }
     }},
    {"Bath/Tub", kMiddle,
     [](Pen& pen) {
       pen.box(-2.5, -1.25, 2.5, 1.25);
       pen.path({{1.5, 1, 0}, {-2.25, 1, 0}, {-2.25, -1, 0}, {1.5, -1, 0}});
       pen.arc(1.5, 0, 1, 270, 90);
       pen.circle(-1.9, 0, 0.12);
     }},
    {"Bath/Shower", kMiddle,
     [](Pen& pen) {
       pen.box(-1.5, -1.5, 1.5, 1.5);
       pen.line(-1.5, -1.5, 1.5, 1.5);
       pen.line(-1.5, 1.5, 1.5, -1.5);
       pen.circle(0, 0, 0.15);
     }},
    {"Bath/Toilet", kMiddle,
     [](Pen& pen) {
       pen.box(-0.85, 0.6, 0.85, 1.2);
       pen.ellipse(0, -0.3, 0.55, 0.9);
     }},
    {"Bath/Lavatory", kMiddle,
     [](Pen& pen) {
       pen.box(-1, -0.9, 1, 0.9);
       pen.ellipse(0, -0.1, 0.7, 0.5);
       pen.circle(0, -0.1, 0.06);
     }},
    {"Kitchen/Sink", kMiddle,
     [](Pen& pen) {
       pen.box(-1.5, -0.9, 1.5, 0.9);
       pen.box(-1.35, -0.75, -0.1, 0.6);
       pen.box(0.1, -0.75, 1.35, 0.6);
       pen.circle(-0.72, -0.1, 0.08);
       pen.circle(0.72, -0.1, 0.08);
     }},
    {"Kitchen/Range", kMiddle,
     [](Pen& pen) {
       pen.box(-1.25, -1.1, 1.25, 1.1);
       for (const double x : {-0.6, 0.6})
         for (const double y : {-0.5, 0.5}) pen.circle(x, y, 0.35);
     }},
    {"Kitchen/Refrigerator", kMiddle,
     [](Pen& pen) {
       pen.box(-1.5, -1.25, 1.5, 1.25);
       pen.line(-1.5, -0.95, 1.5, -0.95);
       pen.line(0, -1.25, 0, -0.95);
     }},
    {"Kitchen/Dishwasher", kMiddle,
     [](Pen& pen) {
       pen.box(-1, -1, 1, 1);
       pen.box(-0.8, -0.8, 0.8, 0.8);
       pen.line(-0.8, -0.8, 0.8, 0.8);
     }},
    {"Appliances/Washer", kMiddle,
     [](Pen& pen) {
       pen.box(-1.125, -1.125, 1.125, 1.125);
       pen.circle(0, 0, 0.8);
       pen.circle(0, 0, 0.2);
     }},
    {"Appliances/Dryer", kMiddle,
     [](Pen& pen) {
       pen.box(-1.125, -1.125, 1.125, 1.125);
       pen.box(-0.8, -0.8, 0.8, 0.8);
       pen.line(-0.8, 0.5, 0.8, 0.5);
     }},
    {"Appliances/Water Heater", kMiddle,
     [](Pen& pen) {
       pen.circle(0, 0, 0.9);
       pen.circle(0, 0, 0.3);
       pen.line(0, 0.3, 0, 0.9);
     }},
    {"Appliances/Furnace", kMiddle,
     [](Pen& pen) {
       pen.box(-1, -1.25, 1, 1.25);
       pen.line(-1, -1.25, 1, 1.25);
       pen.line(-1, 1.25, 1, -1.25);
     }},
    {"Favorites/Fireplace", kMiddle,
     [](Pen& pen) {
       pen.box(-2.5, -1, 2.5, 1);
       pen.path({{-1.6, 1, 0}, {-1, -0.4, 0}, {1, -0.4, 0}, {1.6, 1, 0}});
     }},
};

bool writeIcon(const Icon& icon, const std::filesystem::path& folder) {
  vorn::TemporaryDrawing drawing;
  drawing.Form = vorn::MakeHiddenForm(100, 100);
  drawing.Area = kv_create_data_area();
  if (!drawing.Area || !vorn::InitTemporaryDrawing(drawing, {1, 1})) return false;
  vorn::SetUpPageDrawing(drawing.Drawing, drawing.Area);
  Pen pen(drawing.Area);
  icon.draw(pen);
  vorn::Extents box = vorn::EmptyExtents;
  vorn::GetEntityListExtents(box, drawing.Area->entities);
  vorn::OffsetEntityList(drawing.Area->entities, *vorn::IconAnchorPoint(box, icon.hotSpot));
  header& values = *drawing.Area->header;
  vorn::IconAnchor(values) = icon.hotSpot;
  vorn::IconTransparent(values) = 0;
  const std::filesystem::path file = folder / (std::string(icon.path) + ".VNI");
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  return vorn::WriteNativeDrawing(file.string(), drawing.Drawing, true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons <output folder>\n");
    return 2;
  }
  // The drawings need windows, which nobody sees.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Written aside and put in place whole, so that no icon of an earlier library stays.
  const std::filesystem::path output = argv[1];
  const std::filesystem::path partial = output.string() + ".partial";
  std::error_code ignored;
  std::filesystem::remove_all(partial, ignored);
  for (const Icon& icon : kIcons) {
    if (!writeIcon(icon, partial)) {
      std::fprintf(stderr, "make_icons: cannot write %s in %s\n", icon.path, partial.c_str());
      return 1;
    }
  }
  std::filesystem::remove_all(output, ignored);
  std::filesystem::rename(partial, output);
  return 0;
}

// The point symbols: figures in units of the point display size S around
// the point, drawn as closed polygons, lines and other symbols.

#include "display/kvrender.h"
#include "display/kvsymbols.h"
#include "display/symbols/symbol_place.h"

#include "database/kvdata.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Offsets = std::initializer_list<pnt_2d>;
using Lines = std::initializer_list<std::pair<pnt_2d, pnt_2d>>;

// One point's symbol being drawn.
class Symbol {
 public:
  // Members are initialised in the order they are declared, so record_ must stay declared before
  // at_, which dereferences it. The entity must already have a record; withSymbol checks that
  // first. Position and size are read once here and hold for the whole figure.
  Symbol(scrn_glb* context, entity* point)
      : context_(context),
        point_(point),
        record_(static_cast<pnt_ent*>(kv_get_entity_data(point))),
        at_(kvview::symbolPosition(*point, *record_)),
        size_(kv_get_sys_pdsize(context->drawing)) {}

  // Read from the record each time, so it follows the swap made by as(). The dispatcher has
  // already stored the absolute value, so a point saved with -5 shows 5 here.
  int32_t code() const { return record_->symbol; }

  pnt_3d place(const pnt_2d& offset) const {
    // Offsets run along world x and y, and z stays that of the point. With size 3 around (6, 4.5),
    // the offset {0.5, -0.5} lands on (7.5, 3). A size of 0 puts every corner on the point itself.
    return {at_.x + offset.x * size_, at_.y + offset.y * size_, at_.z};
  }

  // Corners are listed in order around the outline without repeating the first, since
  // kv_draw_poly_symbol adds the closing point itself.
  void polygon(Offsets offsets, bool filled) const {
    std::vector<pnt_3d> points;
    for (const pnt_2d& offset : offsets) points.push_back(place(offset));
    kv_draw_poly_symbol(context_, points.data(), static_cast<int32_t>(points.size()),
                        filled ? 1 : 0);
  }

  // Segments are drawn one by one, so each becomes its own item in the drawing list and none of
  // them is filled.
  void lines(Lines segments) const {
    for (const auto& [from, to] : segments) {
      const pnt_3d a = place(from), b = place(to);
      kv_draw_line_solid(context_, &a, &b);
    }
  }

  // The point drawn once more as another symbol.
  void as(int32_t code) const {
    // The dispatcher and the figure routines take the code from the record, not from an argument,
    // so it is swapped for the nested call. It has to be put back afterwards because the record
    // belongs to the drawing and the calling figure may read it again. Calls nest: 72 draws a
    // square and borrows 34, which draws an octagon and borrows 2 for the plus. A figure must not
    // borrow a code that leads back to itself, or the recursion would not end.
    const int32_t own = std::exchange(record_->symbol, code);
    kv_draw_pnt_symbol(context_, point_);
    record_->symbol = own;
  }

  // For figures that hand their end points to a segment symbol instead of using polygon() or
  // lines().
  scrn_glb* context() const { return context_; }

 private:
  scrn_glb* context_;
  entity* point_;
  pnt_ent* record_;
  pnt_3d at_;
  double size_;
};

// Draws the symbol when the point is complete.
template <typename Draw>
void withSymbol(scrn_glb* context, entity* point, Draw&& draw) {
  // This test has to come before the Symbol is built, because its constructor dereferences both
  // the entity and the record. The Symbol is a temporary that lives only while draw runs, so draw
  // must not keep a reference to it.
  if (!context || !point || !kv_get_entity_data(point)) return;
  draw(Symbol(context, point));
}

// A unit square with its corners cut off at 0.2, standing in for a circle. The partial fills in
// kv_draw_pnt_circle repeat these corner values, so a change here must be made there too.
void octagon(const Symbol& s, bool filled) {
  s.polygon({{-0.2, -0.5},
             {0.2, -0.5},
             {0.5, -0.2},
             {0.5, 0.2},
             {0.2, 0.5},
             {-0.2, 0.5},
             {-0.5, 0.2},
             {-0.5, -0.2}},
            filled);
}

// Spans the full point size, half to each side of the point.
void square(const Symbol& s, bool filled) {
  s.polygon({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}, filled);
}

}  // namespace

extern "C" {

// Only the horizontal stroke is given; kv_draw_cross_symbol derives the vertical one from it. With
// size 1 at (6, 4.5) the strokes are (5.5, 4.5) to (6.5, 4.5) and (6, 5) to (6, 4).
void kv_draw_pnt_plus(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    const pnt_3d a = s.place({-0.5, 0}), b = s.place({0.5, 0});
    kv_draw_cross_symbol(s.context(), &a, &b);
  });
}

// The two points are the middles of the left and right sides of the square whose diagonals get
// drawn. With size 1 at (6, 4.5) one diagonal runs from (5.5, 4) to (6.5, 5).
void kv_draw_pnt_x(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    const pnt_3d a = s.place({-0.5, 0}), b = s.place({0.5, 0});
    kv_draw_x_symbol(s.context(), &a, &b);
  });
}

// One stroke of half the point size, from the point upwards.
void kv_draw_pnt_tick(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) { s.lines({{{0, 0}, {0, 0.5}}}); });
}

void kv_draw_pnt_triangle(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    const int32_t code = s.code();
    // Codes 6 and 8 point down, while 5, 7 and 9 point up. Fill is chosen within each branch: 8
    // for the first, 7 for the second.
    if (code == 6 || code == 8)
      s.polygon({{-0.5, 0.5}, {0.5, 0.5}, {0, -0.5}}, code == 8);
    else
      s.polygon({{-0.5, -0.5}, {0.5, -0.5}, {0, 0.5}}, code == 7);
    // Code 0 has no routine of its own in the dispatcher and so falls to the dot, which marks the
    // point inside the outline of 9.
    if (code == 9) s.as(0);
  });
}

// Code 10 is the outline and 11 the filled form of the same twelve corners.
void kv_draw_pnt_david(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{0, -0.5},
               {0.1, -0.3},
               {0.5, -0.3},
               {0.3, 0},
               {0.5, 0.3},
               {0.1, 0.3},
               {0, 0.5},
               {-0.1, 0.3},
               {-0.5, 0.3},
               {-0.3, 0},
               {-0.5, -0.3},
               {-0.1, -0.3}},
              s.code() == 11);
  });
}

// Code 12 is the outline and 75 the filled form. The figure is narrow, reaching only 0.2 to the
// left and right but the full half size up and down.
void kv_draw_pnt_cresent(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{0, 0},
               {0, -0.2},
               {0.2, -0.5},
               {-0.1, -0.3},
               {-0.2, 0},
               {-0.1, 0.3},
               {0.2, 0.5},
               {0, 0.2}},
              s.code() == 75);
  });
}

// The diamond comes first and any further figure is laid over it. Codes 13 and 14 are complete
// after the polygon, and only 14 is filled.
void kv_draw_pnt_diamond(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    const int32_t code = s.code();
    s.polygon({{0, -0.5}, {0.5, 0}, {0, 0.5}, {-0.5, 0}}, code == 14);
    switch (code) {
      case 21: s.as(0); break;
      case 22: s.as(2); break;
      case 23: s.as(3); break;
      case 24: s.as(4); break;
      // Code 33 is the bare octagon, because kv_draw_pnt_circle adds nothing for it. Code 25 thus
      // gives a diamond, an octagon and the two lines of the plus, each recorded separately.
      case 25:
        s.as(33);
        s.as(2);
        break;
      case 26:
        s.as(33);
        s.as(0);
        break;
      case 43: s.as(33); break;
      default: break;
    }
  });
}

// Code 15 is the outline and 16 the filled form. The arms are 0.2 wide, so the inner corners sit
// at 0.1 from both axes.
void kv_draw_pnt_cross(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{-0.1, -0.5},
               {0.1, -0.5},
               {0.1, -0.1},
               {0.5, -0.1},
               {0.5, 0.1},
               {0.1, 0.1},
               {0.1, 0.5},
               {-0.1, 0.5},
               {-0.1, 0.1},
               {-0.5, 0.1},
               {-0.5, -0.1},
               {-0.1, -0.1}},
              s.code() == 16);
  });
}

// Code 17 is the outline and 18 the filled form. The top tip lies at 0.6, outside the half size
// the other corners keep to: at size 3 it is 1.8 above the point.
void kv_draw_pnt_star(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{-0.4, -0.5},
               {0, -0.2},
               {0.4, -0.5},
               {0.22, -0.02},
               {0.5, 0.2},
               {0.125, 0.2},
               {0, 0.6},
               {-0.125, 0.2},
               {-0.5, 0.2},
               {-0.22, -0.02}},
              s.code() == 18);
  });
}

void kv_draw_pnt_arrow(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    const int32_t code = s.code();
    // Codes 19 and 77 have the head at the upper right, 20 and 76 at the lower left. The filled
    // codes run in the opposite order to the outlines: 77 fills the figure of 19, and 76 that of
    // 20.
    if (code == 19 || code == 77)
      s.polygon(
          {{-0.4, -0.5}, {0.3, 0.2}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}, {0.2, 0.3}, {-0.5, -0.4}},
          code == 77);
    else
      s.polygon(
          {{-0.5, -0.5}, {0, -0.5}, {-0.2, -0.3}, {0.5, 0.4}, {0.4, 0.5}, {-0.3, -0.2}, {-0.5, 0}},
          code == 76);
  });
}

void kv_draw_pnt_circle(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    const int32_t code = s.code();
    // Drawn for all codes of this routine and filled only for 37. Code 33 ends here with the plain
    // outline.
    octagon(s, code == 37);
    switch (code) {
      // Codes 27 to 30 fill one quarter each, going counterclockwise from the upper right. The
      // outer corners are those of the octagon, so the fill meets its outline.
      case 27: s.polygon({{0, 0}, {0.5, 0}, {0.5, 0.2}, {0.2, 0.5}, {0, 0.5}}, true); break;
      case 28: s.polygon({{0, 0}, {-0.5, 0}, {-0.5, 0.2}, {-0.2, 0.5}, {0, 0.5}}, true); break;
      case 29: s.polygon({{0, 0}, {-0.5, 0}, {-0.5, -0.2}, {-0.2, -0.5}, {0, -0.5}}, true); break;
      case 30: s.polygon({{0, 0}, {0.5, 0}, {0.5, -0.2}, {0.2, -0.5}, {0, -0.5}}, true); break;
      // Codes 31, 38, 39 and 40 fill the upper, lower, right and left half.
      case 31:
        s.polygon({{-0.5, 0}, {0.5, 0}, {0.5, 0.2}, {0.2, 0.5}, {-0.2, 0.5}, {-0.5, 0.2}}, true);
        break;
      case 38:
        s.polygon({{-0.5, 0}, {0.5, 0}, {0.5, -0.2}, {0.2, -0.5}, {-0.2, -0.5}, {-0.5, -0.2}},
                  true);
        break;
      case 39:
        s.polygon({{0, -0.5}, {0.2, -0.5}, {0.5, -0.2}, {0.5, 0.2}, {0.2, 0.5}, {0, 0.5}}, true);
        break;
      case 40:
        s.polygon({{0, -0.5}, {-0.2, -0.5}, {-0.5, -0.2}, {-0.5, 0.2}, {-0.2, 0.5}, {0, 0.5}},
                  true);
        break;
      // Codes 32 and 34 to 36 put a dot, plus, x or tick inside. kv_draw_pnt_rect relies on this
      // numbering for its own codes 70 to 74.
      case 32: s.as(0); break;
      case 34: s.as(2); break;
      case 35: s.as(3); break;
      case 36: s.as(4); break;
      // A second octagon at 0.7 of the outer one, since 0.35 is 0.7 times 0.5. It is an outline
      // for 41 and filled for 42.
      case 41:
      case 42:
        s.polygon({{-0.15, -0.35},
                   {0.15, -0.35},
                   {0.35, -0.15},
                   {0.35, 0.15},
                   {0.15, 0.35},
                   {-0.15, 0.35},
                   {-0.35, 0.15},
                   {-0.35, -0.15}},
                  code == 42);
        break;
      // All three corners touch the octagon: the apex is on its top edge, and the base corners are
      // on the cut corners, where x and y add up to 0.7 in size.
      case 62: s.polygon({{-0.35, -0.35}, {0.35, -0.35}, {0, 0.5}}, false); break;
      default: break;
    }
  });
}

// Built from the plus and the x, which gives four lines. Each borrowed code is undone before the
// next one is set.
void kv_draw_pnt_asteric(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.as(2);
    s.as(3);
  });
}

// Code 45 is the filled form and 84 the outline, so here the lower code is the filled one.
void kv_draw_pnt_anchor(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{0, -0.5},    {0.2, -0.4},  {0.3, -0.4},  {0.4, -0.3},  {0.3, -0.1},  {0.2, -0.2},
               {0.2, -0.3},  {0, -0.4},    {0, 0.2},     {0.3, 0.2},   {0.4, 0.3},   {0, 0.3},
               {0, 0.5},     {-0.1, 0.5},  {-0.1, 0.3},  {-0.4, 0.3},  {-0.4, 0.2},  {-0.1, 0.2},
               {-0.1, -0.4}, {-0.3, -0.3}, {-0.3, -0.2}, {-0.4, -0.1}, {-0.5, -0.3}, {-0.4, -0.4},
               {-0.3, -0.4}, {-0.1, -0.5}},
              s.code() == 45);
  });
}

void kv_draw_pnt_roadsign(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    // Both shapes are outlines and share the notched top edge; they differ in the sides and the
    // bottom. Whatever code is not 46 gets the second shape, which through the dispatcher means
    // 47.
    if (s.code() == 46)
      s.polygon({{0, -0.5},
                 {0.1, -0.4},
                 {0.3, -0.4},
                 {0.4, -0.3},
                 {0.4, 0.2},
                 {0.5, 0.3},
                 {0.3, 0.5},
                 {0.2, 0.4},
                 {0.1, 0.4},
                 {0, 0.5},
                 {-0.1, 0.4},
                 {-0.2, 0.4},
                 {-0.3, 0.5},
                 {-0.5, 0.3},
                 {-0.4, 0.2},
                 {-0.4, -0.3},
                 {-0.3, -0.4},
                 {-0.1, -0.4}},
                false);
    else
      s.polygon({{0, -0.5},
                 {0.2, -0.4},
                 {0.4, -0.2},
                 {0.475, 0},
                 {0.5, 0.2},
                 {0.3, 0.5},
                 {0.2, 0.4},
                 {0.1, 0.4},
                 {0, 0.5},
                 {-0.1, 0.4},
                 {-0.2, 0.4},
                 {-0.3, 0.5},
                 {-0.5, 0.2},
                 {-0.475, 0},
                 {-0.4, -0.2},
                 {-0.2, -0.4}},
                false);
  });
}

// Code 48 is filled and 82 is the outline.
void kv_draw_pnt_bldg(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{-0.5, -0.5},
               {0.5, -0.5},
               {0.5, -0.1},
               {0.2, -0.1},
               {0.2, 0.3},
               {0, 0.5},
               {-0.2, 0.3},
               {-0.2, -0.1},
               {-0.5, -0.1}},
              s.code() == 48);
  });
}

// Seven separate strokes with no fill. The code is not read, since the dispatcher sends only 49
// here.
void kv_draw_pnt_ship(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.lines({{{-0.5, -0.4}, {0.5, -0.4}},
             {{-0.5, 0.1}, {0, -0.4}},
             {{-0.5, 0.1}, {-0.5, 0.5}},
             {{-0.5, 0.5}, {0.4, -0.4}},
             {{0, -0.4}, {0.4, -0.4}},
             {{0, 0}, {0.5, 0.5}},
             {{0.5, 0.1}, {0.1, 0.5}}});
  });
}

// Code 85 is filled and 50 is the outline. The right and left halves mirror each other, so a moved
// corner needs its counterpart moved too.
void kv_draw_pnt_airplane(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{-0.2, -0.5},
               {0.2, -0.5},
               {0.1, -0.4},
               {0.1, 0},
               {0.5, -0.2},
               {0.5, -0.1},
               {0.1, 0.2},
               {0.1, 0.3},
               {0, 0.5},
               {-0.1, 0.3},
               {-0.1, 0.2},
               {-0.5, -0.1},
               {-0.5, -0.2},
               {-0.1, 0},
               {-0.1, -0.4}},
              s.code() == 85);
  });
}

// Code 51 is filled and 80 is the outline.
void kv_draw_pnt_school(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{-0.5, -0.5},
               {0.5, -0.5},
               {0.5, -0.1},
               {0, -0.1},
               {0, 0.1},
               {0.4, 0.3},
               {0, 0.5},
               {-0.1, 0.5},
               {-0.1, -0.1},
               {-0.5, -0.1}},
              s.code() == 51);
  });
}

// Code 52 is filled and 83 is the outline. Pole and cloth are one polygon, so they are filled
// together.
void kv_draw_pnt_flag(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{0, -0.5}, {0, -0.1}, {0.5, 0.2}, {0, 0.5}, {-0.1, 0.5}, {-0.1, -0.5}},
              s.code() == 52);
  });
}

void kv_draw_pnt_tower(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    // Naming the corners lets the eight strokes share exact end points. The strokes a to c and b
    // to d are the crossing braces; a to d and b to c are the legs.
    const pnt_2d a{-0.5, -0.5}, b{0.5, -0.5}, c{0.35, 0.1}, d{-0.35, 0.1}, e{-0.3, 0.3},
        f{0.3, 0.3};
    s.lines({{a, c}, {b, d}, {a, d}, {b, c}, {d, c}, {d, e}, {c, f}, {e, f}});
  });
}

// The square is recorded as one polygon and the letter inside it as three lines.
void kv_draw_pnt_hospital(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    square(s, false);
    s.lines({{{-0.3, -0.4}, {-0.3, 0.4}}, {{0.3, -0.4}, {0.3, 0.4}}, {{-0.3, 0}, {0.3, 0}}});
  });
}

// Code 81 is filled and 55 is the outline. The chimney is part of the outline, interrupting the
// left slope of the roof between x -0.4 and -0.2.
void kv_draw_pnt_house(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{-0.5, -0.5},
               {0.5, -0.5},
               {0.5, 0},
               {0, 0.4},
               {-0.2, 0.25},
               {-0.2, 0.5},
               {-0.4, 0.5},
               {-0.4, 0.05},
               {-0.5, 0}},
              s.code() == 81);
  });
}

// Each long stroke ends at the middle of a short bar: the one ending at (0.4, 0.2) meets the bar
// from (0.5, 0.1) to (0.3, 0.3). The remaining short stroke crosses the upper end of that bar.
void kv_draw_pnt_mine(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.lines({{{-0.4, -0.5}, {0.4, 0.2}},
             {{0.5, 0.1}, {0.3, 0.3}},
             {{0.25, 0.25}, {0.35, 0.35}},
             {{0.4, -0.5}, {-0.4, 0.2}},
             {{-0.5, 0.1}, {-0.3, 0.3}}});
  });
}

void kv_draw_pnt_bfly(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    // The outline is a single polygon that passes through the centre twice.
    if (s.code() == 57) {
      s.polygon({{-0.5, -0.5}, {0, 0}, {0.5, -0.5}, {0.5, 0.5}, {0, 0}, {-0.5, 0.5}}, false);
      return;
    }
    // The filled form is split at the centre into two triangles, so the fill routine gets two
    // simple shapes. It therefore records two items where 57 records one.
    s.polygon({{-0.5, -0.5}, {0, 0}, {-0.5, 0.5}}, true);
    s.polygon({{0.5, -0.5}, {0.5, 0.5}, {0, 0}}, true);
  });
}

void kv_draw_pnt_tent(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{-0.5, -0.5}, {-0.2, -0.5}, {0, -0.2}, {0.2, -0.5}, {0.5, -0.5}, {0, 0.3}},
              s.code() == 86);
    // The pole tips above the apex are lines for both codes, because the fill of 86 covers only
    // the polygon.
    s.lines({{{0, 0.3}, {0.1, 0.5}}, {{0, 0.3}, {-0.1, 0.5}}});
  });
}

// Code 78 is filled and 60 is the outline. The body, the tower and the cross on top form one
// mirrored polygon.
void kv_draw_pnt_church(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.polygon({{-0.5, -0.5},
               {0.5, -0.5},
               {0.5, -0.1},
               {0.05, -0.1},
               {0.05, 0.2},
               {0.3, 0.2},
               {0.3, 0.3},
               {0.05, 0.3},
               {0.05, 0.5},
               {-0.05, 0.5},
               {-0.05, 0.3},
               {-0.3, 0.3},
               {-0.3, 0.2},
               {-0.05, 0.2},
               {-0.05, -0.1},
               {-0.5, -0.1}},
              s.code() == 78);
  });
}

// Two crossing legs that end on the table top at y 0.2, drawn as three lines.
void kv_draw_pnt_table(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    s.lines({{{-0.3, -0.5}, {0.3, 0.2}}, {{0.3, -0.5}, {-0.3, 0.2}}, {{-0.5, 0.2}, {0.5, 0.2}}});
  });
}

void kv_draw_pnt_rect(scrn_glb* context, entity* point) {
  withSymbol(context, point, [](const Symbol& s) {
    const int32_t code = s.code();
    // Only 69 is filled, and 65 stays the plain square because the switch adds nothing for it.
    square(s, code == 69);
    switch (code) {
      case 63: s.as(5); break;
      case 64: s.as(0); break;
      case 66: s.as(2); break;
      case 67: s.as(3); break;
      case 68: s.as(4); break;
      case 70:
      case 71:
      case 72:
      case 73:
      // Subtracting 38 maps 70 to 74 onto 32 to 36, the octagon with a dot, bare, or with a plus,
      // x or tick. For example, 72 becomes 34, the octagon with a plus. The two ranges must stay
      // in the same order.
      case 74: s.as(code - 38); break;
      default: break;
    }
  });
}

}  // extern "C"

// Golden images of texts and dimensions drawn by kv_draw_it: vector texts in
// every justification, turned, obliqued and mirrored, a shape and a TrueType
// text; every dimension kind in the XY plane beside the same dimension off it
// (extrusion +x, seen along x). A few pixels are checked against device points
// worked out by hand, so that a golden cannot bless a wrong transform.

#include "display/curves/tests/curve_fixture.h"
#include "display/kvdimension.h"
#include "display/kvdraw.h"
#include "display/kvtext.h"
#include "display/tests/golden_image.h"
#include "display/tests/installed_data.h"
#include "display/text/tests/glyph_table.h"

#include "database/kvdim.h"
#include "database/kvtable.h"

#include <cstdlib>
#include <cstring>

namespace {

class TextDimensionGoldens : public CurveTest {
 protected:
  const InstalledData installed_data_;

  entity* addText(const char* string, pnt_3d at, double height, int32_t hjust = 0,
                  int32_t vjust = 0) {
    auto* text = kv_create_text_ent();
    text->text = static_cast<char*>(std::malloc(std::strlen(string) + 1));
    std::strcpy(text->text, string);
    text->height = height;
    text->insertpnt = text->alignpnt = at;
    text->hjust = hjust;
    text->vjust = vjust;
    return addEntity(ENTITY_TEXT, text);
  }
  static text_ent& textOf(entity* e) { return *static_cast<text_ent*>(e->geometry); }

  entity* addDimension(int32_t kind, const char* text, pnt_3d p10, pnt_3d p11, pnt_3d p13,
                       pnt_3d p14, pnt_3d p15, pnt_3d p16, double leader = 0) {
    dim_ent* d = kv_create_dim_ent();
    d->dimtype = kind;
    d->text = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    std::strcpy(d->text, text);
    d->defpnt = p10;
    d->textpnt = p11;
    d->defpnt2 = p13;
    d->defpnt3 = p14;
    d->defpnt4 = p15;
    d->defpnt5 = p16;
    d->leader_length = leader;
    return addEntity(ENTITY_DIMENSION, d);
  }
};

TEST_F(TextDimensionGoldens, Texts) {
  kv_set_vport_ucsicon_status(context_, 0, 0);
  kv_set_sys_pdsize(drawing_, 0.3);
  // Left, centre and right at the four vertical alignments, each at a mark.
  for (int32_t h = 0; h < 3; ++h)
    for (int32_t v = 0; v < 4; ++v) {
      const pnt_3d at{1.5 + 3.5 * h, 8.3 - 0.8 * v, 0};
      addText("Ag", at, 0.4, h, v);
      addPoint(at, 2);
    }
  entity* aligned = addText("Aligned", {0.5, 4.6, 0}, 0.4, 3);
  textOf(aligned).alignpnt = {3.5, 4.6, 0};
  entity* fit = addText("Fit", {4, 4.6, 0}, 0.4, 5);
  textOf(fit).alignpnt = {7, 4.6, 0};
  addText("Middle", {9.5, 4.6, 0}, 0.4, 4);
  textOf(addText("Turned", {0.5, 1.5, 0}, 0.4)).rotangle = 30;
  textOf(addText("Obliqued", {3.5, 3.5, 0}, 0.4)).slantangle = 15;
  textOf(addText("Backward", {11.5, 3.5, 0}, 0.4)).direction = 2;
  textOf(addText("Upside", {9, 2.5, 0}, 0.4)).direction = 4;

  style_tbl* style = kv_create_style_tbl("SANS");
  std::strcpy(style->truetype_font, "Liberation Sans");
  kv_update_style_table(drawing_, 0, style);
  std::strcpy(textOf(addText("TrueType", {6.5, 1, 0}, 0.6)).name, "SANS");

  // A shape of its own: a house, 4 by 6 units, roof from (0, 4).
  GlyphTable house;
  house.add(1, {{5, {1}},
                {3, {4, 0}},
                {3, {0, 4}},
                {3, {252, 0}},
                {3, {0, 252}},
                {5, {0}},
                {3, {0, 4}},
                {5, {1}},
                {3, {2, 2}},
                {3, {2, 254}}});
  context_->symbol_shapes[1] = house.lists[1];
  house.lists[1] = nullptr;
  context_->symbol_names[1] = static_cast<char*>(std::malloc(6));
  std::strcpy(context_->symbol_names[1], "HOUSE");
  shape_ent* shape = kv_create_shape_ent();
  shape->insertpnt = {4, 0.5, 0};
  shape->size = 0.25;
  shape->xscale = 1;
  std::strcpy(shape->name, "HOUSE");
  addEntity(ENTITY_SHAPE, shape);

  ASSERT_EQ(kv_draw_it(context_), 0);
  // Left of its mark a left-aligned baseline text has no ink and right of it
  // some; a right-aligned one the other way round.
  const auto inkBeside = [&](double x, double y, int side) {
    int count = 0;
    for (int dy = 2; dy <= 12; ++dy)
      for (int dx = 1; dx <= 12; ++dx)
        count += inked(device(x, y).x + side * dx, device(x, y).y - dy);
    return count;
  };
  EXPECT_EQ(inkBeside(1.5, 8.3, -1), 0);
  EXPECT_GT(inkBeside(1.5, 8.3, 1), 10);
  EXPECT_GT(inkBeside(8.5, 8.3, -1), 10);
  EXPECT_EQ(inkBeside(8.5, 8.3, 1), 0);
  // The house's floor runs from (4, 0.5) to (5, 0.5).
  EXPECT_TRUE(inked(device(4.5, 0.5).x, device(4.5, 0.5).y));
  expectMatchesGolden(widget_->hwnd(), "texts");
}

TEST_F(TextDimensionGoldens, DimensionsInAndOffThePlane) {
  dimstyle_tbl& style = drawing_->header->dimstyle;
  style.dimscale = 1;
  style.dimasz = 0.2;
  style.dimexo = 0.1;
  style.dimexe = 0.15;
  style.dimgap = 0.05;
  style.dimtxt = 0.3;
  style.dimcen = 0.1;
  style.dimtad = 0;
  const int32_t right = splitViewports("ALONG_X");
  kv_set_vport_ucsicon_status(context_, 0, 0);
  kv_set_vport_ucsicon_status(context_, right, 0);
  context_->vport_slot[right]->view_direction = {1, 0, 0};
  kv_reset_vport(context_, 9000);

  struct Kind {
    int32_t type;
    const char* text;
    pnt_3d p10, p11, p13, p14, p15, p16;
    double leader;
  } kinds[] = {
      {DIM_LINEAR, "30", {3.5, 1.5, 0}, {2, 1.5, 0}, {0.5, 0.5, 0}, {3.5, 0.5, 0}, {}, {}, 0},
      {DIM_DIAMETER, "25", {3, 3, 0}, {1.75, 3, 0}, {}, {}, {0.5, 3, 0}, {}, 0},
      {DIM_RADIUS, "7", {4.5, 3, 0}, {5.4, 4.2, 0}, {}, {}, {5.2, 3.7, 0}, {}, 0.4},
      {DIM_ORDINATE + DIM_ORDINATE_X, "1", {}, {1, 6.8, 0}, {1, 5, 0}, {1, 6.5, 0}, {}, {}, 0},
      {DIM_ANGULAR_3P,
       "90",
       {4, 5, 0},
       {4.2, 6.6, 0},
       {4.5, 5, 0},
       {2.5, 7, 0},
       {2.5, 5, 0},
       {},
       0},
      {DIM_ANGULAR,
       "45",
       {2, 8.8, 0},
       {3.3, 8.5, 0},
       {2.5, 7.5, 0},
       {0.5, 7.5, 0},
       {0.5, 7.7, 0},
       {1.9, 7.9, 0},
       0},
  };
  // Extrusion +x: entity x is world y, entity y world z.
  const auto world = [](const pnt_3d& p) { return pnt_3d{p.z, p.x, p.y}; };
  for (const Kind& k : kinds) {
    addDimension(k.type, k.text, k.p10, k.p11, k.p13, k.p14, k.p15, k.p16, k.leader);
    entity* upright = addDimension(k.type, k.text, world(k.p10), k.p11, world(k.p13), world(k.p14),
                                   world(k.p15), k.p16, k.leader);
    upright->coordsys = {1, 0, 0};
  }
  ASSERT_EQ(kv_draw_it(context_), 0);
  // The linear dimension line at y 1.5, in both halves.
  EXPECT_TRUE(inked(device(1, 1.5).x, device(1, 1.5).y));
  EXPECT_TRUE(inked(200 + device(1, 1.5).x, device(1, 1.5).y));
  // The diameter line is broken around its text at x 1.75.
  EXPECT_FALSE(inked(device(1.75, 3).x, device(1.75, 3).y - 2));
  expectMatchesGolden(widget_->hwnd(), "dimensions");
}

}  // namespace

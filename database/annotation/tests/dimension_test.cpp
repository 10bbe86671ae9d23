// DIMENSION fields, dimensions built from measured values, and dimension
// styles found by name.

#include "database/drawing/record_forms.h"
#include "database/kvdata.h"
#include "database/kvdim.h"
#include "database/tests/database_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <string>

namespace {

// Gives each test a header style with 2 decimals, which decides the text of linear and angular
// dimensions, and points whose coordinates are all different.
class DimensionTest : public DatabaseTest {
 protected:
  // The base SetUp has to run first because it provides the drawing that is changed here. Only the
  // style copy in the header is set, not an entry of the style table.
  void SetUp() override {
    DatabaseTest::SetUp();
    kv_strcpy(db->header->dimstyle.name, 32, "ARCH");
    db->header->dimstyle.dimdec = 2;
  }

  // The cast is unchecked: the entity must exist and hold a DIMENSION record. The reference is
  // valid only as long as the entity.
  static const dim_ent& dim(const EntityPtr& e) { return *static_cast<dim_ent*>(e->geometry); }

  // The points have x = 1 to 5 in argument order, so a test can tell from one coordinate which
  // argument reached a field. The last two numbers are the angle and the oblique angle.
  EntityPtr linear(double value) {
    const pnt_3d a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0}, d{4, 0, 0}, e{5, 0, 0};
    return EntityPtr(kv_construct_linear_dim(db, &value, &a, &b, &c, &d, &e, 0.5, 0.25, 30, 15));
  }

  pnt_3d p{1, 2, 3}, q{4, 5, 6}, r{7, 8, 9};
};

TEST_F(DimensionTest, LinearTextHasTheStyleDecimals) {
  const EntityPtr made = linear(12.3456);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->entity_type, ENTITY_DIMENSION);
  EXPECT_STREQ(dim(made).text, "12.35");
  EXPECT_STREQ(dim(made).block, "");
  EXPECT_STREQ(dim(made).dimstyle, "ARCH");
  EXPECT_EQ(dim(made).dimtype, DIM_LINEAR);
  // The fifth point, x = 5, is the one that belongs in defpnt3.
  EXPECT_EQ(dim(made).defpnt3.x, 5.0);
  EXPECT_EQ(dim(made).angle, 30.0);
  EXPECT_EQ(dim(made).oblique, 15.0);
  // A linear dimension has no leader argument, so the field keeps zero.
  EXPECT_EQ(dim(made).leader_length, 0.0);
}

// DIMDEC comes from drawing files: any value gives a bounded text.
TEST_F(DimensionTest, DecimalsOfAnyStyleValue) {
  struct Case {
    int32_t dimdec;
    double value;
    std::string text;
  };
  // 2.5 lies exactly halfway and goes to the even digit, 2. The double nearest to 0.00005 is
  // slightly larger than it, so four decimals give 0.0001. A negative count falls back to six
  // decimals, and 1e20 is written out in full, without an exponent.
  const Case cases[] = {{0, 2.5, "2"},
                        {4, -0.00005, "-0.0001"},
                        {-3, 1.0, "1.000000"},
                        {1, 1e20, "100000000000000000000.0"}};
  for (const auto& c : cases) {
    db->header->dimstyle.dimdec = c.dimdec;
    // The entity is a temporary that lives until the end of this statement, so its text is copied
    // into a string before the record is freed.
    EXPECT_EQ(std::string(dim(linear(c.value)).text), c.text) << c.dimdec;
  }
  // Asks for 1073741824 decimals on a number that has 309 digits before the point. The text has to
  // stay below 512 characters and still begin with the right digits.
  db->header->dimstyle.dimdec = 1 << 30;
  const std::string huge(dim(linear(1e308)).text);
  EXPECT_LT(huge.size(), 512u);
  EXPECT_EQ(huge.substr(0, 4), "1000");
}

TEST_F(DimensionTest, TextIndependentOfTheProcessLocale) {
  // Copied into a string because the pointer setlocale returns may be overwritten by the next
  // call, and the name is needed to restore the locale.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool found = false;
  // The same locale is spelled differently from system to system, so both spellings are tried and
  // the first that can be set is used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      found = true;
      break;
    }
  // Nothing has to be restored on this way out: no setlocale call succeeded, so the locale is
  // unchanged.
  if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::string text = dim(linear(12.3456)).text;
  kv_set_sys_lunits(db, 2);
  // The radius text takes its decimals from this drawing setting, not from the style: 1.5 becomes
  // "1.500" while the style asks for 2.
  kv_set_sys_luprec(db, 3);
  EntityPtr radius(kv_construct_rad_dim(db, 1.5, &p, &q, &r, 2.0, 0, 0));
  const std::string radius_text = dim(radius).text;
  // Restored before the comparisons, so that a failing one reports, and later tests run, under the
  // previous locale.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(text, "12.35");
  EXPECT_EQ(radius_text, "1.500");
}

// The drawing's precision of 1 and the style's of 2 differ on purpose: the texts show which one
// each kind uses. Angular gives "45.68" from the style, diameter "3.3" and ordinate "10.0" from
// the drawing.
TEST_F(DimensionTest, KindsStoreTheirPointsValuesAndTypes) {
  kv_set_sys_lunits(db, 2);
  kv_set_sys_luprec(db, 1);
  EntityPtr ang(kv_construct_ang_dim(db, 45.678, &p, &q, &r, &p, &q, &r, 1.0, 2.0));
  EXPECT_EQ(dim(ang).dimtype, DIM_ANGULAR);
  EXPECT_STREQ(dim(ang).text, "45.68");
  // Six points are given and the last, r, ends in defpnt5. No argument feeds clonepnt, which stays
  // zero.
  EXPECT_EQ(dim(ang).defpnt5.z, 9.0);
  EXPECT_EQ(dim(ang).clonepnt.x, 0.0);

  EntityPtr ang3(kv_construct_ang3p_dim(db, 90.0, &p, &q, &r, &p, &q, 1.0, 2.0));
  EXPECT_EQ(dim(ang3).dimtype, DIM_ANGULAR_3P);
  // The three-point form has one point fewer: its fifth, q, goes to defpnt4, and defpnt5 is left
  // at zero.
  EXPECT_EQ(dim(ang3).defpnt4.y, 5.0);
  EXPECT_EQ(dim(ang3).defpnt5.y, 0.0);

  EntityPtr dia(kv_construct_dia_dim(db, 3.26, &p, &q, &r, 4.0, 1.0, 2.0));
  EXPECT_EQ(dim(dia).dimtype, DIM_DIAMETER);
  EXPECT_STREQ(dim(dia).text, "3.3");
  EXPECT_EQ(dim(dia).leader_length, 4.0);
  EXPECT_EQ(dim(dia).defpnt4.x, 7.0);

  EntityPtr rad(kv_construct_rad_dim(db, 3.25, &p, &q, &r, 4.0, 1.0, 2.0));
  EXPECT_EQ(dim(rad).dimtype, DIM_RADIUS);

  // The number after the drawing is combined with the ordinate base type 6: 64 gives 70, and 0
  // gives plain 6.
  EntityPtr ord_x(kv_construct_ord_dim(db, 64, 10.0, &p, &q, &r, &p, 1.0, 2.0));
  EntityPtr ord_y(kv_construct_ord_dim(db, 0, 10.0, &p, &q, &r, &p, 1.0, 2.0));
  EXPECT_EQ(dim(ord_x).dimtype, 70);
  EXPECT_EQ(dim(ord_y).dimtype, 6);
  EXPECT_STREQ(dim(ord_y).text, "10.0");
  EXPECT_EQ(dim(ord_y).textrot, 2.0);

  const double value = 1.0;
  EXPECT_EQ(kv_construct_linear_dim(nullptr, &value, &p, &p, &p, &p, &p, 0, 0, 0, 0), nullptr);
}

TEST_F(DimensionTest, FieldsRoundTrip) {
  dim_ent* record = kv_create_dim_ent();
  kv_set_dim_ent("12'", "*D1", "ARCH", &p, &q, &r, &p, &q, &r, &p, 1, 2, 3, 4, 5, 3, record);
  // An empty text replaces "12'" and leaves a null pointer, not an empty string.
  kv_set_dim_ent("", "*D1", "ARCH", &p, &q, &r, &p, &q, &r, &p, 1, 2, 3, 4, 5, 3, record);
  EXPECT_EQ(record->text, nullptr);
  const std::string long_text(300, 'd');
  kv_set_dim_ent(long_text.c_str(), "*D1", "ARCH", &p, &q, &r, &p, &q, &r, &p, 1, 2, 3, 4, 5, 3,
                 record);
  char text[255], block[255], style[255];
  pnt_3d pts[7];
  double values[5];
  int32_t type;
  kv_get_dim_ent(text, block, style, &pts[0], &pts[1], &pts[2], &pts[3], &pts[4], &pts[5], &pts[6],
                 &values[0], &values[1], &values[2], &values[3], &values[4], &type, record);
  EXPECT_EQ(std::string(text), long_text.substr(0, 254));
  EXPECT_STREQ(block, "*D1");
  // The seven points are p, q, r, p, q, r, p, so index 5 is r with z = 9.
  EXPECT_EQ(pts[5].z, 9.0);
  EXPECT_EQ(values[4], 5.0);
  EXPECT_EQ(type, 3);
  kv_purge_dim_ent(record);
}

// Looks up two table entries by exact name, then reads one as a whole record and writes it over
// the other.
TEST_F(DimensionTest, StylesFoundByExactName) {
  dimstyle_tbl* first = kv_create_dimstyle_tbl("PLAN");
  dimstyle_tbl* second = kv_create_dimstyle_tbl("Detail");
  ASSERT_GT(kv_update_dimstyle_table(db, UPDATE_ADD, first), 0);
  ASSERT_GT(kv_update_dimstyle_table(db, UPDATE_ADD, second), 0);
  EXPECT_EQ(kv_find_dimstyle_tbl(db, "Detail"), second);
  EXPECT_EQ(kv_find_dimstyle_tbl(db, "DETAIL"), nullptr);
  EXPECT_EQ(kv_find_dimstyle_tbl(db, nullptr), nullptr);

  dimstyle_tbl copy{};
  kv_get_dimstyle_tbl(&copy, second);
  EXPECT_STREQ(copy.name, "Detail");
  EXPECT_EQ(copy.dimasz, 0.18);
  // Changes the caller's copy only; a style in the table changes when the copy is set.
  copy.dimdec = 1;
  kv_set_dimstyle_tbl(&copy, first);
  EXPECT_EQ(first->dimdec, 1);
}

}  // namespace

namespace {

// Tests how a named style from the table becomes the header's current one. The two styles differ
// in decimals and dimasz, so the header shows which was copied.
class ScreenDimstyle : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NE(context, nullptr);
    context->drawing = db;
    for (const char* name : {"PLAN", "Detail"}) {
      dimstyle_tbl* style = kv_create_dimstyle_tbl(name);
      style->dimdec = name[0] == 'P' ? 1 : 3;
      style->dimasz = name[0] == 'P' ? 0.25 : 0.5;
      ASSERT_GT(kv_update_dimstyle_table(db, UPDATE_ADD, style), 0);
    }
  }
  void TearDown() override {
    // The context points at the drawing, so it goes first, while the base class still keeps the
    // drawing alive.
    kv_purge_scrn_glb(context);
    DatabaseTest::TearDown();
  }

  // Writes the whole header as bytes, so that one comparison can show that no stored field has
  // changed.
  std::array<uint8_t, KV_HEADER_FORM_SIZE> headerForm() const {
    std::array<uint8_t, KV_HEADER_FORM_SIZE> form{};
    kv::writeHeaderForm(*db->header, form);
    return form;
  }

  // Created with the fixture object, before SetUp runs, which is why SetUp checks it before use.
  scrn_glb* context = kv_create_scrn_glb();
};

// The header's style copy lies at bytes 1432 to 1919 of the header's file form.
TEST_F(ScreenDimstyle, SetupCopiesTheNamedStyleIntoTheHeader) {
  // Starts at the tail so that the move to the head, which setup is expected to leave behind, can
  // be seen.
  db->dimstyle_list->current = db->dimstyle_list->tail;
  ASSERT_EQ(kv_setup_dimstyle(context, "Detail"), 1);
  EXPECT_EQ(db->dimstyle_list->current, db->dimstyle_list->head);
  const dimstyle_tbl* detail = kv_find_dimstyle_tbl(db, "Detail");
  std::array<uint8_t, kv::kDimstyleFormSize> style{};
  kv::FormWriter writer(style);
  kv::writeDimstyleForm(writer, *detail);
  const auto form = headerForm();
  // The table entry written by itself must equal the header's style area byte for byte. The name
  // begins 4 bytes into that area, at 1436.
  EXPECT_TRUE(std::equal(style.begin(), style.end(), form.begin() + 1432));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(form.data()) + 1436), "Detail");

  const pnt_3d p{};
  const double value = 1.23456;
  EntityPtr made(kv_construct_linear_dim(db, &value, &p, &p, &p, &p, &p, 0, 0, 0, 0));
  // 1.23456 at Detail's 3 decimals: a new dimension takes both its precision and its style name
  // from the header just filled.
  EXPECT_STREQ(static_cast<dim_ent*>(made->geometry)->text, "1.235");
  EXPECT_STREQ(static_cast<dim_ent*>(made->geometry)->dimstyle, "Detail");

  EXPECT_EQ(kv_setup_dimstyle(context, "Unknown"), 0);
  // After an unknown name the header must equal the earlier form completely, so the failed call
  // has not left it half changed.
  EXPECT_EQ(headerForm(), form);
  EXPECT_EQ(kv_setup_dimstyle(nullptr, "PLAN"), 0);
  context->drawing = nullptr;
  EXPECT_EQ(kv_setup_dimstyle(context, "PLAN"), 0);
}

}  // namespace

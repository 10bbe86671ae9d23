// TEXT, MTEXT, TOLERANCE and SHAPE fields, and texts and shapes built in a
// drawing.

#include "database/kvdata.h"
#include "database/kvtext.h"
#include "database/tests/database_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Frees the record with its own purge function, which also covers the character array it owns.
struct TextDeleter {
  void operator()(text_ent* r) const { kv_purge_text_ent(r); }
};
using TextPtr = std::unique_ptr<text_ent, TextDeleter>;

TEST(TextFields, NewTextHasDefaultsAndNoCharacters) {
  TextPtr text(kv_create_text_ent());
  EXPECT_EQ(text->scalefactor, 1.0);
  EXPECT_STREQ(text->name, "STANDARD");
  EXPECT_EQ(text->text, nullptr);
  char buffer[8] = "junk";
  // A null text reads as length 0 and an empty string. The buffer starts with "junk" to show that
  // it is really written.
  EXPECT_EQ(kv_get_text_text(text.get(), buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(TextFields, SetterCopiesTextAndFallsBackToStandardStyle) {
  TextPtr text(kv_create_text_ent());
  const pnt_3d at{1, 2, 3}, align{4, 5, 6};
  kv_set_text_ent(&at, 2.5, "Living", 90, 0.8, 15, "ROMANS", 2, 1, 3, &align, text.get());
  // Sets the record a second time with a longer text and an empty style name: the characters must
  // be replaced, not written over in place, and the name goes from "ROMANS" to "STANDARD".
  kv_set_text_ent(&at, 2.5, "Living room", 90, 0.8, 15, "", 2, 1, 3, &align, text.get());
  EXPECT_STREQ(text->name, "STANDARD");

  pnt_3d got_at, got_align;
  double height, rot, scale, slant;
  char chars[32], style[32];
  int32_t direction, hjust, vjust;
  kv_get_text_ent(&got_at, &height, chars, &rot, &scale, &slant, style, &direction, &hjust, &vjust,
                  &got_align, text.get());
  EXPECT_STREQ(chars, "Living room");
  EXPECT_EQ(got_at.z, 3.0);
  EXPECT_EQ(got_align.y, 5.0);
  EXPECT_EQ(height, 2.5);
  EXPECT_EQ(scale, 0.8);
  EXPECT_EQ(vjust, 3);

  // An empty text frees the characters and leaves null; the result is the length now stored, so 0
  // here and 4 for "Bath".
  EXPECT_EQ(kv_set_text_text(text.get(), ""), 0);
  EXPECT_EQ(text->text, nullptr);
  EXPECT_EQ(kv_set_text_text(text.get(), "Bath"), 4);
  EXPECT_EQ(kv_get_text_text(text.get(), chars), 4);
  EXPECT_STREQ(chars, "Bath");
}

// Each numeric or point setter returns what the field held before, so a caller can restore it
// later.
TEST(TextFields, OneFieldAccessorsReturnThePreviousValue) {
  TextPtr text(kv_create_text_ent());
  EXPECT_EQ(kv_set_text_height(text.get(), 3.0), 0.0);
  EXPECT_EQ(kv_set_text_height(text.get(), 4.0), 3.0);
  EXPECT_EQ(kv_get_text_height(text.get()), 4.0);
  EXPECT_EQ(kv_set_text_scalefactor(text.get(), 2.0), 1.0);
  EXPECT_EQ(kv_set_text_hjust(text.get(), 2), 0);
  EXPECT_EQ(kv_get_text_hjust(text.get()), 2);
  const pnt_3d p{7, 8, 9};
  EXPECT_EQ(kv_set_text_alignpnt(text.get(), &p).x, 0.0);
  pnt_3d out;
  EXPECT_EQ(kv_get_text_alignpnt(text.get(), &out).y, 8.0);
  EXPECT_EQ(out.z, 9.0);
  // A null name changes nothing and gives 0.
  EXPECT_EQ(kv_set_text_name(text.get(), nullptr), 0);
  const std::string long_name(40, 'S');
  // The result is the length of the given name, 40, although only 31 characters are stored, as the
  // getter then reports.
  EXPECT_EQ(kv_set_text_name(text.get(), long_name.c_str()), 40);
  char name[32];
  EXPECT_EQ(kv_get_text_name(text.get(), name), 31);
}

TEST(TextFields, ToleranceTextIsCutTo49Characters) {
  tolerance_ent* tolerance = kv_create_tolerance_ent();
  const pnt_3d p{1, 1, 0}, x{1, 0, 0};
  const std::string sixty(60, 't');
  kv_set_tolerance_ent("DIM1", &p, sixty.c_str(), &x, tolerance);
  // Null strings keep the old style and text, so the values of the first call are the ones read
  // back below.
  kv_set_tolerance_ent(nullptr, &p, nullptr, &x, tolerance);
  // Both buffers start empty because the getter leaves them untouched when the record's string is
  // empty.
  char style[32] = "", text[50] = "";
  pnt_3d at, dir;
  kv_get_tolerance_ent(style, &at, text, &dir, tolerance);
  EXPECT_STREQ(style, "DIM1");
  EXPECT_EQ(std::string(text), sixty.substr(0, 49));
  kv_purge_tolerance_ent(tolerance);
}

TEST(TextFields, MtextStoresTheGivenStyleAndAdoptsPieces) {
  mtext_ent* mtext = kv_create_mtext_ent();
  list_hdr pieces{};
  char* piece = kv_create_char_array(3);
  // Three characters and the terminator need the 4 bytes named here.
  kv_strcpy(piece, 4, "abc");
  ll_add_list_item(&pieces, LL_TAIL, piece, LL_STRING);
  const pnt_3d p{}, x{1, 0, 0};
  kv_set_mtext_ent("ROMANS", &p, &x, 2.0, 10.0, 1, 5, &pieces, mtext);
  // Sets the header the record already has. This is fine because the setter copies it without
  // freeing the old pieces; the null style keeps "ROMANS".
  kv_set_mtext_ent(nullptr, &p, &x, 2.0, 10.0, 1, 5, &pieces, mtext);
  EXPECT_STREQ(mtext->style, "ROMANS");
  EXPECT_EQ(mtext->pieces.count, 1);
  // The same pointer as before: the characters are adopted, not copied, so the test does not free
  // them itself.
  EXPECT_EQ(mtext->pieces.head->data, piece);
  kv_purge_mtext_ent(mtext);
}

// The numeric setters give the previous value, or 0 without a record. The name functions differ:
// the setter answers 1 for stored, the getter the length, 3 for "BOX".
TEST(ShapeFields, NullRecordGivesZerosAndAccessorsWork) {
  EXPECT_EQ(kv_set_shape_size(2.5, nullptr), 0.0);
  EXPECT_EQ(kv_get_shape_insertpnt(nullptr).x, 0.0);
  EXPECT_EQ(kv_set_shape_name("BOX", nullptr), 0);
  shape_ent* shape = kv_create_shape_ent();
  EXPECT_EQ(kv_get_shape_xscale(shape), 1.0);
  EXPECT_EQ(kv_set_shape_size(2.5, shape), 0.0);
  EXPECT_EQ(kv_get_shape_size(shape), 2.5);
  EXPECT_EQ(kv_set_shape_name("BOX", shape), 1);
  char name[32];
  EXPECT_EQ(kv_get_shape_name(name, shape), 3);
  const pnt_3d p{3, 4, 0};
  EXPECT_EQ(kv_set_shape_insertpnt(&p, shape).x, 0.0);
  EXPECT_EQ(kv_get_shape_insertpnt(shape).y, 4.0);
  kv_purge_shape_ent(shape);
}

class TextConstruction : public DatabaseTest {};

// Building a text writes its height into the current style's table entry, which is found by name.
// The list's current item is set to the head to show that neither the search nor the update moves
// it.
TEST_F(TextConstruction, TextTakesCurrentStyleAndSetsItsLastHeight) {
  style_tbl* other = kv_create_style_tbl("OTHER");
  style_tbl* current = kv_create_style_tbl("Plan");
  ASSERT_GT(kv_update_style_table(db, UPDATE_ADD, other), 0);
  ASSERT_GT(kv_update_style_table(db, UPDATE_ADD, current), 0);
  kv_set_sys_textstyle(db, "Plan");
  db->style_list->current = db->style_list->head;

  // Remembered so that the other style can be shown to be unaffected without relying on its
  // default.
  const double other_height = other->last_height;
  const pnt_3d at{1, 2, 0}, align{};
  EntityPtr made(kv_construct_text(db, &at, "Kitchen", 3.5, 1.0, 0.0, 0.0, 0, 0, 0, &align));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->entity_type, ENTITY_TEXT);
  const auto* text = static_cast<text_ent*>(made->geometry);
  EXPECT_STREQ(text->text, "Kitchen");
  EXPECT_STREQ(text->name, "Plan");
  EXPECT_EQ(current->last_height, 3.5);
  EXPECT_EQ(other->last_height, other_height);
  EXPECT_EQ(db->style_list->current, db->style_list->head);

  // A style of another letter case is another style.
  kv_set_sys_textstyle(db, "PLAN");
  // The text is still built with 7.0, but "PLAN" matches no table entry, so "Plan" keeps 3.5.
  EntityPtr second(kv_construct_text(db, &at, "Bath", 7.0, 1.0, 0.0, 0.0, 0, 0, 0, &align));
  EXPECT_EQ(current->last_height, 3.5);
  EXPECT_EQ(kv_construct_text(nullptr, &at, "x", 1, 1, 0, 0, 0, 0, 0, &align), nullptr);
}

TEST_F(TextConstruction, ShapeEntity) {
  const pnt_3d at{5, 5, 0};
  // The numbers are size, rotation, x scale and oblique angle. All differ, so the checks below
  // catch a swap between them.
  EntityPtr made(kv_construct_shape(db, &at, "DOOR", 2.0, 45.0, 1.5, 10.0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->entity_type, ENTITY_SHAPE);
  const auto* shape = static_cast<shape_ent*>(made->geometry);
  EXPECT_STREQ(shape->name, "DOOR");
  EXPECT_EQ(shape->xscale, 1.5);
  EXPECT_EQ(shape->obangle, 10.0);
}

}  // namespace

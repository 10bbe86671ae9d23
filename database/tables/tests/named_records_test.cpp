// The read and fill functions of layers, line types, materials, text styles,
// application names and multi-line styles.

#include "database/kvdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(LayerRecord, FillReadAndName) {
  layer_tbl record{};
  kv_set_layer_tbl("", 128, 3, "", &record);
  char name[32], linetype[32];
  int32_t flags, color;
  kv_get_layer_tbl(name, &flags, &color, linetype, &record);
  EXPECT_STREQ(name, "0");
  EXPECT_STREQ(linetype, "CONTINUOUS");
  EXPECT_EQ(flags, 128);
  // The colour and status setters return the value they replace: 3 and 128 are what the fill call
  // stored.
  EXPECT_EQ(kv_set_layer_color(&record, 5), 3);
  EXPECT_EQ(kv_set_layer_status(&record, 4), 128);
  // Status 4, set just above, is what makes the layer count as locked.
  EXPECT_EQ(kv_layer_locked(&record), 1);

  // Forty characters go in and 31 come back, as the last byte of the 32 is kept for the
  // terminator.
  kv_set_layer_name(&record, std::string(40, 'n').c_str());
  EXPECT_EQ(std::string(kv_get_layer_name(&record)), std::string(31, 'n'));
  // A null buffer gives length 0 instead of a copy; with a buffer, the result is the number of
  // characters copied.
  EXPECT_EQ(kv_get_layer_namevb(&record, nullptr), 0);
  EXPECT_EQ(kv_get_layer_namevb(&record, name), 31);
  kv_set_layer_line_style(&record, "DASHED");
  EXPECT_EQ(kv_get_layer_line_stylevb(&record, linetype), 6);
  EXPECT_STREQ(kv_get_layer_line_style(&record), "DASHED");
}

// Bit positions count from the top of a 16-bit word, starting at 1: position 1 reaches 32768,
// position 2 reaches 16384 and position 16 reaches 1. A negative value such as -1 has all of these
// bits set.
TEST(LayerRecord, BitSetLooksAtTheLeadingBits) {
  EXPECT_EQ(kv_bit_set(32768, 1), 1);
  EXPECT_EQ(kv_bit_set(16384, 1), 0);
  EXPECT_EQ(kv_bit_set(16384, 2), 1);
  EXPECT_EQ(kv_bit_set(1, 16), 1);
  EXPECT_EQ(kv_bit_set(-1, 1), 1);
}

TEST(LtypeRecord, SimplePatternsReadBackOthersAsTheSolidLine) {
  ltype_tbl* record = kv_create_ltype_tbl("DASHED");
  record->handle = 5;
  // Fourteen values, more than a record can hold, so the same array serves both the two-dash
  // pattern and the overlong one at the end.
  const double dashes[14] = {0.5, -0.25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  kv_set_ltype_tbl("DASHED", 64, "Dashed", 65, 2, 0.75, dashes, record);
  // The setter resets the whole record before filling it, so a handle given earlier does not
  // survive.
  EXPECT_EQ(record->handle, 0u);

  char name[32], description[48];
  int32_t flags, alignment, count;
  double length, back[KV_LTYPE_ELEMENTS] = {};
  kv_get_ltype_tbl(name, &flags, description, &alignment, &count, &length, back, record);
  EXPECT_STREQ(name, "DASHED");
  EXPECT_STREQ(description, "Dashed");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(back[0], 0.5);
  EXPECT_EQ(back[1], -0.25);

  // A text on the third dash makes it complex.
  record->dash_count = 3;
  record->elements[2].element_type = 2;
  // Fills the array with a marker so that entries the getter writes can be told from those it
  // leaves alone.
  for (double& value : back) value = 9.0;
  kv_get_ltype_tbl(name, &flags, description, &alignment, &count, &length, back, record);
  EXPECT_STREQ(name, "CONTINUOUS");
  EXPECT_STREQ(description, "Solid Line");
  EXPECT_EQ(flags, 64);
  EXPECT_EQ(alignment, 65);
  EXPECT_EQ(count, 0);
  // With a dash count of three, index 2 is zeroed while index 3 keeps its 9.0: the getter clears
  // the counted dashes and does not write beyond them.
  EXPECT_EQ(back[2], 0.0);
  EXPECT_EQ(back[3], 9.0);

  // More dashes than the record holds are cut to its elements.
  kv_set_ltype_tbl("MANY", 0, "Many", 65, 14, 1.0, dashes, record);
  EXPECT_EQ(record->dash_count, KV_LTYPE_ELEMENTS);
  // Index 11 holds 10.0, the twelfth value of the array, so the dashes that fit are stored in
  // order and the surplus at the end is dropped.
  EXPECT_EQ(record->elements[11].dash_length, 10.0);
  kv_purge_ltype_tbl(record);
}

// Material texts may fill their fields completely, leaving no terminator. The reader has to stop
// at the field's width, 32 for the name and 128 for the description.
TEST(MaterialRecord, FullFieldsAreReadNoFurtherThanTheirWidth) {
  material_tbl record{};
  kv_init_material_tbl(&record);
  const std::string long_text(200, 'd'), full_name(32, 'n');
  kv_set_material_tbl(4, full_name.c_str(), long_text.c_str(), 0.5f, 0.25f, 1.0f, 0.1f, 1.0f, 7u, 3,
                      &record);
  // The explicit length matters: a full description has no terminator inside its 128 bytes, so
  // reading it as a C string would run on into the next field.
  EXPECT_EQ(std::string(record.description, 128), long_text.substr(0, 128));

  char name[40], description[140];
  // The buffers are wider than the fields and filled with 'x', so a byte written past the field's
  // width shows up as a changed marker.
  std::memset(name, 'x', sizeof name);
  std::memset(description, 'x', sizeof description);
  int32_t id, exponent;
  float words[5];
  uint32_t reserved;
  kv_get_material_tbl(&id, name, description, &words[0], &words[1], &words[2], &words[3], &words[4],
                      &reserved, &exponent, &record);
  EXPECT_EQ(std::string(name, 32), full_name);
  // A name of exactly 32 characters comes back without a terminator, so callers that may meet one
  // must bound their own reading.
  EXPECT_EQ(name[32], 'x');
  EXPECT_EQ(description[128], 'x');
  EXPECT_EQ(id, 4);
  EXPECT_EQ(words[1], 0.25f);
  EXPECT_EQ(reserved, 7u);
  EXPECT_EQ(exponent, 3);

  kv_set_material_tbl(4, "BRICK", std::string(60, 'a').c_str(), 0, 0, 0, 0, 1, 0, 1, &record);
  // A short text after a 60-character one must read back as ten characters, with nothing of the
  // longer text behind it.
  kv_set_material_tbl(4, "BRICK", "ten chars.", 0, 0, 0, 0, 1, 0, 1, &record);
  kv_get_material_tbl(&id, name, description, &words[0], &words[1], &words[2], &words[3], &words[4],
                      &reserved, &exponent, &record);
  EXPECT_STREQ(description, "ten chars.");
  EXPECT_STREQ(name, "BRICK");
}

TEST(StyleRecords, FillAndRead) {
  style_tbl* style = kv_create_style_tbl("NONAME");
  EXPECT_STREQ(style->name, "STANDARD");
  kv_set_truetype_font(std::string(40, 't').c_str(), style);
  EXPECT_EQ(std::string(style->truetype_font), std::string(31, 't'));
  // 127 characters are the most that a 128-byte field takes with its terminator. The whole-record
  // setter keeps them all, unlike the single-font setters, which cut at 31.
  const std::string font(127, 'f');
  kv_set_style_tbl("S", 1, 2.0, 0.8, 15.0, 4, 0.3, font.c_str(), "", "Arial", style);
  char name[32], file[128], bigfont[128], truetype[128];
  int32_t flags, generation;
  double height, width, oblique, last;
  kv_get_style_tbl(name, &flags, &height, &width, &oblique, &generation, &last, file, bigfont,
                   truetype, style);
  EXPECT_EQ(std::string(file), font);
  EXPECT_STREQ(truetype, "Arial");
  EXPECT_EQ(width, 0.8);
  // The 32-byte name buffer is enough here, because this getter cuts the 127-character font name
  // to 31.
  kv_get_primary_font(name, style);
  EXPECT_EQ(std::string(name), std::string(31, 'f'));
  kv_purge_style_tbl(style);

  appid_tbl* appid = kv_create_appid_tbl(nullptr);
  EXPECT_STREQ(appid->name, "NONAME");
  kv_set_appid_tbl("VORN", 2, appid);
  kv_get_appid_tbl(name, &flags, appid);
  EXPECT_STREQ(name, "VORN");
  EXPECT_EQ(flags, 2);
  kv_purge_appid_tbl(appid);
}

TEST(StyleRecords, MultiLineStyleKeepsDefaultsAndCutsTheDescription) {
  mlstyle_tbl* record = kv_create_mlstyle_tbl(nullptr);
  mlstyle_element elements[KV_MLSTYLE_ELEMENTS];
  // Starting from the record's own elements keeps colour 256 in the entries the test does not
  // touch, which the check on element 15 relies on. The copy is separate because the setter clears
  // the record before it reads the elements.
  std::memcpy(elements, record->elements, sizeof elements);
  elements[0].offset = 0.5;
  elements[1].offset = -0.5;
  record->handle = 8;
  kv_set_mlstyle_tbl(nullptr, 0, std::string(100, 'd').c_str(), 90, 90, 2, 9008, elements, record);
  EXPECT_STREQ(record->name, "NONAME");
  // The handle is gone because the setter resets the record first; the null name then leaves the
  // default from that reset.
  EXPECT_EQ(record->handle, 0u);

  char name[32], description[32];
  int32_t flags, count, fill;
  double start, end;
  mlstyle_element back[KV_MLSTYLE_ELEMENTS];
  kv_get_mlstyle_tbl(name, &flags, description, &start, &end, &count, &fill, back, record);
  EXPECT_EQ(std::string(description), std::string(31, 'd'));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(back[1].offset, -0.5);
  EXPECT_EQ(back[15].color, 256);
  kv_purge_mlstyle_tbl(record);
}

}  // namespace

// Paper-space VIEWPORT entities with their extended data, and the
// multi-line styles of the OBJECTS section.

#include "database/dxf/tests/entity_fixture.h"
#include "kernel/support/list_walk.h"

#include <string>
#include <vector>

namespace {

using dxftest::pairs;
using dxftest::ReadEntity;

// Feeds DXF text to the readers and checks the records they fill in. ReadEntity turns the text of
// one entity into a record, while Objects wraps a body in an OBJECTS section, reads it into a new
// database and lists the multi-line styles found there. Both take group codes and values as
// alternating lines. The last test calls the section finder and the style reader directly for
// their result codes.
std::vector<std::string> names(const list_hdr* list) {
  std::vector<std::string> result;
  for (const list_item* item : vorn::items(list))
    result.emplace_back(static_cast<const char*>(item->data));
  return result;
}

TEST(DxfViewport, ExtendedDataByPosition) {
  // Groups with the same code are told apart by their order. The 1040 values fill, in turn, the
  // twist angle 0.1, the view height 8, the centre (5, 4), the lens 50, both clips, and then the
  // snap and grid numbers. The first 1070 is the version and the last is the plot flag, so one
  // group missing would shift those behind it.
  ReadEntity full(
      pairs({"0",    "VIEWPORT", "8",    "0",     "67",   "1",     "48",   "3",    "10",   "5",
             "20",   "4",        "30",   "0",     "40",   "10",    "41",   "8",    "68",   "1",
             "69",   "2",        "1001", "ACAD",  "1000", "MVIEW", "1002", "{",    "1070", "16",
             "1010", "1",        "1020", "2",     "1030", "3",     "1010", "0",    "1020", "0.5",
             "1030", "1",        "1040", "0.1",   "1040", "8",     "1040", "5",    "1040", "4",
             "1040", "50",       "1040", "0.5",   "1040", "-0.5",  "1070", "1",    "1070", "100",
             "1070", "1",        "1070", "3",     "1070", "0",     "1070", "1",    "1070", "0",
             "1070", "2",        "1040", "0.25",  "1040", "0.5",   "1040", "0.75", "1040", "1",
             "1040", "1.5",      "1040", "2",     "1040", "2.5",   "1070", "1",    "1002", "{",
             "1003", "WALLS",    "1003", "DOORS", "1003", "FURN",  "1002", "}",    "1002", "}"}));
  ASSERT_EQ(full.type(), ENTITY_VIEWPORT);
  EXPECT_EQ(full.get()->space, 1);
  // Group 48 says 3 in the text, yet the scale stays 1.
  EXPECT_EQ(full.get()->lscale, 1.0);
  const auto& v = full.as<viewport_ent>();
  EXPECT_EQ(v.center.x, 5.0);
  EXPECT_EQ(v.width, 10.0);
  EXPECT_EQ(v.height, 8.0);
  EXPECT_EQ(v.status, 1);
  EXPECT_EQ(v.id, 2);
  EXPECT_STREQ(v.app_name, "ACAD");
  // The field ends up with the closing brace of the last 1002, not with MVIEW from group 1000.
  EXPECT_STREQ(v.data_name, "}");
  EXPECT_EQ(v.xdata_version, 16);
  EXPECT_EQ(v.target.z, 3.0);
  EXPECT_EQ(v.view_direction.y, 0.5);
  EXPECT_EQ(v.twist_angle, 0.1);
  EXPECT_EQ(v.view_height, 8.0);
  EXPECT_EQ(v.view_center.x, 5.0);
  EXPECT_EQ(v.view_center.y, 4.0);
  EXPECT_EQ(v.lens_length, 50.0);
  EXPECT_EQ(v.front_clip, 0.5);
  EXPECT_EQ(v.back_clip, -0.5);
  EXPECT_EQ(v.view_mode, 1);
  EXPECT_EQ(v.circle_zoom, 100);
  EXPECT_EQ(v.fast_zoom, 1);
  EXPECT_EQ(v.ucsicon, 3);
  EXPECT_EQ(v.snap_on, 0);
  EXPECT_EQ(v.grid_on, 1);
  EXPECT_EQ(v.snap_style, 0);
  EXPECT_EQ(v.snap_isopair, 2);
  EXPECT_EQ(v.snap_angle, 0.25);
  EXPECT_EQ(v.snap_base.y, 0.75);
  EXPECT_EQ(v.snap_spacing.x, 1.0);
  EXPECT_EQ(v.snap_spacing.y, 1.5);
  EXPECT_EQ(v.grid_spacing.x, 2.0);
  EXPECT_EQ(v.grid_spacing.y, 2.5);
  EXPECT_EQ(v.hidden_in_plot, 1);
  EXPECT_EQ(names(v.frozen_layers), (std::vector<std::string>{"WALLS", "DOORS", "FURN"}));

  // No extended data: no view fields and no list.
  ReadEntity bare(pairs({"0", "VIEWPORT", "10", "1", "69", "3"}));
  EXPECT_EQ(bare.as<viewport_ent>().frozen_layers, nullptr);
  EXPECT_EQ(bare.as<viewport_ent>().view_height, 0.0);
  EXPECT_EQ(bare.as<viewport_ent>().id, 3);

  // A long application name keeps four characters; a fifteenth 1040 and the
  // 1000 are passed over; a later run of layers replaces the first.
  std::vector<std::string> groups = {"0",    "VIEWPORT", "1001", "ACADX", "1000", "X",
                                     "1003", "A",        "1003", "B",     "1002", "}"};
  // Numbering the values by position shows where they land: the 14th is the last one with a field,
  // so the grid's y spacing must read 14 and not 15.
  for (int i = 1; i <= 15; ++i) groups.insert(groups.end(), {"1040", std::to_string(i)});
  // The empty layer name adds nothing to the list, which holds C alone.
  groups.insert(groups.end(), {"1003", "C", "1003", "", "1002", "}"});
  std::string text;
  for (const std::string& group : groups) text += group + "\r\n";
  ReadEntity odd(text);
  const auto& o = odd.as<viewport_ent>();
  EXPECT_STREQ(o.app_name, "ACAD");
  EXPECT_EQ(o.grid_spacing.y, 14.0);
  EXPECT_EQ(names(o.frozen_layers), std::vector<std::string>{"C"});
  EXPECT_STREQ(o.data_name, "}");
}

struct Objects {
  // Members are initialised in the order they are declared, so the database and the open text both
  // exist before the body reads one into the other.
  explicit Objects(const std::string& body)
      : database(kv_create_data_area()),
        dxf(pairs({"0", "SECTION", "2", "OBJECTS"}) + body + pairs({"0", "ENDSEC", "0", "EOF"})) {
    kv_dxfi_read_objects_section(dxf.get(), database);
  }
  ~Objects() { kv_purge_data_area(database); }
  // The pointers still belong to the database, so they are good only while this object lives.
  std::vector<mlstyle_tbl*> styles() const {
    std::vector<mlstyle_tbl*> result;
    const list_hdr* list = kv_get_data_list(database, TABLE_MLSTYLE);
    for (const list_item* item : vorn::items(list))
      result.push_back(static_cast<mlstyle_tbl*>(item->data));
    return result;
  }
  data_area* database;
  dxftest::OpenDxf dxf;
};

TEST(DxfObjects, MultiLineStyles) {
  // A new database may hold styles of its own; the tests count from this number and find the added
  // ones behind it.
  const size_t before = Objects("").styles().size();
  const std::string description(300, 'd');
  std::string walls =
      pairs({"0", "MLINESTYLE", "5", "1C", "2", "WALLS", "3"}) + description + "\r\n" +
      pairs({"70",  "0",  "62", "0", "51",      "90", "52",   "90", "71",  "2", "49",
             "0.5", "62", "7",  "6", "BYLAYER", "49", "-0.5", "62", "256", "6", "DASHED"});
  Objects two(walls + pairs({"0", "MLINESTYLE", "2", "FENCE", "71", "1", "0", "DICTIONARY", "3",
                             "X", "0", "MLINESTYLE", "2", "LAST"}));
  const auto styles = two.styles();
  ASSERT_EQ(styles.size(), before + 3);
  const mlstyle_tbl& w = *styles[before];
  EXPECT_STREQ(w.name, "WALLS");
  EXPECT_EQ(w.handle, 0x1Cu);
  // Of the 300 characters 253 are kept.
  EXPECT_EQ(std::string(w.description), description.substr(0, 253));
  // The file's 62 of 0 is read as 9008. For the first element below, 7 is read as 0, while 256
  // stays as it is.
  EXPECT_EQ(w.fill_color, 9008);
  EXPECT_EQ(w.start_angle, 90.0);
  EXPECT_EQ(w.element_count, 2);
  EXPECT_EQ(w.elements[0].offset, 0.5);
  EXPECT_EQ(w.elements[0].color, 0);
  EXPECT_EQ(w.elements[1].color, 256);
  EXPECT_STREQ(w.elements[1].linetype, "DASHED");
  EXPECT_STREQ(styles[before + 1]->name, "FENCE");
  // The object after the dictionary is read too.
  EXPECT_STREQ(styles[before + 2]->name, "LAST");

  // A style behind an opening dictionary is not read, whereas LAST above, with styles ahead of the
  // dictionary, is.
  Objects dictionary_first(
      pairs({"0", "DICTIONARY", "3", "ACAD_MLINESTYLE", "0", "MLINESTYLE", "2", "WALLS"}));
  EXPECT_EQ(dictionary_first.styles().size(), before);

  std::string many = pairs({"0", "MLINESTYLE", "2", "MANY"});
  // Eighteen offsets, 0 to 17, are more than a style keeps: index 15 must still hold 15, untouched
  // by the two that follow.
  for (int i = 0; i < 18; ++i)
    many += pairs({"49", std::to_string(i).c_str(), "62", "1", "62", "2", "6", "X"});
  Objects eighteen(many);
  const mlstyle_tbl& m = *eighteen.styles().back();
  EXPECT_EQ(m.elements[15].offset, 15.0);
  // No 62 stands before the first 49 here. The fill colour ends as 1 and element 0 as 2, the first
  // and second 62 of the text.
  EXPECT_EQ(m.fill_color, 1);
  EXPECT_EQ(m.elements[0].color, 2);
}

TEST(DxfObjects, SectionFinderAndObjectResults) {
  // A group 2 "OBJECTS" outside a section header is not the section.
  dxftest::OpenDxf no_section(pairs(
      {"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "OBJECTS", "0", "ENDSEC", "0", "EOF"}));
  EXPECT_EQ(kv_dxfi_find_objects_section(no_section.get(), 0), 2);
  EXPECT_EQ(kv_dxfi_find_objects_section(nullptr, 0), 1);

  dxftest::OpenDxf cut(pairs({"0", "MLINESTYLE", "2", "CUT"}));
  int32_t code = -1;
  char value[256] = "";
  // The style reader expects its caller to have read the opening group 0 already.
  ASSERT_EQ(kv_dxfi_read_grpval(cut.get(), &code, value), 0);
  mlstyle_tbl* style = kv_create_mlstyle_tbl("NONAME");
  // The text ends before another group 0 closes the style, which gives -2. A missing style gives
  // -1, even with the text used up.
  EXPECT_EQ(kv_dxfi_get_mlstyle(cut.get(), style, &code, value), -2);
  EXPECT_EQ(kv_dxfi_get_mlstyle(cut.get(), nullptr, &code, value), -1);
  kv_purge_mlstyle_tbl(style);
}

}  // namespace

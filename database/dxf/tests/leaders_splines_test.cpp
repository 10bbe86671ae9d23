// LEADER, MLINE and SPLINE: what the readers keep and what the writers give
// back to them.

#include "database/dxf/tests/entity_fixture.h"

#include <vector>

namespace {

using dxftest::groupValues;
using dxftest::pairs;
using dxftest::ReadEntity;
using dxftest::written;
using Strings = std::vector<std::string>;

// The strings become CRLF-ended lines in the order given, so a caller has to push codes and values
// by turns: {"10", "5"} gives "10\r\n5\r\n". Nothing here checks that the pairs are complete.
std::string joined(const std::vector<std::string>& groups) {
  std::string text;
  for (const std::string& group : groups) text += group + "\r\n";
  return text;
}

// The entity written by its writer and read again by its reader.
struct ReadBack {
  // Members are initialised in the order they are declared, so text must stay declared before
  // read, which is built from it.
  explicit ReadBack(entity* record) : text(written(record)), read(text) {}
  std::string text;
  ReadEntity read;
};

TEST(DxfLeader, VerticesColourAndSizes) {
  // The vertices are repeated 10, 20, 30 triples and the 340 handle is in hexadecimal; the sizes
  // in 40 and 41 have fractions on purpose, to show what the record does with them.
  ReadEntity leader(pairs(
      {"0",  "LEADER", "5",  "2B", "8",   "NOTES", "77",  "5",   "3",   "STANDARD", "71",  "1",
       "72", "0",      "73", "3",  "40",  "2.5",   "41",  "7.9", "76",  "3",        "10",  "0",
       "20", "0",      "30", "1",  "10",  "2",     "20",  "1",   "30",  "2",        "10",  "4",
       "20", "1",      "30", "3",  "340", "1F",    "211", "1",   "221", "0",        "231", "0"}));
  ASSERT_EQ(leader.type(), ENTITY_LEADER);
  const auto& l = leader.as<leader_ent>();
  EXPECT_EQ(leader.get()->color, 5);
  EXPECT_EQ(l.nverts, 3);
  // Reading verts[2] below needs both checks: a leader without vertices has a null verts.
  ASSERT_NE(l.verts, nullptr);
  EXPECT_EQ(l.verts[2].x, 4.0);
  EXPECT_EQ(l.verts[2].z, 3.0);
  // Both sizes lose their fraction and are not rounded: 2.5 becomes 2 and 7.9 becomes 7.
  EXPECT_EQ(l.textheight, 2);
  EXPECT_EQ(l.textwidth, 7);
  EXPECT_EQ(l.annotation, 0x1Fu);
  EXPECT_EQ(l.hdir.x, 1.0);

  ReadBack back(leader.get());
  EXPECT_EQ(groupValues(back.text, "76"), Strings{"  3"});
  // The fraction was already lost in reading, so the source's 2.5 comes out as 2.000000.
  EXPECT_EQ(groupValues(back.text, "40"), Strings{"2.000000"});
  EXPECT_EQ(groupValues(back.text, "340"), Strings{"1F"});
  // One 30 is written for each vertex, in the order they were read, which shows that z stays with
  // its own point.
  EXPECT_EQ(groupValues(back.text, "30"), (Strings{"1.000000", "2.000000", "3.000000"}));
  const auto& again = back.read.as<leader_ent>();
  EXPECT_EQ(again.nverts, 3);
  EXPECT_EQ(again.verts[1].y, 1.0);
  EXPECT_EQ(again.creation, 3);
  EXPECT_EQ(again.annotation, 0x1Fu);
  EXPECT_EQ(back.read.get()->color, 5);

  // 150 vertices keep 100; no 30 gives z 0; 77 = 0 is the block's colour.
  std::vector<std::string> many = {"0", "LEADER", "77", "0"};
  // Each x equals its index, so the x of 99 at the last kept vertex shows that the first hundred
  // stay and the later fifty are dropped.
  for (int i = 0; i < 150; ++i) many.insert(many.end(), {"10", std::to_string(i), "20", "1"});
  ReadEntity long_leader(joined(many));
  const auto& ll = long_leader.as<leader_ent>();
  // The 0 of group 77 is not stored as it stands: the record holds 9008 for it, while the 5 above
  // was kept unchanged.
  EXPECT_EQ(long_leader.get()->color, 9008);
  ASSERT_EQ(ll.nverts, 100);
  EXPECT_EQ(ll.verts[99].x, 99.0);
  EXPECT_EQ(ll.verts[99].z, 0.0);

  // A bare LEADER leaves verts null, and the writer still has to take such a record. Its missing
  // style name is written as one blank, so the value line of group 3 is not empty.
  ReadEntity no_dimstyle(pairs({"0", "LEADER"}));
  EXPECT_EQ(no_dimstyle.as<leader_ent>().verts, nullptr);
  EXPECT_EQ(groupValues(written(no_dimstyle.get()), "3"), Strings{" "});
}

// The groups of each vertex's element sets in order, numbers as numbers.
std::vector<std::pair<int, double>> elementGroups(const std::string& text) {
  // Comparing numbers rather than text lets a source "0.5" equal a written "0.500000", and stoi
  // skips the blanks that pad written codes. Group 11 marks where each vertex starts, so a value
  // that moved to another vertex changes the result even if the order of the other groups stays
  // the same.
  std::vector<std::pair<int, double>> found;
  const std::vector<std::string> all = dxftest::lines(text);
  // Lines go in pairs of code and value; the test on i + 1 leaves out a last code that has no
  // value.
  for (size_t i = 0; i + 1 < all.size(); i += 2) {
    const int code = std::stoi(all[i]);
    if (code == 11 || code == 41 || code == 42 || code == 74 || code == 75)
      found.emplace_back(code, std::stod(all[i + 1]));
  }
  return found;
}

// Each vertex carries a set of values for each element of the style: the
// records keep them apart and the writer gives them back as they came.
TEST(DxfMline, VertexRecordsAndParameters) {
  // Two vertices of two elements each. The first has 2 and 2 parameters and one fill value, on its
  // second element; the second has 1 and 4 parameters and no fill, so the counts differ both
  // between elements and between vertices.
  const std::string text = pairs(
      {"0",  "MLINE", "2",  "WALL", "340", "1A", "40", "1", "70", "0",    "71", "3",    "72", "2",
       "73", "2",     "10", "0",    "20",  "0",  "30", "0", "11", "0",    "21", "0",    "31", "0",
       "12", "1",     "22", "0",    "32",  "0",  "13", "0", "23", "1",    "33", "0",    "74", "2",
       "41", "0",     "41", "0.5",  "75",  "0",  "74", "2", "41", "0",    "41", "-0.5", "75", "1",
       "42", "3",     "11", "5",    "21",  "0",  "31", "0", "12", "1",    "22", "0",    "32", "0",
       "13", "0",     "23", "1",    "33",  "0",  "74", "1", "41", "0.25", "75", "0",    "74", "4",
       "41", "-0.25", "41", "1",    "41",  "2",  "41", "3", "75", "0"});
  ReadEntity mline(text);
  ASSERT_EQ(mline.type(), ENTITY_MLINE);
  const auto& m = mline.as<mline_ent>();
  EXPECT_STREQ(m.style, "WALL");
  EXPECT_EQ(m.style_handle, 0x1Au);
  EXPECT_EQ(m.nelems, 2);
  ASSERT_EQ(ll_get_list_count(&m.vertices), 2);
  const auto* first = static_cast<mlvert*>(m.vertices.head->data);
  const auto* second = static_cast<mlvert*>(m.vertices.tail->data);
  EXPECT_EQ(first->nelems, 2);
  // The parameters of all elements lie one after another in a single array, and elem_nparams tells
  // where to cut it: with counts 2 and 2, element 0 has params[0] and [1], element 1 has params[2]
  // and [3].
  EXPECT_EQ(std::vector<double>(first->params, first->params + first->nparams),
            (std::vector<double>{0, 0.5, 0, -0.5}));
  EXPECT_EQ((std::vector<int32_t>{first->elem_nparams[0], first->elem_nparams[1]}),
            (std::vector<int32_t>{2, 2}));
  EXPECT_EQ((std::vector<int32_t>{first->elem_nfill[0], first->elem_nfill[1]}),
            (std::vector<int32_t>{0, 1}));
  // Fill values are packed the same way. Element 0 has none, so fill[0] belongs to element 1.
  EXPECT_EQ(first->fill[0], 3.0);
  EXPECT_EQ(second->pnt.x, 5.0);
  EXPECT_EQ(second->miter.y, 1.0);
  // Here the counts are 1 and 4, so the second element starts at params[1].
  EXPECT_EQ(std::vector<double>(second->params, second->params + second->nparams),
            (std::vector<double>{0.25, -0.25, 1, 2, 3}));
  EXPECT_EQ(second->elem_nparams[1], 4);

  ReadBack back(mline.get());
  EXPECT_EQ(elementGroups(back.text), elementGroups(text));
  // A written file holds no style "WALL", whatever handle the source gave it.
  EXPECT_EQ(groupValues(back.text, "340"), Strings{"0"});
  // A second trip through reader and writer must not change the sets either.
  EXPECT_EQ(elementGroups(dxftest::written(back.read.get())), elementGroups(text));

  // Parameters past sixteen are dropped, and the writer counts what it writes.
  std::vector<std::string> groups = {"0", "MLINE", "2", "", "11", "1", "74", "18"};
  for (int i = 0; i < 18; ++i) groups.insert(groups.end(), {"41", std::to_string(i)});
  ReadEntity wide(joined(groups));
  const auto* vertex = static_cast<mlvert*>(wide.as<mline_ent>().vertices.head->data);
  // Of the values 0 to 17 the first sixteen stay, so the last one kept is 15.
  EXPECT_EQ(vertex->nparams, 16);
  EXPECT_EQ(vertex->params[15], 15.0);
  const std::string wide_text = written(wide.get());
  EXPECT_EQ(groupValues(wide_text, "2"), Strings{" "});
  // An empty style name is written with handle 1C, whereas the unknown name WALL above got 0.
  EXPECT_EQ(groupValues(wide_text, "340"), Strings{"1C"});
  // The count comes from the stored 16 and not from the source's 18, so it agrees with the number
  // of 41 groups that follow; a reader relies on that to find where the next element starts.
  EXPECT_EQ(groupValues(wide_text, "74"), Strings{"    16"});
  EXPECT_EQ(groupValues(wide_text, "41").size(), 16u);

  // Parameters before any vertex have no record to go to.
  ReadEntity early(pairs({"0", "MLINE", "41", "1", "42", "2"}));
  EXPECT_EQ(ll_get_list_count(&early.as<mline_ent>().vertices), 0);
}

// Runs the same curve twice, with x before y and with y before x, since a point has to come out
// whole whichever coordinate opens it.
TEST(DxfSpline, KnotsPointsAndWeights) {
  struct Case {
    const char* name;
    bool y_first;
  };
  for (const Case c : {Case{"10 first", false}, Case{"20 first", true}}) {
    std::vector<std::string> groups = {"0",  "SPLINE", "70", "8", "71", "3",     "72", "8",
                                       "73", "4",      "74", "0", "42", "1e-10", "43", "1e-10"};
    for (const char* knot : {"0", "0", "0", "0", "1", "1", "1", "1"})
      groups.insert(groups.end(), {"40", knot});
    const double points[4][2] = {{0, 0}, {1.5, 2}, {3, 2}, {4, 0}};
    for (const auto& p : points) {
      // to_string gives six decimals, which hold 1.5 and the whole numbers exactly, so the points
      // can be compared with EXPECT_EQ.
      const std::string x = std::to_string(p[0]), y = std::to_string(p[1]);
      if (c.y_first)
        groups.insert(groups.end(), {"20", y, "10", x, "30", "0"});
      else
        groups.insert(groups.end(), {"10", x, "20", y, "30", "0"});
      // Weights come out after all control points, whatever their place here.
      groups.insert(groups.end(), {"41", "1"});
    }
    ReadEntity spline(joined(groups));
    ASSERT_EQ(spline.type(), ENTITY_SPLINE) << c.name;
    const auto& s = spline.as<spline_ent>();
    EXPECT_EQ(s.degree, 3);
    EXPECT_EQ(ll_get_list_count(&s.knots), 8) << c.name;
    ASSERT_EQ(ll_get_list_count(&s.ctrl), 4) << c.name;
    // The second point is the first one with coordinates other than zero, so it shows a swap of x
    // and y that the first could not.
    const auto* second = static_cast<pnt_3d*>(s.ctrl.head->next->data);
    EXPECT_EQ(second->x, 1.5) << c.name;
    EXPECT_EQ(second->y, 2.0) << c.name;

    ReadBack back(spline.get());
    EXPECT_EQ(groupValues(back.text, "72"), Strings{"  8"});
    EXPECT_EQ(groupValues(back.text, "73"), Strings{"  4"});
    EXPECT_EQ(groupValues(back.text, "74"), Strings{"  0"});
    // Seven decimals are too few for the tolerance of 1e-10, so it is written as zero.
    EXPECT_EQ(groupValues(back.text, "42"), Strings{"0.0000000"});
    EXPECT_EQ(groupValues(back.text, "10")[1], "1.500000000000000");
    EXPECT_EQ(groupValues(back.text, "40").size(), 8u);
    EXPECT_TRUE(groupValues(back.text, "11").empty());
    // Keeps the code of each pair only, so that positions below count groups and not lines.
    const Strings codes = [&] {
      Strings all = dxftest::lines(back.text), result;
      for (size_t i = 0; i < all.size(); i += 2) result.push_back(all[i]);
      return result;
    }();
    // All four weights after the last control point.
    const auto last_point = std::find(codes.rbegin(), codes.rend(), " 10");
    const auto first_weight = std::find(codes.begin(), codes.end(), " 41");
    // The reverse iterator is turned into a forward index: with five codes and the last " 10" at
    // index 3, rend() - last_point is 4, and 4 - 1 gives 3.
    EXPECT_GT(first_weight - codes.begin(), codes.rend() - last_point - 1);
    const auto& again = back.read.as<spline_ent>();
    EXPECT_EQ(ll_get_list_count(&again.weights), 4);
    EXPECT_EQ(static_cast<pnt_3d*>(again.ctrl.tail->data)->x, 4.0);
  }

  // Only fit points and tangents here: each 11 starts a new fit point, while 12 and 13 fill the
  // two tangents and add nothing to the list.
  ReadEntity fit(pairs({"0",  "SPLINE", "11", "0", "21", "0", "31", "1", "11", "1",
                        "21", "1",      "31", "2", "11", "2", "21", "0", "31", "3",
                        "12", "1",      "22", "0", "32", "",  "13", "0", "23", "1"}));
  const auto& f = fit.as<spline_ent>();
  ASSERT_EQ(ll_get_list_count(&f.fit), 3);
  EXPECT_EQ(static_cast<pnt_3d*>(f.fit.tail->data)->z, 3.0);
  EXPECT_EQ(f.start_tangent.x, 1.0);
  EXPECT_EQ(f.end_tangent.y, 1.0);
  const Strings fit_z = groupValues(written(fit.get()), "31");
  EXPECT_EQ(fit_z, (Strings{"1.000000000000000", "2.000000000000000", "3.000000000000000"}));
}

TEST(DxfImportedWriters, RefuseOtherRecords) {
  ReadEntity line(pairs({"0", "LINE", "10", "1"}));
  for (auto* writer :
       {kv_dxfo_put_leader_entity, kv_dxfo_put_mline_entity, kv_dxfo_put_spline_entity}) {
    // The result 1 and the empty output belong together: a writer has to check the record's type
    // before it prints its first group, or a refused record would leave half an entity in the
    // file.
    EXPECT_EQ(dxftest::printed([&](FILE* f) { EXPECT_EQ(writer(f, line.get()), 1); }), "");
    EXPECT_EQ(writer(nullptr, line.get()), 1);
    EXPECT_EQ(dxftest::printed([&](FILE* f) { EXPECT_EQ(writer(f, nullptr), 1); }), "");
  }
  // Hatches and viewports are never written.
  ReadEntity hatch(pairs({"0", "HATCH"}));
  // The general writer answers 50 for a type it does not write, which a caller can tell from the 1
  // of the single writers above.
  EXPECT_EQ(dxftest::printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_entity(f, hatch.get()), 50); }),
            "");
}

}  // namespace

// Fields of imported records. Items the setters must free or keep are checked
// by the sanitizer: a leak or a use after free fails the run.

#include "database/kvimported.h"
#include "kernel/kvrecord.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

list_hdr* numbers(std::initializer_list<double> values) {
  list_hdr* list = ll_create_list();
  for (double value : values) {
    // Each number is its own allocation, owned by the list until a spline adopts it.
    double* number = kv_create_rnumber();
    *number = value;
    ll_add_list_item(list, LL_TAIL, number, LL_RNUMBER);
  }
  return list;
}

list_hdr* points(int n) {
  list_hdr* list = ll_create_list();
  for (int k = 0; k < n; ++k) {
    // The x of each point is its index, so a test can tell from the value which point it is
    // looking at.
    pnt_3d* point = kv_create_pnt_3d();
    *point = {double(k), 0, 0};
    ll_add_list_item(list, LL_TAIL, point, LL_PNT_3D);
  }
  return list;
}

std::vector<double> values(const list_hdr& list) {
  std::vector<double> result;
  // Reads each item as a double, so it suits only lists built like those of numbers().
  for (list_item* item : vorn::items(&list)) result.push_back(*static_cast<double*>(item->data));
  return result;
}

// The header's items now belong to a record: only the header goes.
void dropHeader(list_hdr* list) {
  // Emptying the header first makes the purge find no items; otherwise it would free the nodes
  // that the record has just adopted.
  ll_init_list_hdr(list);
  ll_purge_list(list);
}

TEST(FillPattern, StoresLengthsScaledAndReturnsThemAsStored) {
  fill_pattern* record = kv_create_fill_pattern();
  // The last number, 2, is the scale: the base x of 1 becomes 2, the offset y of 0.125 becomes
  // 0.25, and the dashes 0.5 and -0.25 become 1 and -0.5.
  EXPECT_EQ(kv_set_fill_pattern(45, 1, 0, 0, 0.125, 0.5, -0.25, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 2, 2,
                                record),
            record);
  double angle, bx, by, ox, oy, d[6], scale;
  int32_t aux[6], ndash;
  kv_get_fill_pattern(&angle, &bx, &by, &ox, &oy, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &aux[0],
                      &aux[1], &aux[2], &aux[3], &aux[4], &aux[5], &ndash, &scale, record);
  // The angle is not a length and stays 45. Exact comparison works throughout, since these values
  // and their doubles have exact binary forms.
  EXPECT_EQ(angle, 45);
  EXPECT_EQ(bx, 2);
  EXPECT_EQ(oy, 0.25);
  EXPECT_EQ(d[0], 1.0);
  EXPECT_EQ(d[1], -0.5);
  EXPECT_EQ(aux[5], 6);
  EXPECT_EQ(ndash, 2);
  EXPECT_EQ(scale, 2);
  // Without a record there is nothing to fill, and the null comes back as the result.
  EXPECT_EQ(kv_set_fill_pattern(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, nullptr),
            nullptr);
  kv_purge_fill_pattern(record);
}

class HatchTest : public ::testing::Test {
 protected:
  // Purging the hatch must free whatever lists it holds at the end, so a test frees only what it
  // did not hand over.
  void TearDown() override { kv_purge_hatch_ent(record); }

  void set(const list_hdr* paths, const list_hdr* lines, const list_hdr* seeds) {
    const pnt_3d elevation{0, 0, 1};
    // The counts are taken from the lists, so they agree; a null list gives a count of 0 and
    // leaves the hatch's own list in place.
    kv_set_hatch_ent("ANSI31", &elevation, 0, 1, paths ? paths->count : 0, paths, 1, 1,
                     lines ? lines->count : 0, lines, 0.5, 2, 0, 0, seeds ? seeds->count : 0, seeds,
                     record);
  }
  static list_hdr* boundaryPaths(int n) {
    list_hdr* list = ll_create_list();
    for (int k = 0; k < n; ++k) {
      // The zeroed record gives the edge list an empty header that items can be added to straight
      // away.
      auto* path = static_cast<boundary_path*>(std::calloc(1, sizeof(boundary_path)));
      // The edge makes each path own something, so freeing the path alone would show up as a leak.
      ll_add_list_item(&path->edges, LL_TAIL, kv_create_arc_path(), DATATYPE_ARC_PATH);
      ll_add_list_item(list, LL_TAIL, path, 0);
    }
    return list;
  }
  static list_hdr* patternLines(int n) {
    list_hdr* list = ll_create_list();
    for (int k = 0; k < n; ++k) ll_add_list_item(list, LL_TAIL, kv_create_fill_pattern(), 0);
    return list;
  }

  // Each test gets a new fixture and so a new hatch. Its first name differs from the one set()
  // writes, which lets a test see the name change.
  hatch_ent* record = kv_create_hatch_ent("SOLID");
};

TEST_F(HatchTest, NewListsReplaceTheOldOnesWhichAreFreed) {
  list_hdr* paths = boundaryPaths(2);
  list_hdr* lines = patternLines(1);
  list_hdr* seeds = points(1);
  set(paths, lines, seeds);
  // The hatch owns the items from here on, and the three headers are still the test's to free.
  for (list_hdr* list : {paths, lines, seeds}) dropHeader(list);

  // The second lists differ in length from the first (1 path after 2, 3 lines after 1, 2 seeds
  // after 1), so a list left over from the first call would fail the counts below.
  paths = boundaryPaths(1);
  lines = patternLines(3);
  seeds = points(2);
  set(paths, lines, seeds);
  for (list_hdr* list : {paths, lines, seeds}) dropHeader(list);

  char name[32];
  pnt_3d elevation;
  int32_t solid, assoc, npaths, style, ptype, nlines, pdouble, nseeds;
  double angle, scale, pixel;
  list_hdr got_paths, got_lines, got_seeds;
  kv_get_hatch_ent(name, &elevation, &solid, &assoc, &npaths, &got_paths, &style, &ptype, &nlines,
                   &got_lines, &angle, &scale, &pdouble, &pixel, &nseeds, &got_seeds, record);
  EXPECT_STREQ(name, "ANSI31");
  EXPECT_EQ(elevation.z, 1);
  EXPECT_EQ(npaths, 1);
  EXPECT_EQ(got_paths.count, 1);
  EXPECT_EQ(nlines, 3);
  // The same head node shows that the getter copies the header and not the items. That is why the
  // copies are not purged here.
  EXPECT_EQ(got_lines.head, record->lines.head);
  EXPECT_EQ(got_seeds.count, 2);
  EXPECT_EQ(scale, 2);
}

// The getters' header copies handed back keep their items, appended ones too.
TEST_F(HatchTest, ListsHandedBackFromTheGetterKeepTheirItems) {
  list_hdr* paths = boundaryPaths(2);
  list_hdr* seeds = points(1);
  set(paths, nullptr, seeds);
  dropHeader(paths);
  dropHeader(seeds);

  // Plain copies of the headers stand in for the getter's output, which is made the same way.
  list_hdr paths_copy = record->paths, seeds_copy = record->seeds;
  pnt_3d* extra = kv_create_pnt_3d();
  // The append changes the tail and count of the copy only; the record's header still says one
  // seed until the copy is handed back.
  ll_add_list_item(&seeds_copy, LL_TAIL, extra, LL_PNT_3D);
  set(&paths_copy, nullptr, &seeds_copy);
  EXPECT_EQ(record->paths.count, 2);
  // Stops the test here if the count is wrong, since the next lines follow the tail and head.
  ASSERT_EQ(record->seeds.count, 2);
  EXPECT_EQ(record->seeds.tail->data, extra);
  // Reading the first seed proves it was not freed on the way; the sanitizer would report it
  // otherwise.
  EXPECT_EQ(static_cast<pnt_3d*>(record->seeds.head->data)->x, 0.0);
}

TEST(Spline, KnotsAreReplacedOrKeptAsTheirListSays) {
  spline_ent* record = kv_create_spline_ent();
  const pnt_3d tangent{1, 0, 0};
  list_hdr* knots = numbers({0, 0, 1, 1});
  list_hdr* ctrl = points(2);
  // Weights and fit points are null, so the new spline's empty lists stay empty.
  kv_set_spline_ent(8, 1, 4, 2, 0, 1e-10, 1e-10, 1e-10, &tangent, &tangent, knots, nullptr, ctrl,
                    nullptr, record);
  dropHeader(knots);
  dropHeader(ctrl);

  int32_t flags, degree, nknots, nctrl, nfit;
  double tolerances[3];
  pnt_3d start, end;
  list_hdr got_knots, got_weights, got_ctrl, got_fit;
  kv_get_spline_ent(&flags, &degree, &nknots, &nctrl, &nfit, &tolerances[0], &tolerances[1],
                    &tolerances[2], &start, &end, &got_knots, &got_weights, &got_ctrl, &got_fit,
                    record);
  EXPECT_EQ(values(got_knots), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(got_weights.count, 0);
  EXPECT_EQ(start.x, 1);

  // All four copies go back at once, the empty ones included, and the knots must survive with
  // their values unchanged.
  kv_set_spline_ent(8, 1, 4, 2, 0, 1e-10, 1e-10, 1e-10, &tangent, &tangent, &got_knots,
                    &got_weights, &got_ctrl, &got_fit, record);
  EXPECT_EQ(values(record->knots), (std::vector<double>{0, 0, 1, 1}));

  knots = numbers({0, 1});
  // Only the knots are given this time. The four old ones are freed and replaced, while the null
  // lists keep the rest.
  kv_set_spline_ent(8, 1, 2, 2, 0, 1e-10, 1e-10, 1e-10, &tangent, &tangent, knots, nullptr, nullptr,
                    nullptr, record);
  dropHeader(knots);
  EXPECT_EQ(values(record->knots), (std::vector<double>{0, 1}));
  // The two control points from the first call are still there, since no list was given for them.
  EXPECT_EQ(record->ctrl.count, 2);
  kv_purge_spline_ent(record);
}

TEST(Mline, AdoptsVerticesAndFreesTheOnesItHeld) {
  mline_ent* record = kv_create_mline_ent();
  const pnt_3d start{1, 2, 3};
  // The first round fills an empty list; the second makes the setter free the vertex adopted in
  // the first, which would leak otherwise.
  for (int round = 0; round < 2; ++round) {
    list_hdr* vertices = ll_create_list();
    ll_add_list_item(vertices, LL_TAIL, kv_create_mlvert(), 0);
    kv_set_mline_ent(nullptr, 1.0, 0, 0, 1, 2, &start, vertices, record);
    dropHeader(vertices);
  }
  // The copied header holds the record's own vertex, so this call must keep it and change only the
  // style.
  list_hdr copy = record->vertices;
  kv_set_mline_ent("STANDARD", 1.0, 0, 0, 1, 2, &start, &copy, record);
  EXPECT_EQ(record->vertices.count, 1);

  // The starting text shows whether the getter wrote the name, as it skips the buffer when the
  // stored style is empty.
  char style[32] = "unchanged";
  double scale;
  int32_t justification, flags, nverts, nelems;
  pnt_3d got_start;
  list_hdr got;
  kv_get_mline_ent(style, &scale, &justification, &flags, &nverts, &nelems, &got_start, &got,
                   record);
  EXPECT_STREQ(style, "STANDARD");
  EXPECT_EQ(got_start.z, 3);
  EXPECT_EQ(got.head, record->vertices.head);

  // The null style replaces STANDARD with the default name, and the null list keeps the vertex,
  // which the purge below then frees.
  kv_set_mline_ent(nullptr, 1.0, 0, 0, 1, 2, &start, nullptr, record);
  EXPECT_STREQ(record->style, "DEFAULT");
  kv_purge_mline_ent(record);
}

TEST(Mlvert, CopiesAsManyValuesAsCountedUpToSixteen) {
  mlvert* record = kv_create_mlvert();
  const pnt_3d p{1, 1, 0}, dir{1, 0, 0}, miter{0, 1, 0};
  double params[20];
  // Each value is its index plus one, so the last one that fits, at index 15, is 16.
  for (int k = 0; k < 20; ++k) params[k] = k + 1;
  record->fill[0] = 9;  // cleared by the setter
  kv_set_mlvert(&p, &dir, &miter, 3, params, 0, params, record);
  EXPECT_EQ(record->nparams, 3);
  EXPECT_EQ(record->params[2], 3);
  // The fourth value was passed over because the count was 3, and the setter's clearing left a
  // zero there.
  EXPECT_EQ(record->params[3], 0);
  EXPECT_EQ(record->fill[0], 0);

  // Both counts exceed the limit, by four and by one, and must come back as 16.
  kv_set_mlvert(&p, &dir, &miter, 20, params, 17, params, record);
  pnt_3d got[3];
  int32_t nparams, nfill;
  // Sized to the limit exactly, so that a getter copying more would overrun them.
  double got_params[16], got_fill[16];
  kv_get_mlvert(&got[0], &got[1], &got[2], &nparams, got_params, &nfill, got_fill, record);
  EXPECT_EQ(nparams, 16);
  EXPECT_EQ(nfill, 16);
  EXPECT_EQ(got_params[15], 16);
  EXPECT_EQ(got[2].y, 1);
  kv_purge_mlvert(record);
}

TEST(Leader, KeepsItsOwnCopyOfAnyNumberOfVerticesAndTheText) {
  leader_ent* record = kv_create_leader_ent();
  // The leader starts with room for one vertex, so taking three needs a new array and the old one
  // must be freed.
  record->verts = kv_create_pnt_3d_array(1);
  record->nverts = 1;
  const pnt_3d vertices[3] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}};
  const pnt_3d hdir{1, 0, 0}, zero{0, 0, 0};
  mtext_ent* text = kv_create_mtext_ent();
  kv_strcpy(text->style, 32, "NOTES");
  kv_set_leader_ent("DIM", 1, 0, 0, 1, 0, 2, 5, 3, vertices, &hdir, &zero, &zero, text, record);
  std::free(text);  // its pieces, none here, are shared with the leader's

  char dimstyle[32];
  // Takes the integer fields in the getter's order: index 6 is the text width, 5, and index 7 the
  // vertex count, 3.
  int32_t numbers[8];
  pnt_3d got[3], got_hdir, annoffset, blockoffset;
  // Starts zeroed, so the style checked below can only have come from the leader's text.
  mtext_ent got_text{};
  kv_get_leader_ent(dimstyle, &numbers[0], &numbers[1], &numbers[2], &numbers[3], &numbers[4],
                    &numbers[5], &numbers[6], &numbers[7], got, &got_hdir, &annoffset, &blockoffset,
                    &got_text, record);
  EXPECT_STREQ(dimstyle, "DIM");
  EXPECT_EQ(numbers[6], 5);
  EXPECT_EQ(numbers[7], 3);
  EXPECT_EQ(got[2].x, 2);
  EXPECT_STREQ(got_text.style, "NOTES");
  kv_purge_leader_ent(record);
}

TEST(ViewportEntity, ListOutputOnlyWhenAskedAndPresent) {
  viewport_ent* record = kv_create_viewport_ent();
  record->view_height = 4;
  // The size of 5 leaves room for four letters and the terminating zero.
  kv_strcpy(record->app_name, 5, "ACAD");
  pnt_3d p3[3];
  pnt_2d p2[4];
  double d[12];
  int32_t n[14];
  char app[5], data[7];
  // Only the list argument varies between the calls, so the other outputs share a few arrays; d[3]
  // receives the view height.
  auto get = [&](list_hdr* frozen) {
    return kv_get_viewport_ent(&p3[0], &d[0], &d[1], &n[0], &n[1], app, data, &n[2], &p3[1], &p3[2],
                               &d[2], &d[3], &p2[0], &d[4], &d[5], &d[6], &n[3], &n[4], &n[5],
                               &n[6], &n[7], &n[8], &n[9], &n[10], &d[7], &p2[1], &p2[2], &p2[3],
                               &n[11], frozen, record);
  };
  // Without a list to fill the result is null, yet the other fields are still delivered, as the
  // next two checks show.
  EXPECT_EQ(get(nullptr), nullptr);
  EXPECT_EQ(d[3], 4);
  EXPECT_STREQ(app, "ACAD");
  list_hdr frozen;
  // A list is offered, but the record has no frozen layers yet, so the result is null again.
  EXPECT_EQ(get(&frozen), nullptr);
  record->frozen_layers = ll_create_list();
  ll_add_list_item(record->frozen_layers, LL_TAIL, kv_create_char_array(4), LL_STRING);
  // With both present, the result is the caller's own list, which now counts the one layer.
  EXPECT_EQ(get(&frozen), &frozen);
  EXPECT_EQ(frozen.count, 1);
  // The layer list and its string were handed to the record, so purging it is the only cleanup the
  // test does.
  kv_purge_viewport_ent(record);
}

}  // namespace

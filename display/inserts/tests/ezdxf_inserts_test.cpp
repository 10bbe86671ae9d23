// An independent oracle: an insert of a block of lines, rotated, scaled,
// mirrored, arrayed or under a downward extrusion, gets the bounding box of
// ezdxf's virtual entities and its insertion point, both in the world.

#include "display/inserts/tests/insert_fixture.h"
#include "display/tests/ezdxf_oracle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Gives the same lines and placements to a Python script and to the insert renderer and compares
// the boxes they produce. A Placement is written out as an INSERT line and also copied into an
// insert entity, so its fields, the order they are written in and the assignments in the last loop
// must stay in step. Boxes are matched to placements by index, so the script has to answer in
// input order.
struct Placement {
  pnt_3d at;
  double xscale, yscale, zscale, rotation;
  int32_t columns, rows;
  double column_spacing, row_spacing;
  pnt_3d extrusion;
};

TEST_F(InsertTest, BoxesMatchEzdxfsVirtualEntities) {
  if (!ezdxfInstalled()) GTEST_SKIP() << "ezdxf is not installed";
  // Together the lines span x 0 to 2 and y -1 to 3, lopsided about both axes, so a lost mirror or
  // a wrong turn changes the box.
  const line_ent lines[] = {
      {{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 1, 0}}, {{0.5, -1, 0}, {1, 3, 0}}};
  // The mirrored array, for example, spans x from 1 - 2 = -1 to 1 + 2 * 4 = 9 and y from 1 - 2 =
  // -1 to 1 + 3 + 6 = 10: the scale acts on the block and not on the spacing.
  const Placement placements[] = {
      {{3, 2, 0}, 2, 1.5, 1, 30, 1, 1, 0, 0, {0, 0, 1}},    // rotated and scaled
      {{6, 4, 0}, 1, -1.5, 1, 75, 1, 1, 0, 0, {0, 0, 1}},   // mirrored and rotated
      {{1, 1, 0}, -1, 2, 1, 0, 3, 2, 4, 3, {0, 0, 1}},      // mirrored array
      {{120, 0, 0}, 1, 1, 1, 0, 1, 1, 0, 0, {0, 0, -1}},    // mirrored by its extrusion
      {{20, 5, 0}, 1.5, 1, 1, 40, 1, 1, 0, 0, {0, 0, -1}},  // and rotated and scaled
  };
  const auto input = std::filesystem::temp_directory_path() / "kvview_ezdxf_inserts.txt";
  {
    // The stream has its own scope, so that the file is flushed and closed before the script reads
    // it.
    std::ofstream out(input);
    // Seventeen significant digits carry a double through text unchanged, which the 1e-9
    // comparison relies on.
    out.precision(17);
    for (const line_ent& l : lines)
      out << "LINE " << l.start.x << ' ' << l.start.y << ' ' << l.start.z << ' ' << l.end.x << ' '
          << l.end.y << ' ' << l.end.z << '\n';
    for (const Placement& p : placements)
      out << "INSERT " << p.at.x << ' ' << p.at.y << ' ' << p.at.z << ' ' << p.xscale << ' '
          << p.yscale << ' ' << p.zscale << ' ' << p.rotation << ' ' << p.columns << ' ' << p.rows
          << ' ' << p.column_spacing << ' ' << p.row_spacing << ' ' << p.extrusion.x << ' '
          << p.extrusion.y << ' ' << p.extrusion.z << '\n';
  }
  const std::string command = std::string(kPython) +
                              " " VORN_SOURCE_DIR "/display/inserts/tests/ezdxf_inserts.py < " +
                              input.string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::array<double, 6>> boxes;
  std::array<double, 6> box{};
  while (std::fscanf(pipe, " BOX %lf %lf %lf %lf %lf %lf", &box[0], &box[1], &box[2], &box[3],
                     &box[4], &box[5]) == 6)
    boxes.push_back(box);
  // pclose waits for the script to end, so the input file is removed only after it has been read.
  const int status = pclose(pipe);
  std::filesystem::remove(input);
  ASSERT_EQ(status, 0) << command;
  ASSERT_EQ(boxes.size(), std::size(placements));

  addBlock("ICON", {line(lines[0].start, lines[0].end), line(lines[1].start, lines[1].end),
                    line(lines[2].start, lines[2].end)});
  for (size_t i = 0; i < std::size(placements); ++i) {
    const Placement& p = placements[i];
    entity* insert =
        addInsert(reference("ICON", p.at, p.columns, p.rows, p.column_spacing, p.row_spacing));
    of(insert).xscale = p.xscale;
    of(insert).yscale = p.yscale;
    of(insert).zscale = p.zscale;
    of(insert).rotangle = p.rotation;
    insert->coordsys = p.extrusion;
    draw(insert);
    // Only x and y are compared, low corner then high; the z entries 2 and 5 are left out.
    for (int k : {0, 1, 3, 4}) EXPECT_NEAR(insert->bdry[k], boxes[i][k], 1e-9) << i << " " << k;
  }
}

}  // namespace

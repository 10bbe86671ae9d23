// Scene files in both forms: read alike but for the palette, the reader's
// results, numbers outside the tables skipped, and damaged files.

#include "display/kvraytrace.h"
#include "display/kvshade.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One 200-byte binary record of the kind, its fields written in order.
class Record {
 public:
  // The record kind is the first field, so whatever the caller chains on starts at byte 4.
  explicit Record(int32_t kind) { i32(kind); }
  Record& i32(int32_t v) { return put(static_cast<std::uint32_t>(v), 4); }
  Record& f32(float v) { return put(std::bit_cast<std::uint32_t>(v), 4); }
  Record& f64(double v) { return put(std::bit_cast<std::uint64_t>(v), 8); }
  // Copies at most length - 1 bytes into a field that is already zero, so the text always ends in
  // a zero byte, and then steps over the whole field. "two faces" in a field of 20 leaves 11 zeros
  // behind it.
  Record& text(const std::string& s, std::size_t length) {
    std::memcpy(bytes_.data() + at_, s.data(), std::min(s.size(), length - 1));
    at_ += length;
    return *this;
  }
  // All 200 bytes go out however few fields were written, the rest as zeros. Record n therefore
  // starts at byte n * 200, which the tests that cut records out rely on.
  void appendTo(Bytes& bytes) const { bytes.insert(bytes.end(), bytes_.begin(), bytes_.end()); }

 private:
  // Writes the low byte first whatever the machine's own order: 258 in four bytes becomes 2, 1, 0,
  // 0. There is no check against the end of the record, so a record's fields must add up to at
  // most 200 bytes; the material record fills them exactly.
  Record& put(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_[at_++] = static_cast<std::uint8_t>(value >> (8 * i));
    return *this;
  }
  std::array<std::uint8_t, 200> bytes_{};
  std::size_t at_ = 0;
};

class SceneTest : public ::testing::Test {
 protected:
  void TearDown() override {
    kv_purge_picture_area(picture_);
    std::remove(path_.c_str());
  }

  // Replaces the whole file, so nothing of a longer earlier scene stays behind a shorter one.
  // Binary mode keeps bytes that happen to be line ends as they are.
  void write(const Bytes& bytes) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void write(const std::string& text) { write(Bytes(text.begin(), text.end())); }

  // Form 1 is the text form, form 0 the binary one. The picture area is made at the first call and
  // used again by every later one, so a test with several reads also checks that a scene replaces
  // the one before it.
  int32_t read(int32_t form) {
    if (!picture_) picture_ = kv_create_picture_area();
    FILE* stream = kv_open_dsp_file(path_.c_str(), form ? "rt" : "rb");
    const int32_t result = kv_read_dsp_file(stream, form, picture_);
    kv_close_dsp_file(stream);
    return result;
  }

  picture_area* picture_ = nullptr;
  // The process number keeps test processes that run side by side in one directory off each
  // other's files.
  std::string path_ = "scene_test_" + std::to_string(::getpid()) + ".dsp";
};

// A square and a hexagon sharing two vertices, a name, a material, face
// attributes; the text form with and the binary form without palette lines.
const char* const kTextScene =
    "a comment before the header\n"
    "00,2,8,4\n"
    "03,two faces\n"
    "02,0,0,0,0\n02,1,2,0,0\n02,2,2,2,0\n02,3,0,2,0\n"
    "02,4,4,0,0\n02,5,5,1,0\n02,6,4,2,0\n02,7,3,3,0\n"
    "01,0,0\n01,0,1\n01,0,2\n01,0,3\n"
    "01,1,1\n01,1,4\n01,1,5\n01,1,6\n01,1,7\n01,1,2\n"
    "04,3,glass,0.25,0.5,0.75,0.5,0.05,1.5,8\n"
    "05,0,2,3\n05,1,5,-1\n";

// The same scene as kTextScene, number for number, so that both can be compared exactly.
// BinaryReaderResults removes records by their position, so a change of order or count here must
// be followed there.
Bytes binaryScene(bool with_palette) {
  Bytes bytes;
  Record(0).i32(2).i32(8).i32(4).appendTo(bytes);
  Record(3).text("two faces", 20).appendTo(bytes);
  const double xyz[8][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0},
                            {4, 0, 0}, {5, 1, 0}, {4, 2, 0}, {3, 3, 0}};
  for (int32_t i = 0; i < 8; ++i)
    Record(2).i32(i).f64(xyz[i][0]).f64(xyz[i][1]).f64(xyz[i][2]).appendTo(bytes);
  for (const int32_t v : {0, 1, 2, 3}) Record(1).i32(0).i32(v).appendTo(bytes);
  // The order matters: the first four, 1, 4, 5 and 6, belong in the face's slots and the last two,
  // 7 and 2, in its extra list.
  for (const int32_t v : {1, 4, 5, 6, 7, 2}) Record(1).i32(1).i32(v).appendTo(bytes);
  // The material number, then the MATERIAL record: its number, description,
  // name, colour, coefficients and exponent.
  Record(4)
      .i32(3)
      .i32(3)
      .text("", 128)
      .text("glass", 32)
      .f32(0.25f)
      .f32(0.5f)
      .f32(0.75f)
      .f32(0.5f)
      .f32(0.05f)
      .f32(1.5f)
      .i32(8)
      .appendTo(bytes);
  Record(5).i32(0).i32(2).i32(3).appendTo(bytes);
  Record(5).i32(1).i32(5).i32(-1).appendTo(bytes);
  // Reds of 0, 0.25, 0.5 and 0.75 are exact in a float, so a test may compare them with ==.
  if (with_palette)
    for (int32_t i = 0; i < 4; ++i) Record(6).i32(i).f32(0.25f * i).f32(0).f32(1).appendTo(bytes);
  return bytes;
}

// Holds copies of the values, not pointers into the picture, because the next read fills the same
// picture area again.
struct Summary {
  std::string name;
  std::vector<std::vector<int32_t>> faces;
  std::vector<std::array<double, 3>> vertices;
  std::vector<std::array<int32_t, 2>> attributes;
  std::vector<std::array<double, 4>> planes;
  std::array<float, 7> material;
};

// Gathers what both forms must agree on; the palette is left out since its content depends on the
// form. The picture must have been read with a material numbered 3.
Summary summarise(const picture_area& p) {
  Summary s;
  s.name = p.name;
  for (int32_t i = 0; i < p.face_count; ++i) {
    const polyface_3d& f = *p.face_array[i];
    // vertex_count counts the vertices in the extra list too, so it is capped at the four slots:
    // the hexagon's 6 gives four here and two from the list below.
    std::vector<int32_t> numbers(f.vertex_index, f.vertex_index + std::min(f.vertex_count, 4));
    for (const list_item* item = f.extra_indices ? f.extra_indices->head : nullptr; item;
         item = item->next)
      numbers.push_back(*static_cast<const int32_t*>(item->data));
    s.faces.push_back(numbers);
    s.attributes.push_back({f.color, f.material});
    s.planes.push_back({f.plane.a, f.plane.b, f.plane.c, f.plane.d});
  }
  for (int32_t i = 0; i < p.vertex_count; ++i) {
    const pnt_3d& v = p.vertex_array[i]->pnt;
    s.vertices.push_back({v.x, v.y, v.z});
  }
  material_tbl m;
  // The entry is copied bytewise into a material_tbl, which avoids reading it through a pointer of
  // another type.
  std::memcpy(&m, &p.named_entries[3], sizeof m);
  // The reserved field carries the bits of a float, the 1.5 of the scene, hence the bit_cast; a
  // plain conversion would turn the bit pattern into a huge number.
  s.material = {m.red,
                m.green,
                m.blue,
                m.specular,
                m.shade_factor,
                std::bit_cast<float>(m.reserved),
                static_cast<float>(m.specular_exponent)};
  return s;
}

bool operator==(const Summary& a, const Summary& b) {
  return a.name == b.name && a.faces == b.faces && a.vertices == b.vertices &&
         a.attributes == b.attributes && a.planes == b.planes && a.material == b.material;
}

TEST_F(SceneTest, BothFormsReadAlikeButForThePalette) {
  write(std::string(kTextScene));
  ASSERT_EQ(read(1), 0);
  const Summary text = summarise(*picture_);
  EXPECT_EQ(picture_->palette_count, 256);  // the standard colours
  float red, green, blue;
  kv_get_rgb_color(200, &red, &green, &blue);
  EXPECT_EQ(picture_->palette[200].green, green);

  write(binaryScene(false));
  // Result 8 reports the absent palette records, yet the tables are filled: the summary below
  // still equals the text form's, which gave 0 without any palette lines.
  ASSERT_EQ(read(0), 8);
  EXPECT_EQ(picture_->palette_count, 4);  // the header's
  EXPECT_TRUE(summarise(*picture_) == text);
  write(binaryScene(true));
  ASSERT_EQ(read(0), 0);
  EXPECT_TRUE(summarise(*picture_) == text);
  EXPECT_EQ(picture_->palette[3].red, 0.75f);

  EXPECT_EQ(text.name, "two faces");
  // The hexagon keeps four vertices in its slots and two in its extra list.
  EXPECT_EQ(text.faces, (std::vector<std::vector<int32_t>>{{0, 1, 2, 3}, {1, 4, 5, 6, 7, 2}}));
  EXPECT_EQ(text.attributes[0], (std::array<int32_t, 2>{2, 3}));
  EXPECT_EQ(text.material, (std::array<float, 7>{0.25f, 0.5f, 0.75f, 0.5f, 0.05f, 1.5f, 8}));
  // Planes from the first three vertices; vertex 1 is used by both faces.
  EXPECT_NE(text.planes[0][2], 0.0);
  // Vertices 1 and 2 are the edge the two faces share, while vertex 0 belongs to the square alone.
  EXPECT_EQ(picture_->vertex_array[1]->face_refs->count, 2);
  EXPECT_EQ(picture_->vertex_array[0]->face_refs->count, 1);
}

TEST_F(SceneTest, TextReaderResults) {
  const std::string square = "02,0,0,0,0\n02,1,1,0,0\n02,2,1,1,0\n01,0,0\n01,0,1\n01,0,2\n";
  const std::string complete = "00,1,3,2\n" + square + "04,1,m,1,1,1,0,0,0,1\n05,0,1,1\n";
  // A line with too few fields has a result of its own by kind: -97 for 01, -96 for 02, -95 for
  // 04, -94 for 05, -93 for 06. Scenes whose lines are whole but lack a kind give -3 without
  // faces, -4 without vertices, 6 without materials and 7 without attributes. After a complete
  // scene, a bare 03, an unknown kind and a second header change nothing.
  const struct {
    std::string text;
    int32_t result;
  } cases[] = {
      {"", -1},
      {"00,1\n" + square, -1},  // two fields are no header
      {complete, 0},
      {"00,1,3\n" + square + "04,1,m,1,1,1,0,0,0,1\n05,0,1,1\n", 0},
      {"00,1,3,2\n01,0\n", -97},
      {"00,1,3,2\n02,0,0,0\n", -96},
      {complete + "04,1,m,1,1,1,0,0,0\n", -95},
      {complete + "05,0,1\n", -94},
      {complete + "06,0,1,1\n", -93},
      {"00,1,3,2\n02,0,0,0,0\n", -3},
      {"00,1,3,2\n01,0,0\n01,0,1\n01,0,2\n", -4},
      {"00,1,3,2\n" + square + "05,0,1,1\n", 6},
      {"00,1,3,2\n" + square + "04,1,m,1,1,1,0,0,0,1\n", 7},
      {complete + "03\n09,whatever\n00,9,9,9\n", 0},
  };
  for (const auto& c : cases) {
    write(c.text);
    EXPECT_EQ(read(1), c.result) << c.text;
  }
  EXPECT_EQ(kv_read_dsp_file(nullptr, 1, picture_), 1);
  EXPECT_EQ(kv_read_dsp_file(nullptr, 0, picture_), 1);
  FILE* stream = kv_open_dsp_file(path_.c_str(), "rt");
  // The stream is a real one here, so that the null picture alone decides the result.
  EXPECT_EQ(kv_read_dsp_file(stream, 1, nullptr), 2);
  EXPECT_EQ(kv_close_dsp_file(stream), 0);
  EXPECT_EQ(kv_open_dsp_file("no/such/scene.dsp", "rt"), nullptr);
}

TEST_F(SceneTest, BinaryReaderResults) {
  const Bytes whole = binaryScene(true);
  // Records: header, name, 8 vertices, 10 face vertices, material, 2
  // attributes, 4 palette entries.
  const auto without = [&](std::size_t first, std::size_t count) {
    // Records are counted from 0: header 0, name 1, vertices 2 to 9, face vertices 10 to 19,
    // material 20, attributes 21 and 22, palette 23 to 26. So without(10, 10) drops both faces and
    // nothing else.
    Bytes bytes = whole;
    bytes.erase(bytes.begin() + static_cast<long>(first * 200),
                bytes.begin() + static_cast<long>((first + count) * 200));
    return bytes;
  };
  // 199 bytes are one short of a record and count as an empty file. The numbers are not those of
  // the text form: missing vertices give 99 here and -4 there, though 6 and 7 mean the same in
  // both.
  const struct {
    Bytes bytes;
    int32_t result;
  } cases[] = {
      {{}, 1},
      {Bytes(whole.begin(), whole.begin() + 199), 1},
      {without(0, 1), 2},
      {without(10, 10), 3},
      {without(2, 8), 99},
      {without(1, 1), 5},
      {without(20, 1), 6},
      {without(21, 2), 7},
      {without(23, 4), 8},
      {whole, 0},
  };
  for (const auto& c : cases) {
    write(c.bytes);
    EXPECT_EQ(read(0), c.result) << c.bytes.size();
  }
}

// Numbers naming nothing in the tables are skipped: a vertex past the
// header's count, a face vertex naming no vertex, faces past the count or
// left with fewer than three vertices, unknown faces, materials and palette
// entries.
TEST_F(SceneTest, RecordsOutsideTheTablesAreSkipped) {
  write(
      std::string("00,2,3,2\n"
                  "02,0,0,0,0\n02,1,1,0,0\n02,2,1,1,0\n02,3,9,9,9\n"
                  "01,0,0\n01,0,1\n01,0,7\n01,0,-4\n01,0,2\n"
                  "01,1,0\n01,1,3\n01,1,1\n"  // vertex 3 is past the count: two left
                  "01,2,0\n01,2,1\n01,2,2\n"
                  "01,3,0\n01,3,1\n01,3,2\n"  // past the face count
                  "04,150,far,1,0,0,0,0,0,1\n04,-1,neg,1,0,0,0,0,0,1\n04,7,m,1,0,0,0,0,0,1\n"
                  "05,0,3,150\n05,9,4,7\n05,-1,4,7\n05,2,6,7\n"
                  "06,1,0.5,0.5,0.5\n06,2,1,1,1\n06,-1,1,1,1\n06,300,1,1,1\n"));
  ASSERT_EQ(read(1), 0);
  ASSERT_EQ(picture_->vertex_count, 3);
  // Counts the faces kept, not the 2 of the header. Face 0 loses 7 and -4 and still has three
  // vertices; face 1 is left with 0 and 1 and goes.
  ASSERT_EQ(picture_->face_count, 1);
  const polyface_3d& face = *picture_->face_array[0];
  EXPECT_EQ(face.vertex_count, 3);
  EXPECT_EQ(std::vector<int32_t>(face.vertex_index, face.vertex_index + 3),
            (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(face.color, 3);
  EXPECT_EQ(face.material, 150);  // names no stored material: the colour's
  EXPECT_EQ(picture_->palette_count, 2);
  // With a count of 2, entry 1 is the last one stored; 2, -1 and 300 fall outside.
  EXPECT_EQ(picture_->palette[1].red, 0.5f);
  EXPECT_EQ(picture_->named_entries[7].number, 7);
}

// Truncated and corrupted scene files give a result and leave tables whose
// every number names an entry: the hidden-surface pass walks them all.
TEST_F(SceneTest, DamagedSceneFiles) {
  const Bytes binary = binaryScene(true);
  // The palette lines are added so that damage can strike that kind of record as well.
  const std::string text = kTextScene + std::string("06,0,1,0,0\n06,3,0,0,1\n");
  // The fixed seed gives the same damage in every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (const int32_t form : {1, 0}) {
    const Bytes whole = form ? Bytes(text.begin(), text.end()) : binary;
    std::vector<Bytes> damaged;
    // Cuts the file at growing lengths from 0. As 37 shares no factor with 200, every binary cut
    // but the empty one falls inside a record of this 5400-byte scene.
    for (std::size_t length = 0; length < whole.size(); length += form ? 5 : 37)
      damaged.emplace_back(whole.begin(), whole.begin() + static_cast<long>(length));
    for (int trial = 0; trial < 60; ++trial) {
      Bytes bytes = whole;
      for (int k = 0; k < 6; ++k) {
        std::uint8_t& byte = bytes[random() % bytes.size()];
        // Text damage draws on characters that mean something to the format, so that many lines
        // stay readable but carry wrong numbers, signs or field counts. Binary damage may be any
        // byte.
        byte = form ? static_cast<std::uint8_t>("0123456789,-.\n9"[random() % 15])
                    : static_cast<std::uint8_t>(random());
      }
      damaged.push_back(bytes);
    }
    for (const Bytes& bytes : damaged) {
      write(bytes);
      const int32_t result = read(form);
      // A negative result ends the trial, but a positive one does not: a scene that merely lacks
      // some records must still leave tables fit to walk.
      if (result < 0) continue;
      for (int32_t i = 0; i < picture_->face_count; ++i) {
        const polyface_3d& face = *picture_->face_array[i];
        ASSERT_GE(face.vertex_count, 3);
        // The slots hold at most four numbers; those beyond are in the extra list and are not
        // checked by this loop.
        for (int32_t k = 0; k < std::min(face.vertex_count, 4); ++k) {
          ASSERT_GE(face.vertex_index[k], 0);
          ASSERT_LT(face.vertex_index[k], picture_->vertex_count);
        }
      }
      ASSERT_LE(picture_->palette_count, 256);
      const sphercoord view{20, 0.4, 0.7};
      EXPECT_GE(kv_hidesurface(picture_, &view), 0);
    }
  }
}

}  // namespace

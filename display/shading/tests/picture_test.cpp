// Shaded pictures of a cube of six 3D faces: the face order, the shade file
// and its painting, the golden images of the shading kinds and damaged
// shade files.

#include "display/kvshade.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/golden_image.h"
#include "platform/gdi/tests/image_match.h"

#include <QProcess>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds small scenes and turns them into pictures. addFace and addCube fill the context's render
// list, develop makes picture_ from it, and TearDown purges the last picture. A test that purges a
// picture itself has to reset picture_ to null.
class PictureTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    vport_tbl* viewport = context_->vport_slot[0];
    // The eye looks from +x, -y and +z, which decides the faces that count as front faces in the
    // tests below.
    viewport->view_direction = {1.0, -1.6, 1.3};
    viewport->view_distance = 12;
    viewport->render_count = 1;
    // litInWorld repeats this light position and the factor 0.3 as constants; change them
    // together.
    viewport->render_points[0] = {6, -9, 8};
    viewport->render_factor = 0.3;
    viewport->render_text[0] = '\0';
    context_->onscreen_vport[0] = 0;
    // High enough for the cube's six faces; the limit test lowers it.
    context_->picture_limit = 20;
  }

  void TearDown() override {
    // picture_ is null here when a test made no picture or has purged its own.
    kv_purge_picture_area(picture_);
    std::remove(path_.c_str());
    DrawingTest::TearDown();
  }

  // A face from four corners listed counter-clockwise seen from its front.
  void addFace(pnt_3d a, pnt_3d b, pnt_3d c, pnt_3d d, int32_t colour) {
    face_3d_ent* face = kv_create_3dface_ent();
    face->corner1 = a;
    face->corner2 = b;
    face->corner3 = c;
    face->corner4 = d;
    entity* record = kv_create_entity();
    kv_set_entity_geometry(record, ENTITY_3DFACE, face);
    kv_set_entity_color(record, colour);
    // Added at the tail, so faces are numbered from 0 in the order of the addFace calls, and the
    // tests name them by those numbers.
    ll_add_list_item(&context_->render_list, LL_TAIL, record, ENTITY_3DFACE);
  }

  void addCube() {
    // Corners 0 to 3 go round the bottom at z = 0, and corner i + 4 lies straight above corner i.
    const pnt_3d p[8] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0},
                         {0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}};
    // The order 0, 3, 2, 1 runs counter-clockwise seen from below: the edges (0, 2, 0) and (2, 0,
    // 0) have a cross product pointing to -z, out of the cube.
    addFace(p[0], p[3], p[2], p[1], 1);  // bottom
    addFace(p[4], p[5], p[6], p[7], 2);  // top
    addFace(p[0], p[1], p[5], p[4], 3);  // front
    addFace(p[2], p[3], p[7], p[6], 4);  // back
    addFace(p[1], p[2], p[6], p[5], 5);  // right
    addFace(p[3], p[0], p[4], p[7], 6);  // left
  }

  // Developing empties the render list, so faces must be added again before the next call. The
  // pointer is overwritten, so an earlier picture has to be purged first.
  picture_area* develop() {
    picture_ = kv_create_picture_area();
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(kv_develop_picture(context_, picture_, context_->vport_slot[0]), 1);
    return picture_;
  }

  void clearWindow() {
    HDC dc = context_->hdc;
    RECT all{0, 0, 400, 300};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
  }

  // The copy owns its pixels, so later painting in the window does not change an image already
  // taken.
  QImage window() const {
    return ui::Window::fromHandle(widget_->hwnd())->surface()->pixels().copy();
  }

  // A file that cannot be opened gives an empty vector, which the size checks then catch.
  static std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The expected text is "records,palette entries,kind"; the colours are compared only when given.
  // The result is the script's exit code, or a negative number when the interpreter cannot be
  // started or crashes, so comparing with 0 covers both.
  static int pythonCheck(const std::string& path, const std::string& expected,
                         const std::string& colours = {}) {
    QStringList arguments{VORN_SOURCE_DIR "/display/shading/tests/shade_file_check.py",
                          QString::fromStdString(path), QString::fromStdString(expected)};
    if (!colours.empty()) arguments << QString::fromStdString(colours);
    return QProcess::execute("/usr/bin/python3", arguments);
  }

  picture_area* picture_ = nullptr;
  // The process number keeps test runs in the same directory from sharing a file.
  std::string path_ = "picture_test_" + std::to_string(::getpid()) + ".dat";
};

TEST_F(PictureTest, NoPictureBeyondTheFaceLimit) {
  addCube();
  context_->picture_limit = 0;
  EXPECT_EQ(kv_render_drawing(context_, 1, 0, 0), nullptr);
  context_->picture_limit = 5;
  EXPECT_EQ(kv_render_drawing(context_, 1, 0, 0), nullptr);
  // A refused picture leaves the render list as it was, unlike develop.
  EXPECT_EQ(context_->render_list.count, 6);
  // The limit now equals the face count, and the viewport number -1 is what this last call tries
  // out.
  context_->current_viewport = -1;
  context_->picture_limit = 6;
  EXPECT_EQ(kv_render_drawing(context_, 1, 0, 0), nullptr);
}

TEST_F(PictureTest, CubeKeepsItsThreeFrontFacesAndUsesTheRenderList) {
  addCube();
  develop();
  EXPECT_EQ(context_->render_list.count, 0);
  EXPECT_EQ(picture_->face_count, 6);
  // Six faces of four corners each: corners are not shared between faces, though the cube has only
  // eight.
  EXPECT_EQ(picture_->vertex_count, 24);
  EXPECT_EQ(picture_->palette_count, 16);
  ASSERT_EQ(picture_->order_count, 3);
  int back = 0;
  // A count of -1 marks a face turned away from the eye, which is left out of face_order.
  for (int i = 0; i < 6; ++i) back += picture_->before_counts[i] == -1;
  EXPECT_EQ(back, 3);
  // Top, front and right face the eye from (+x, -y, +z).
  std::vector<int32_t> order(picture_->face_order, picture_->face_order + 3);
  // Sorted because only the choice of faces matters here: 1 is the top, 2 the front and 4 the
  // right side, by their place in addCube.
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 4}));

  // Eye-space vertices, centroid and normals of the first face in order.
  const int32_t face = picture_->face_order[0];
  pnt_3d corners[4], centre, normals[4];
  ASSERT_EQ(kv_get_facet_vertices(face, picture_->face_array, picture_->vertex_array, corners), 4);
  kv_midpoint_face(face, picture_->face_array, picture_->vertex_array, &centre);
  EXPECT_NEAR(centre.z, (corners[0].z + corners[1].z + corners[2].z + corners[3].z) / 4, 1e-9);
  kv_compute_vertex_normals(face, picture_->face_array, picture_->vertex_array, normals);
  // With no shared vertices, the normal at a corner is the normal of its own flat face.
  EXPECT_DOUBLE_EQ(normals[3].x, picture_->face_array[face]->normal.dx);
}

// Two faces facing the eye, the far one at y = 3 moved against the view so
// that it shows behind the near one; entered in both orders, so that the
// order of their numbers cannot hide a missed overlap.
TEST_F(PictureTest, NearerOverlappingFaceComesLater) {
  const auto addNear = [&] { addFace({0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, 1); };
  // Following the view direction (1, -1.6, 1.3) from the corner (-1, 3, -1.5) to y = 0 takes 1.875
  // steps and arrives near (0.88, 0, 0.94), within the near square, so the two overlap on screen.
  const auto addFar = [&] { addFace({-1, 3, -1.5}, {1, 3, -1.5}, {1, 3, 0.5}, {-1, 3, 0.5}, 2); };
  for (const bool near_first : {true, false}) {
    if (near_first) addNear();
    addFar();
    if (!near_first) addNear();
    develop();
    // Numbers follow the order of entry, so the near face is 0 in the first round and 1 in the
    // second.
    const int32_t near = near_first ? 0 : 1, far = 1 - near;
    ASSERT_EQ(picture_->order_count, 2);
    EXPECT_EQ(picture_->face_order[0], far) << near_first;
    EXPECT_EQ(picture_->face_order[1], near) << near_first;
    // The near face waits for one other face to be painted, the far one for none.
    EXPECT_EQ(picture_->before_counts[near], 1);
    EXPECT_EQ(picture_->before_counts[far], 0);
    kv_purge_picture_area(picture_);
    // Reset so that TearDown does not purge the same picture again.
    picture_ = nullptr;
  }
}

TEST_F(PictureTest, ShadeFilesHoldRecordsPaletteAndTrailer) {
  addCube();
  develop();
  // Kind 3 writes nothing but the 16 default colours and the trailer.
  ASSERT_EQ(kv_shade_surface(context_, picture_, 3, path_.c_str()), 0);
  // 16 palette entries of 12 bytes make 192, and the trailer adds 12.
  EXPECT_EQ(bytesOf(path_).size(), 204u);
  rgb_color defaults[256];
  kv_get_default_palette(context_, defaults);
  std::string colours;
  // Builds "red,green,blue" triples parted by semicolons, for the script's third argument.
  for (int i = 0; i < 16; ++i)
    colours += (i ? ";" : "") + std::to_string(defaults[i].red) + "," +
               std::to_string(defaults[i].green) + "," + std::to_string(defaults[i].blue);
  EXPECT_EQ(pythonCheck(path_, "0,16,3", colours), 0);
  ASSERT_EQ(kv_shade_surface(context_, picture_, 5, path_.c_str()), 0);
  EXPECT_EQ(pythonCheck(path_, "0,16,5"), 0);

  // Kind 1 writes one record for each of the three visible faces, and the shading adds its own
  // colours after the 16 defaults.
  ASSERT_EQ(kv_shade_surface(context_, picture_, 1, path_.c_str()), 0);
  EXPECT_EQ(pythonCheck(path_, "3," + std::to_string(picture_->palette_count) + ",1"), 0);
  EXPECT_GT(picture_->palette_count, 16);
  ASSERT_EQ(kv_shade_surface(context_, picture_, 0, path_.c_str()), 0);
  const std::size_t size = bytesOf(path_).size();
  // What is left after the trailer and the palette, in pixel records of 12 bytes.
  const std::size_t pixels = (size - 12 - 12 * picture_->palette_count) / 12;
  // Without this a file holding no pixels would also pass, as the expected count is worked out
  // from the file's own size.
  EXPECT_GT(pixels, 1000u);
  EXPECT_EQ(pythonCheck(path_, std::to_string(pixels) + "," +
                                   std::to_string(picture_->palette_count) + ",0"),
            0);
  // Each file went to a temporary beside it, renamed once complete.
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_NE(entry.path().filename().string().rfind(path_ + ".tmp", 0), 0u) << entry.path();
  EXPECT_EQ(kv_shade_surface(context_, picture_, 0, "no/such/shade.dat"), 98);
  EXPECT_EQ(kv_shade_surface(nullptr, picture_, 0, path_.c_str()), 99);
  EXPECT_EQ(kv_draw_shadefile(context_, nullptr), 99);
  EXPECT_EQ(kv_draw_shadefile(context_, "no/such/shade.dat"), 98);
}

TEST_F(PictureTest, OneSquareFaceWritesOneFacetRecord) {
  addFace({0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, 1);
  develop();
  // Two different values, so that swapped fields would show in the checks on fields 2 and 3.
  picture_->shading_value = 2;
  picture_->shading_color = 5;
  ASSERT_EQ(kv_shade_surface(context_, picture_, 1, path_.c_str()), 0);
  const std::vector<char> bytes = bytesOf(path_);
  // One facet, the palette and the trailer; with 17 colours that is 80 + 204 + 12 = 296 bytes.
  ASSERT_EQ(bytes.size(), 80u + 12u * picture_->palette_count + 12u);
  int32_t fields[4];
  std::memcpy(fields, bytes.data() + 64, sizeof fields);  // this machine is little-endian
  EXPECT_EQ(fields[0], 16);  // the one new colour follows the 16 defaults
  EXPECT_EQ(fields[1], 4);
  EXPECT_EQ(fields[2], 2);
  EXPECT_EQ(fields[3], 5);
  EXPECT_EQ(pythonCheck(path_, "1,17,1"), 0);
}

TEST_F(PictureTest, DrawingTheFilePaintsWhatPaintingPaints) {
  for (const int32_t kind : {0, 1}) {
    // Added anew for each kind, since develop used up the list.
    addCube();
    develop();
    clearWindow();
    ASSERT_EQ(kv_shade_surface(context_, picture_, kind, ""), 0);
    const QImage direct = window();
    // Cleared between the two paintings, so that the first cannot show through in the second
    // image.
    clearWindow();
    ASSERT_EQ(kv_shade_surface(context_, picture_, kind, path_.c_str()), 0);
    ASSERT_EQ(kv_draw_shadefile(context_, path_.c_str()), 0);
    EXPECT_TRUE(imagesMatch(direct, window(), "direct")) << kind;
    kv_purge_picture_area(picture_);
    picture_ = nullptr;
  }
}

// The lighting model worked in world coordinates, where turning into eye
// space changes no angle: a point lit through a face's outward normal by the
// light at (6, -9, 8), ambient 0.3, in a colour without a highlight.
rgb_color litInWorld(const pnt_3d& point, const pnt_3d& outward, const rgb_color& colour) {
  // Only the vector to the light is divided by its length, so outward must be a unit vector for
  // the quotient to be a cosine.
  const pnt_3d to_light{6 - point.x, -9 - point.y, 8 - point.z};
  const double cosine =
      (to_light.x * outward.x + to_light.y * outward.y + to_light.z * outward.z) /
      std::sqrt(to_light.x * to_light.x + to_light.y * to_light.y + to_light.z * to_light.z);
  // For the top's centre (1, 1, 2) the light lies along (5, -10, 6), of length about 12.69, so the
  // cosine is 0.473 and the intensity 0.3 + 0.7 * 0.473 = 0.631. A face turned from the light
  // keeps the ambient 0.3.
  const double intensity = cosine >= 0 ? 0.3 + 0.7 * cosine : 0.3;
  return {static_cast<float>(colour.red * intensity), static_cast<float>(colour.green * intensity),
          static_cast<float>(colour.blue * intensity)};
}

// The pixel shows the colour through the brightness curve, within the
// palette's matching distance of 0.01 and the slack.
void expectShows(QRgb pixel, const rgb_color& colour, float slack, const char* where) {
  // Widened by 0.0101 each way before the curve is applied: the matching distance and a small
  // margin for rounding.
  const float channels[3] = {colour.red, colour.green, colour.blue};
  const int shown[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(shown[i], kv_gamma_correction_256(channels[i] - 0.0101f - slack)) << where << i;
    EXPECT_LE(shown[i], kv_gamma_correction_256(channels[i] + 0.0101f + slack)) << where << i;
  }
}

TEST_F(PictureTest, CubeGoldenImages) {
  struct Face {
    const char* name;
    pnt_3d centre, outward;
    int32_t colour;
    int x, y;  // a pixel near the face's centre
  };
  // The pixel positions hold for the fixture's view and window size, and have to be found again if
  // either changes. Each outward normal has unit length, as litInWorld needs.
  const Face faces[] = {{"top", {1, 1, 2}, {0, 0, 1}, 2, 190, 75},
                        {"front", {1, 0, 1}, {0, -1, 0}, 3, 135, 175},
                        {"right", {2, 1, 1}, {1, 0, 0}, 5, 320, 195}};
  // All four kinds are compared with their golden images; only 0 and 1 are also checked against
  // the lighting formula.
  for (const int32_t kind : {0, 1, 5, 3}) {
    addCube();
    clearWindow();
    picture_ = kv_render_drawing(context_, kind, 2, 1);
    ASSERT_NE(picture_, nullptr);
    // Cleared again, so the golden image shows only what kv_shade_surface paints and nothing left
    // by kv_render_drawing.
    clearWindow();
    ASSERT_EQ(kv_shade_surface(context_, picture_, kind, ""), 0);
    expectMatchesGolden(widget_->hwnd(), ("shaded_cube_" + std::to_string(kind)).c_str());
    if (kind == 0 || kind == 1) {
      const QImage image = window();
      // Constant shading lights the centre; Phong a pixel near it.
      const float slack = kind == 1 ? 0 : 0.03f;
      for (const Face& face : faces) {
        rgb_color colour{};
        kv_get_rgb_color(face.colour, &colour.red, &colour.green, &colour.blue);
        expectShows(image.pixel(face.x, face.y), litInWorld(face.centre, face.outward, colour),
                    slack, face.name);
      }
    }
    kv_purge_picture_area(picture_);
    picture_ = nullptr;
  }
  // TearDown removes only path_, so this file is removed here.
  std::remove("kvshadef.dat");
}

// Truncated and corrupted files paint what they hold or answer a code.
TEST_F(PictureTest, DamagedShadeFiles) {
  addCube();
  develop();
  for (const int32_t kind : {0, 1}) {
    ASSERT_EQ(kv_shade_surface(context_, picture_, kind, path_.c_str()), 0);
    const std::vector<char> whole = bytesOf(path_);
    // Neither step shares a factor with the record sizes 12 and 80, so the cuts wander through the
    // records instead of always falling on a boundary. The pixel file is far longer and gets the
    // wider step.
    const std::size_t step = kind == 0 ? 1201 : 7;
    // Lengths below 12 have no room for a trailer and answer 97. From there on the last 12 bytes
    // are taken as the trailer, whatever they held before the cut.
    for (std::size_t length = 0; length < whole.size(); length += step) {
      writeBytes(path_, {whole.begin(), whole.begin() + static_cast<long>(length)});
      const int32_t result = kv_draw_shadefile(context_, path_.c_str());
      EXPECT_TRUE(result == 0 || result == 97) << length;
    }
    // The fixed seed damages the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(kind + 1);
    for (int trial = 0; trial < 12; ++trial) {
      std::vector<char> damaged = whole;
      for (int k = 0; k < 8; ++k) damaged[random() % damaged.size()] = static_cast<char>(random());
      // The trailer too: counts far past the file and negative ones.
      const int32_t counts[3] = {static_cast<int32_t>(random()), -static_cast<int32_t>(trial),
                                 kind};
      // Overwrites the last 12 bytes with a random record count, a palette count of 0 down to -11
      // and the true kind. The negative count is clamped to no entries, so every index is refused,
      // and the record loop still ends at the file's own size.
      std::memcpy(damaged.data() + damaged.size() - 12, counts, sizeof counts);
      writeBytes(path_, damaged);
      // The length is unchanged and the trailer readable, so the answer is 0 however the records
      // were damaged.
      EXPECT_EQ(kv_draw_shadefile(context_, path_.c_str()), 0);
    }
  }
}

}  // namespace

// The ray tracer: one 12-byte record per pixel, x-major, each pixel aimed
// along its own ray; the lighting model's colour at the centre; refracted
// rays only above the least weight; its failures.

#include "display/kvraytrace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct PixelRecord {
  int32_t x, y, index;
};

class RayTraceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::remove(scene_.c_str());
    std::remove(output_.c_str());
  }

  void writeScene(const std::string& text) const { std::ofstream(scene_) << text; }

  int32_t trace(trace_window window) const {
    return kv_ray_trace(scene_.c_str(), output_.c_str(), &eye_, &light_, 1, &window);
  }

  std::vector<PixelRecord> records() const {
    std::ifstream in(output_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.size() % 12, 0u);
    std::vector<PixelRecord> out(bytes.size() / 12);
    std::memcpy(out.data(), bytes.data(), out.size() * 12);  // this machine is little-endian
    return out;
  }

  // A red square of side 2 about the origin in the xy plane, a second face
  // when asked, and a palette whose entry 1 is the square's colour where the
  // eye ray through the window's centre meets it.
  static std::string square(float transparency, const std::string& more = {}) {
    return "00," + std::string(more.empty() ? "1,4" : "2,8") + ",2\n" +
           "02,0,-1,-1,0\n02,1,1,-1,0\n02,2,1,1,0\n02,3,-1,1,0\n"
           "01,0,0\n01,0,1\n01,0,2\n01,0,3\n" +
           more + "04,1,red,1,0,0,0," + std::to_string(transparency) +
           ",1.5,1\n"
           "04,2,grey,0.5,0.5,0.5,0,0,1,1\n05,0,1,1\n05,1,2,2\n"
           "06,0,0,0,0\n06,1," +
           std::to_string(centreRed()) + ",0,0\n";
  }

  // Lit from the light at (20, 1, 0.8) through the square's normal (0, 0, 1)
  // at the origin: ambient 0.4 and the rest by the cosine, no highlight.
  static double centreRed() { return 0.4 + 0.6 * std::cos(0.8); }

  sphercoord eye_{10, 0, 0.3};
  sphercoord light_{20, 1, 0.8};
  std::string scene_ = "ray_trace_test_" + std::to_string(::getpid()) + ".dsp";
  std::string output_ = "ray_trace_test_" + std::to_string(::getpid()) + ".out";
};

TEST_F(RayTraceTest, OneRecordPerPixelXMajorEachAimedAlongItsOwnRay) {
  writeScene(square(0));
  ASSERT_EQ(trace({-30, -20, 31, 21}), 0);
  const std::vector<PixelRecord> out = records();
  ASSERT_EQ(out.size(), 61u * 41u);
  std::size_t at = 0;
  for (int32_t x = -30; x < 31; ++x)
    for (int32_t y = -20; y < 21; ++y, ++at) {
      ASSERT_EQ(out[at].x, x);
      ASSERT_EQ(out[at].y, y);
    }
  const auto indexAt = [&](int32_t x, int32_t y) { return out[(x + 30) * 41 + (y + 20)].index; };
  // The square, at depth 10 and half-width 1, covers about +-10 at depth
  // 100: the centre shows its lit colour, the window's edges the black of
  // no hit.
  EXPECT_EQ(indexAt(0, 0), 1);
  EXPECT_EQ(indexAt(3, -3), 1);
  for (const auto& [x, y] : {std::pair{-30, 0}, {30, 0}, {0, -20}, {0, 20}, {-30, -20}})
    EXPECT_EQ(indexAt(x, y), 0) << x << "," << y;
}

// A grey face under the red square: a transparency of 0.05 gives a refracted
// ray of weight 0.05, too light to trace, so the picture equals the opaque
// one; at 0.5 the grey face shows through.
TEST_F(RayTraceTest, RefractedRaysOnlyAboveTheLeastWeight) {
  const std::string grey =
      "02,4,-3,-3,-2\n02,5,3,-3,-2\n02,6,3,3,-2\n02,7,-3,3,-2\n"
      "01,1,4\n01,1,5\n01,1,6\n01,1,7\n";
  const trace_window window{-4, -4, 5, 5};
  std::vector<std::vector<PixelRecord>> pictures;
  for (const float transparency : {0.0f, 0.05f, 0.5f}) {
    writeScene(square(transparency, grey));
    ASSERT_EQ(trace(window), 0);
    pictures.push_back(records());
  }
  const auto same = [](const std::vector<PixelRecord>& a, const std::vector<PixelRecord>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](const PixelRecord& p, const PixelRecord& q) {
                                                return p.x == q.x && p.y == q.y &&
                                                       p.index == q.index;
                                              });
  };
  EXPECT_TRUE(same(pictures[0], pictures[1]));
  EXPECT_FALSE(same(pictures[0], pictures[2]));
}

TEST_F(RayTraceTest, Failures) {
  const trace_window window{0, 0, 2, 2};
  EXPECT_EQ(trace(window), 98);  // no scene
  writeScene(square(0));
  EXPECT_EQ(kv_ray_trace(scene_.c_str(), "", &eye_, &light_, 1, &window), 98);
  EXPECT_EQ(kv_ray_trace(scene_.c_str(), nullptr, &eye_, &light_, 1, &window), 98);
  EXPECT_EQ(kv_ray_trace(scene_.c_str(), "no/such/dir/out", &eye_, &light_, 1, &window), 98);
  writeScene("00,1,4,2\n02,0,0,0,0\n");
  EXPECT_EQ(trace(window), -3);
  // A scene without material records fails with the reader's result and
  // leaves no output behind.
  writeScene("00,1,3,2\n02,0,0,0,0\n02,1,1,0,0\n02,2,1,1,0\n01,0,0\n01,0,1\n01,0,2\n");
  EXPECT_EQ(trace(window), 6);
  EXPECT_FALSE(std::ifstream(output_).good());
}

}  // namespace

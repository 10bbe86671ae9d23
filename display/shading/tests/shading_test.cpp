// The lighting model, the palette reduction and the raster routines.

#include "display/kvshade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks lighting, colour reduction and pixel routines on small inputs whose results can be worked
// out by hand. The lighting cases use a grey of 0.5 in each channel, so one channel stands for all
// three. The palette and raster cases are sequences: later calls reuse the palette, count and
// pixel buffers that earlier calls filled, so their order matters.
material_tbl greyMaterial(float specular, int32_t exponent) {
  material_tbl material{};
  material.red = material.green = material.blue = 0.5f;
  material.specular = specular;
  material.specular_exponent = exponent;
  return material;
}

TEST(Lighting, DiffuseAmbientAndSpecularTerms) {
  const material_tbl matte = greyMaterial(0, 1);
  const pnt_3d light{0, 0, 0}, point{0, 0, 10};
  rgb_color colour{};
  // Lit head on along the normal: the full colour.
  const pnt_3d facing{0, 0, 1};
  // The normal counts as lit when it points the way the light travels, here from z 0 to z 10, not
  // back at the light.
  kv_get_color_shade(&light, 1, &point, &facing, 0.4, &matte, &colour);
  EXPECT_NEAR(colour.red, 0.5, 1e-6);
  // Lit from behind: ambient alone.
  const pnt_3d away{0, 0, -1};
  kv_get_color_shade(&light, 1, &point, &away, 0.4, &matte, &colour);
  EXPECT_NEAR(colour.green, 0.2, 1e-6);
  // A shiny material adds its highlight to the ambient colour, capped at 1.
  const material_tbl shiny = greyMaterial(0.9f, 2);
  const pnt_3d near{0, 0, 0.5}, above{0, 0, 1};
  // The normal points towards this light, so the base is the ambient 0.2; a highlight of 0.9 would
  // make 1.1, hence the cap.
  kv_get_color_shade(&above, 1, &near, &facing, 0.4, &shiny, &colour);
  EXPECT_FLOAT_EQ(colour.blue, 1.0f);
  // Four lights leave the colour alone.
  const pnt_3d lights[4] = {};
  // This start value is neither the lit 0.5 nor the ambient 0.2, so a write would show.
  colour = {0.25f, 0.25f, 0.25f};
  kv_get_color_shade(lights, 4, &point, &facing, 0.4, &matte, &colour);
  EXPECT_FLOAT_EQ(colour.red, 0.25f);
}

TEST(Lighting, NormalsAndInterpolations) {
  const pnt_3d p0{1, 0, 0}, p1{1, 1, 0}, p2{0, 1, 0};
  pnt_3d normal;
  EXPECT_DOUBLE_EQ(kv_get_facet_normal(&p0, &p1, &p2, &normal), 0.0);
  EXPECT_DOUBLE_EQ(normal.z, 1.0);
  const pnt_3d n0{0, 0, 2}, n1{2, 0, 0};
  pnt_3d mixed;
  // The mix is 0.75 of n0 plus 0.25 of n1 and is not brought back to unit length.
  kv_face_edge_point_normal(0.25, &n0, &n1, &mixed);
  EXPECT_DOUBLE_EQ(mixed.x, 0.5);
  EXPECT_DOUBLE_EQ(mixed.z, 1.5);
  // The last three numbers are a direction, not an end point: x is 1 + 0.5 * 2.
  const ple_3d line{1, 2, 3, 2, 0, -2};
  pnt_3d on;
  kv_get_edge_point(&line, 0.5, &on);
  EXPECT_DOUBLE_EQ(on.x, 2);
  EXPECT_DOUBLE_EQ(on.z, 2);
  EXPECT_EQ(kv_distance_pixel(3, 0), 0.0);
  EXPECT_EQ(kv_distance_pixel(3, 4), 0.75);
}

TEST(Palette, SharesNearColoursAndMapsTheOverflowToTheNearest) {
  scrn_glb* context = kv_create_scrn_glb();
  std::vector<rgb_color> palette(256);
  int32_t count = 0;
  EXPECT_EQ(kv_find_color(context, 0.5f, 0.5f, 0.5f, palette.data(), &count), 0);
  EXPECT_EQ(kv_find_color(context, 0.505f, 0.5f, 0.5f, palette.data(), &count), 0);
  // Channels are clamped to 0..1 before they are stored.
  EXPECT_EQ(kv_find_color(context, 2.0f, 0.0f, -1.0f, palette.data(), &count), 1);
  EXPECT_EQ(palette[1].red, 1.0f);
  EXPECT_EQ(palette[1].blue, 0.0f);
  // Red and green move in steps of 1/15, too far apart to share an entry, so each call adds one
  // until all 256 are taken.
  for (int i = 2; i < 256; ++i) {
    const int32_t index =
        kv_find_color(context, (i % 16) / 15.0f, (i / 16) / 15.0f, 0.77f, palette.data(), &count);
    ASSERT_EQ(index, i);
    ASSERT_EQ(count, i + 1);
  }
  EXPECT_EQ(count, 256);
  // Starting at 2 left out (0, 0, 0.77), so the match differs in red or green; only blue is
  // certain.
  const int32_t nearest = kv_find_color(context, 0.0f, 0.0f, 0.78f, palette.data(), &count);
  EXPECT_EQ(count, 256);
  EXPECT_NEAR(palette[nearest].blue, 0.77f, 1e-6);
  EXPECT_EQ(kv_find_color(nullptr, 0, 0, 0, palette.data(), &count), 0);
  kv_purge_scrn_glb(context);
}

TEST(Raster, SegmentsEdgesAndSorting) {
  EXPECT_EQ(kv_get_pixel_count(0, 0, 5, 2), 6);
  raster_pnt points[16];
  // The first point of a diagonal already moves.
  EXPECT_EQ(kv_bresenham(0, 0, 3, 3, points, 16, 0), 4);
  EXPECT_EQ(points[0].x, 0);
  EXPECT_EQ(points[0].y, 1);
  // Writing starts at index 2, and the result is the next free index: 2 + 6 pixels.
  EXPECT_EQ(kv_bresenham(0, 0, 0, 5, points, 16, 2), 8);
  EXPECT_EQ(points[7].y, 5);
  // Eleven pixels do not fit in four places, yet the first four are still written.
  EXPECT_EQ(kv_bresenham(0, 0, 10, 0, points, 4, 0), -1);
  EXPECT_EQ(points[3].x, 3);

  const raster_pnt square[4] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  raster_pnt edges[32];
  edge_range ranges[4];
  int32_t edge_count = 0;
  ASSERT_EQ(kv_get_face_pixels(square, 4, edges, 32, ranges, &edge_count), 0);
  EXPECT_EQ(edge_count, 4);
  EXPECT_EQ(ranges[3].last, 15);
  const raster_pnt corner{3, 3};
  EXPECT_EQ(kv_get_face_edge(edges, 16, ranges, 4, &corner), 1);
  const raster_pnt outside{9, 9};
  EXPECT_EQ(kv_get_face_edge(edges, 16, ranges, 4, &outside), 0);
  EXPECT_EQ(kv_get_face_pixels(square, 4, edges, 8, ranges, &edge_count), -1);
  EXPECT_EQ(kv_sort_points(edges, 16), 15);
  // Equal neighbours are allowed because adjoining sides share their corner pixel.
  for (int i = 1; i < 16; ++i)
    EXPECT_TRUE(edges[i - 1].y < edges[i].y ||
                (edges[i - 1].y == edges[i].y && edges[i - 1].x <= edges[i].x));
}

}  // namespace

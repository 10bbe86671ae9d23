// The ray tracer: a text scene seen from the eye, one primary ray per pixel
// with the reflected and refracted rays it spawns, a palette index per
// pixel written as a 12-byte record.
// Tracing runs in eye space, where the hidden-surface pass puts the vertices
// and the light: the eye at the origin looking along +z. Pixel (x, y) is
// seen along the ray towards (x, y, 100). A ray entering a transparent face
// leaves air (index 1) for the face's material. At most kRaysPerPixel rays are
// traced for a pixel, so that mirrors facing each other or coefficients above
// 1 read from a file cannot keep a pixel tracing for ever.

#include "display/kvraytrace.h"

#include "database/kvstore.h"
#include "display/kvshade.h"
#include "display/shading/palette_match.h"
#include "display/shading/picture_tables.h"
#include "display/shading/shade_records.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

constexpr double kAmbient = 0.4;
constexpr double kLeastWeight = 0.1 + 1.1e-7;
constexpr double kTargetDepth = 100;
constexpr double kAirIndex = 1;
constexpr int kRaysPerPixel = 64;

pnt_3d operator+(const pnt_3d& a, const pnt_3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
pnt_3d operator-(const pnt_3d& a, const pnt_3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
pnt_3d operator*(double s, const pnt_3d& a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(const pnt_3d& a, const pnt_3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
pnt_3d unit(const pnt_3d& a) {
  const double length = std::sqrt(dot(a, a));
  return length > 0 ? (1 / length) * a : a;
}

struct Ray {
  pnt_3d origin;
  pnt_3d direction;  // unit
  double weight;
};

// A face ready for hit tests: its plane (normal . p = constant) and its
// outline in the coordinates of that plane.
struct TraceFace {
  pnt_3d normal;  // unit
  double constant;
  double to_plane[16];
  std::vector<pnt_2d> outline;
  rect_2d bounds;
  material_tbl material;
};

std::vector<TraceFace> prepareFaces(const picture_area& picture) {
  std::vector<TraceFace> faces;
  for (int32_t i = 0; i < picture.face_count; ++i) {
    const polyface_3d& face = *picture.face_array[i];
    std::vector<pnt_3d> corners;
    for (const int32_t number : kvview::faceVertexNumbers(face))
      corners.push_back(picture.vertex_array[number]->pnt);
    TraceFace prepared{};
    pnt_3d normal;
    kv_get_facet_normal(&corners[0], &corners[1], &corners[2], &normal);
    double back[16];
    if (dot(normal, normal) <= KV_TOLERANCE * KV_TOLERANCE ||
        kv_plane_to_xy(corners.data(), static_cast<int32_t>(corners.size()), prepared.to_plane,
                       back) != 0)
      continue;
    prepared.normal = unit(normal);
    prepared.constant = dot(prepared.normal, corners[0]);
    prepared.bounds = {1.7e200, 1.7e200, -1.7e200, -1.7e200};
    for (const pnt_3d& corner : corners) {
      pnt_3d flat;
      kv_transformpnt3d(prepared.to_plane, &corner, &flat);
      prepared.outline.push_back({flat.x, flat.y});
      rect_2d& b = prepared.bounds;
      b = {std::min(b.x1, flat.x), std::min(b.y1, flat.y), std::max(b.x2, flat.x),
           std::max(b.y2, flat.y)};
    }
    prepared.material = kvview::faceMaterial(picture, face);
    faces.push_back(std::move(prepared));
  }
  return faces;
}

struct Hit {
  const TraceFace* face;
  pnt_3d point;
};

bool inside(const TraceFace& face, const pnt_3d& point) {
  pnt_3d flat;
  kv_transformpnt3d(face.to_plane, &point, &flat);
  const rect_2d& b = face.bounds;
  if (flat.x < b.x1 - KV_TOLERANCE || flat.x > b.x2 + KV_TOLERANCE ||
      flat.y < b.y1 - KV_TOLERANCE || flat.y > b.y2 + KV_TOLERANCE)
    return false;
  const pnt_2d at{flat.x, flat.y};
  const int32_t count = static_cast<int32_t>(face.outline.size());
  int32_t start = 0;
  return kv_inpolygon(&at, face.outline.data(), &count, &start) == 1;
}

// The nearest face the ray meets ahead of its origin.
std::optional<Hit> nearestHit(const std::vector<TraceFace>& faces, const Ray& ray) {
  std::optional<Hit> nearest;
  double best = 1.7e200;
  for (const TraceFace& face : faces) {
    const double along = dot(face.normal, ray.direction);
    if (std::abs(along) <= KV_TOLERANCE) continue;
    const double distance = (face.constant - dot(face.normal, ray.origin)) / along;
    if (distance <= KV_TOLERANCE || distance >= best - KV_TOLERANCE) continue;
    const pnt_3d point = ray.origin + distance * ray.direction;
    if (!inside(face, point)) continue;
    best = distance;
    nearest = Hit{&face, point};
  }
  return nearest;
}

class PixelTracer {
 public:
  explicit PixelTracer(picture_area& picture) : picture_(picture), faces_(prepareFaces(picture)) {}

  // The palette index of the colour the rays from the eye through the
  // target gather.
  int32_t trace(const pnt_3d& target) {
    rgb_color sum{0, 0, 0};
    std::vector<Ray> pending{{{0, 0, 0}, unit(target), 1.0}};
    for (int traced = 0; !pending.empty() && traced < kRaysPerPixel; ++traced) {
      const Ray ray = pending.back();
      pending.pop_back();
      if (const std::optional<Hit> hit = nearestHit(faces_, ray)) shade(ray, *hit, sum, pending);
    }
    return kvview::paletteIndex(sum.red, sum.green, sum.blue, picture_.palette,
                                picture_.palette_count);
  }

 private:
  void shade(const Ray& ray, const Hit& hit, rgb_color& sum, std::vector<Ray>& pending) const {
    const material_tbl& material = hit.face->material;
    // Turned away from the ray, as a face seen by the eye is lit.
    const pnt_3d normal =
        dot(hit.face->normal, ray.direction) < 0 ? -1.0 * hit.face->normal : hit.face->normal;
    rgb_color colour{0, 0, 0};
    kv_get_color_shade(picture_.light, 1, &hit.point, &normal, kAmbient, &material, &colour);
    sum = {static_cast<float>(sum.red + colour.red * ray.weight),
           static_cast<float>(sum.green + colour.green * ray.weight),
           static_cast<float>(sum.blue + colour.blue * ray.weight)};

    const auto spawn = [&](const pnt_3d& direction, double weight) {
      if (weight > kLeastWeight) pending.push_back({hit.point, unit(direction), weight});
    };
    const double d = dot(normal, ray.direction);
    const double entered = std::bit_cast<float>(material.reserved);
    bool total_reflection = false;
    if (material.shade_factor > KV_TOLERANCE && std::abs(entered) > KV_TOLERANCE) {
      const double r = kAirIndex / entered;
      const double e = d * d + r * r - 1;
      if (e > KV_TOLERANCE && std::abs(d) > KV_TOLERANCE)
        spawn(ray.direction - d * (1 - std::sqrt(e) / std::abs(d)) * normal,
              material.shade_factor * ray.weight);
      else
        total_reflection = true;
    }
    const double reflected =
        total_reflection ? material.specular + 0.5 * material.shade_factor : material.specular;
    spawn(ray.direction - 2 * d * normal, reflected * ray.weight);
  }

  picture_area& picture_;
  std::vector<TraceFace> faces_;
};

struct PictureOwner {
  void operator()(picture_area* picture) const { kv_purge_picture_area(picture); }
};

// Every pixel of the window, x-major, into the output; false when a record
// could not be written.
bool traceWindow(PixelTracer& tracer, const trace_window& window, std::FILE* output) {
  bool written = true;
  for (int32_t x = window.x0; x < window.x1; ++x)
    for (int32_t y = window.y0; y < window.y1; ++y) {
      try {
        const int32_t index =
            tracer.trace({static_cast<double>(x), static_cast<double>(y), kTargetDepth});
        written = kvview::writePixel(output, {x, y, index}) && written;
      } catch (const std::bad_alloc&) {
        // A pixel whose rays cannot be made gets no record.
      }
    }
  return written;
}

}  // namespace

extern "C" int32_t kv_ray_trace(const char* scene_file, const char* output_file,
                                const sphercoord* eye, const sphercoord* lights,
                                int32_t light_count, const trace_window* window) {
  if (!output_file || !*output_file || !eye || !lights || light_count < 1 || !window) return 98;
  std::FILE* scene = kv_open_dsp_file(scene_file, "rt");
  if (!scene) return 98;
  const std::unique_ptr<picture_area, PictureOwner> picture(kv_create_picture_area());
  const int32_t read = picture ? kv_read_dsp_file(scene, 1, picture.get()) : -99;
  kv_close_dsp_file(scene);
  if (read != 0) return read;
  kv_sphertorect(eye, &picture->eye);
  kv_sphertorect(&lights[0], &picture->light[0]);
  picture->light_count = 1;
  picture->ambient = kAmbient;
  if (kv_hidesurface(picture.get(), eye) < 0) return -99;
  try {
    PixelTracer tracer(*picture);
    std::FILE* output = kv_open_kvstore(output_file, "wb");
    if (!output) return 98;
    const bool written = traceWindow(tracer, *window, output);
    return kv_close_kvstore(output) == 0 && written ? 0 : 97;
  } catch (const std::bad_alloc&) {
    return -99;
  }
}

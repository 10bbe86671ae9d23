// The lighting model and the interpolations of Phong shading.

#include "display/kvshade.h"
#include "kernel/kvmath.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace {

// Works out the colour of a lit point and supplies the linear interpolations that Phong shading
// runs along edges and rows. The lighting adds an ambient and diffuse part, scaled by the
// material's colour, to a highlight added equally to the three channels. Points are taken in eye
// space with the eye at the origin, so a point's own length is its distance from the eye. The
// interpolated normals need not have unit length, since the lighting divides by their length.
double dot(const pnt_3d& a, const pnt_3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(const pnt_3d& a) { return std::sqrt(dot(a, a)); }

}  // namespace

extern "C" {

// Input that fails the first check leaves the colour untouched, so the caller must set a starting
// value. Up to three lights are accepted, but the calculation reads just the first.
void kv_get_color_shade(const pnt_3d* lights, int32_t light_count, const pnt_3d* point,
                        const pnt_3d* normal, double ambient, const material_tbl* material,
                        rgb_color* colour) {
  if (!lights || !point || !normal || !material || !colour || light_count < 1 || light_count > 3)
    return;
  const pnt_3d& p = *point;
  const pnt_3d& n = *normal;
  const pnt_3d to_point{p.x - lights[0].x, p.y - lights[0].y, p.z - lights[0].z};
  const double light_distance = length(to_point), normal_length = length(n),
               eye_distance = length(p);
  double cosine = 0.0, specular = 0.0;
  if (light_distance > 0.0 && normal_length > 0.0) {
    // The vector runs from the light to the point, so the cosine is positive when the normal
    // points away from the light.
    cosine = dot(to_point, n) / (light_distance * normal_length);
    if (eye_distance > 0.0) {
      const pnt_3d half{to_point.x / light_distance - p.x / eye_distance,
                        to_point.y / light_distance - p.y / eye_distance,
                        to_point.z / light_distance - p.z / eye_distance};
      specular = dot(half, n) / (normal_length * eye_distance);
    }
  }
  // The diffuse part fills what ambient leaves: ambient 0.2 with cosine 0.5 gives 0.2 + 0.5 * 0.8
  // = 0.6. A negative cosine beyond the tolerance leaves ambient alone.
  const double intensity = cosine >= -KV_TOLERANCE ? ambient + cosine * (1.0 - ambient) : ambient;
  double channels[3] = {material->red * intensity, material->green * intensity,
                        material->blue * intensity};
  // A value still at 0 becomes -1 here and fails the next test, so a point without a usable light
  // or normal gets no highlight.
  specular = 2.0 * specular * specular - 1.0;
  if (vorn::kEngineTolerance.ge(specular, 0.0001)) {
    const double highlight = std::pow(specular, material->specular_exponent) * material->specular;
    for (double& channel : channels) channel += highlight;
  }
  for (double& channel : channels)
    if (channel > 1.0000002) channel = 1.0;
  *colour = {static_cast<float>(channels[0]), static_cast<float>(channels[1]),
             static_cast<float>(channels[2])};
}

// The normal is the cross product of two successive edges and is not scaled to unit length. The
// result is its dot product with p0: (0,0,5), (1,0,5), (1,1,5) give the normal (0,0,1) and return
// 5.
double kv_get_facet_normal(const pnt_3d* p0, const pnt_3d* p1, const pnt_3d* p2, pnt_3d* normal) {
  const pnt_3d a{p1->x - p0->x, p1->y - p0->y, p1->z - p0->z};
  const pnt_3d b{p2->x - p1->x, p2->y - p1->y, p2->z - p1->z};
  *normal = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return dot(*normal, *p0);
}

void kv_face_edge_point_normal(double t, const pnt_3d* n0, const pnt_3d* n1, pnt_3d* out) {
  *out = {(1 - t) * n0->x + t * n1->x, (1 - t) * n0->y + t * n1->y, (1 - t) * n0->z + t * n1->z};
}

void kv_edge_point_intensity(double t, const rgb_color* c0, const rgb_color* c1, rgb_color* out) {
  const auto mix = [t](float a, float b) { return static_cast<float>(t * b + (1 - t) * a); };
  *out = {mix(c0->red, c1->red), mix(c0->green, c1->green), mix(c0->blue, c1->blue)};
}

void kv_get_edge_point(const ple_3d* line, double t, pnt_3d* out) {
  *out = {line->x0 + t * line->dx, line->y0 + t * line->dy, line->z0 + t * line->dz};
}

// A zero length gives 0, so an edge whose ends share a pixel resolves to its start.
double kv_distance_pixel(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

}  // extern "C"

// The display's brightness curve: a colour fraction becomes the byte of the
// first threshold it reaches.

#include "display/kvpalette.h"

#include <algorithm>
#include <iterator>

namespace {

struct Step {
  float threshold;
  int32_t byte;
};

constexpr Step kCurve[] = {
    {1.0f, 255},  {0.98f, 251}, {0.96f, 247}, {0.95f, 243}, {0.93f, 239}, {0.91f, 235},
    {0.9f, 231},  {0.88f, 227}, {0.86f, 223}, {0.85f, 219}, {0.83f, 215}, {0.81f, 211},
    {0.8f, 207},  {0.79f, 203}, {0.76f, 199}, {0.75f, 195}, {0.73f, 191}, {0.71f, 187},
    {0.7f, 183},  {0.68f, 179}, {0.66f, 175}, {0.65f, 171}, {0.63f, 167}, {0.61f, 163},
    {0.6f, 159},  {0.58f, 155}, {0.56f, 151}, {0.55f, 147}, {0.53f, 143}, {0.51f, 139},
    {0.5f, 135},  {0.48f, 131}, {0.47f, 127}, {0.46f, 123}, {0.45f, 119}, {0.43f, 115},
    {0.41f, 111}, {0.4f, 107},  {0.38f, 103}, {0.36f, 99},  {0.35f, 95},  {0.33f, 91},
    {0.31f, 87},  {0.29f, 83},  {0.26f, 79},  {0.24f, 75},  {0.21f, 71},  {0.19f, 67},
    {0.16f, 63},  {0.14f, 59},  {0.11f, 55},  {0.1f, 35},
};

}  // namespace

// The thresholds fall, so the steps the fraction does not reach come first; a
// search halves them, as every palette made asks for 768 bytes.
extern "C" int32_t kv_gamma_correction_256(float fraction) {
  const Step* reached =
      std::partition_point(std::begin(kCurve), std::end(kCurve),
                           [fraction](const Step& step) { return !(fraction >= step.threshold); });
  return reached == std::end(kCurve) ? 0 : reached->byte;
}

#ifndef KERNEL_KVFORMAT_H
#define KERNEL_KVFORMAT_H
/* kvgeom: measurement formatting. Numbers are written the same whatever
   locale the process has set. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Styles: 1 scientific, 2 decimal, 3 engineering (feet and decimal inches),
   4 architectural (feet, inches and a fraction), 5 fractional (a whole number
   and a fraction); any other style is decimal. Styles 3 to 5 take the value in
   feet; styles 4 and 5 take the precision as the fraction's denominator (1, 2,
   4, ..., 64) and fall back to style 3 for any other. The buffer receives the
   text, unchecked for size; the result is the text's length. */
int32_t kv_format_length_measure(int32_t style, int32_t precision, double value, char* buffer);

/* Styles: 1 degrees, minutes and seconds, 2 grads, 3 radians, 4 surveyor's
   bearing; any other style is decimal degrees. The angle is in degrees. */
int32_t kv_format_angle_measure(int32_t style, int32_t precision, double angle, char* buffer);

#ifdef __cplusplus
}
#endif

#endif

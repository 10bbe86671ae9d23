// Value functions for callers that can only pass values through pointers.

#include "kernel/kvlist.h"

extern "C" {

double kv_set_doublevb(double* pointer, double value) {
  if (!pointer) return 0.0;
  *pointer = value;
  return value;
}

int32_t kv_set_longvb(int32_t* pointer, int32_t value) {
  if (!pointer) return 0;
  *pointer = value;
  return value;
}

double kv_get_doublevb(const double* pointer) { return pointer ? *pointer : 0.0; }

int32_t kv_get_longvb(const int32_t* pointer) { return pointer ? *pointer : 0; }

}  // extern "C"

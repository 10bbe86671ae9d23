// Arrays of points and numbers: n + 1 elements, the first n zero. The element
// accessors trust their index, as the callers size the arrays themselves.

#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

using kv::createArray;

extern "C" {

// Asking for n = 4 yields five elements: indexes 0 to 3 start at zero, while index 4 exists but
// should be written before it is read. The block goes back through kv_purge_pnt_2d_array.
pnt_2d* kv_create_pnt_2d_array(int32_t n) {
  return createArray<pnt_2d>(n, "kv_create_pnt_2d_array");
}

pnt_3d* kv_create_pnt_3d_array(int32_t n) {
  return createArray<pnt_3d>(n, "kv_create_pnt_3d_array");
}

double* kv_create_rnumber_array(int32_t n) {
  return createArray<double>(n, "kv_create_rnumber_array");
}

int32_t* kv_create_inumber_array(int32_t n) {
  return createArray<int32_t>(n, "kv_create_inumber_array");
}

// The elements are the same int32_t as in kv_create_inumber_array, so kv_set_array_inumber and
// kv_get_array_inumber work on handles too; only the reported location differs.
int32_t* kv_create_handle_array(int32_t n) {
  return createArray<int32_t>(n, "kv_create_handle_array");
}

// For an array created with n, index may run from 0 to n, since the extra last element is real
// storage.
void kv_set_array_pnt_2d(double x, double y, int32_t index, pnt_2d* array) {
  array[index] = {x, y};
}

void kv_get_array_pnt_2d(double* x, double* y, int32_t index, const pnt_2d* array) {
  *x = array[index].x;
  *y = array[index].y;
}

void kv_set_array_pnt_3d(double x, double y, double z, int32_t index, pnt_3d* array) {
  array[index] = {x, y, z};
}

void kv_get_array_pnt_3d(double* x, double* y, double* z, int32_t index, const pnt_3d* array) {
  *x = array[index].x;
  *y = array[index].y;
  *z = array[index].z;
}

void kv_set_array_rnumber(double value, int32_t index, double* array) { array[index] = value; }

double kv_get_array_rnumber(int32_t index, const double* array) { return array[index]; }

void kv_set_array_inumber(int32_t value, int32_t index, int32_t* array) { array[index] = value; }

int32_t kv_get_array_inumber(int32_t index, const int32_t* array) { return array[index]; }

}  // extern "C"

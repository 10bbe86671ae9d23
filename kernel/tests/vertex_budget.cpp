/*
 * Hands out zeroed vertices against one countdown shared by both vertex types, so that a test can
 * make memory run out at a chosen vertex.
 */
#include "kernel/tests/vertex_budget.h"

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "platform/win/message_box.h"

#include <climits>
#include <cstdlib>

namespace vertex_budget {
namespace {

int32_t remaining = INT32_MAX;

template <class T>
T* budgetedVertex(const char* location) {
  // After failAfter(2) two calls get a block and the third reports the error; refused calls leave
  // the count at 0, so later ones fail too until it is set again.
  if (remaining <= 0) {
    kv_memerr(location);
    return nullptr;
  }
  --remaining;
  return static_cast<T*>(std::calloc(1, sizeof(T)));
}

}  // namespace

void failAfter(int32_t n) { remaining = n; }

void reset() {
  remaining = INT32_MAX;
  win::clearRecordedMessageBoxes();
}

std::vector<std::string> takeBoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : win::recordedMessageBoxes()) texts.push_back(box.text);
  win::clearRecordedMessageBoxes();
  return texts;
}

}  // namespace vertex_budget

extern "C" poly_2d* __wrap_kv_create_poly_2d(void) {
  return vertex_budget::budgetedVertex<poly_2d>("kv_create_poly_2d");
}
extern "C" poly_3d* __wrap_kv_create_poly_3d(void) {
  return vertex_budget::budgetedVertex<poly_3d>("kv_create_poly_3d");
}

// The generators when faces cannot be made. This program links the kernel's
// family objects in itself and wraps the face constructor, so that the face
// builders' calls reach the one below, which fails once its budget is spent.

#include "kernel/kvsolidgen.h"
#include "kernel/generators/tests/solid_mesh.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

int32_t faceBudget = INT32_MAX;

class FaceAllocation : public ::testing::Test {
 protected:
  void SetUp() override { win::clearRecordedMessageBoxes(); }
  void TearDown() override { faceBudget = INT32_MAX; }
};

TEST_F(FaceAllocation, GeneratorKeepsWhatItBuilt) {
  const pnt_3d centre{0, 0, 0};
  int32_t n = 4;
  faceBudget = 6;
  const SolidPtr body{kv_cylinder_pnts(&centre, 2, 2, 2, &n, nullptr, nullptr)};
  ASSERT_TRUE(body);
  EXPECT_EQ(body->face_count, 6);
  EXPECT_EQ(body->vertex_count, 8);
  EXPECT_EQ(body->vertex_list->count, 10);
  EXPECT_EQ(body->face_list->count, 6);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "Memory Error: kv_create_polyface_3d");
}

TEST_F(FaceAllocation, ArcFacesStopsWithOne) {
  const pnt_3d centre{0, 0, 0};
  const SolidPtr ring{kv_cone_pnts(&centre, 2, 2, 1, 4, nullptr, nullptr)};
  ASSERT_TRUE(ring);
  list_hdr* faces = ll_create_list();
  faceBudget = 2;
  int32_t number = 10;
  EXPECT_EQ(kv_arc_faces(&number, 4, 1, 0, ring->vertex_list, faces), 1);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(faces->count, 2);
  solid holder{};
  holder.face_list = faces;
  kv_clear_solid(&holder);
}

}  // namespace

// The face constructor of this program: a zeroed block, as the kernel makes
// it, until the budget is spent.
extern "C" polyface_3d* __wrap_kv_create_polyface_3d(void) {
  if (faceBudget <= 0) {
    kv_memerr("kv_create_polyface_3d");
    return nullptr;
  }
  --faceBudget;
  return static_cast<polyface_3d*>(std::calloc(1, sizeof(polyface_3d)));
}

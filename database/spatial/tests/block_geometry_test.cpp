// Faces, solids and traces under the block transform, and block gathering.

#include "database/kvspatial.h"
#include "database/spatial/tests/spatial_fixture.h"
#include "database/tests/database_fixture.h"

namespace {

// Fixture for gathering tests: a test defines its blocks by name first, then gathers an insert
// that refers to them by name.
class BlockGeometryTest : public ScreenDatabaseTest {
 protected:
  // Each member goes in under its own entity type as the list datatype, in the order given. The
  // fatal assertion leaves only this helper, so the calling test runs on after a failure.
  void defineBlock(const char* name, std::initializer_list<entity*> members) {
    block_ent* block = kv_create_block_ent();
    kv_strcpy(block->name, sizeof block->name, name);
    block->entities = ll_create_list();
    for (entity* e : members) ll_add_list_item(block->entities, LL_TAIL, e, e->entity_type);
    ASSERT_GT(kv_update_block_list(db, 0, block), 0);
  }
  // The insert is handed to the fixture, which keeps it until the test ends, while the returned
  // FaceList owns the gathered faces separately.
  FaceList gather(entity* insert) {
    held.emplace_back(insert);
    return FaceList(kv_get_geom_block(context, insert));
  }

  std::vector<EntityPtr> held;
};

TEST_F(BlockGeometryTest, SingleEntitiesCopiedAsStoredOrInOutlineOrder) {
  EntityPtr face(faceEntity({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}));
  // The value 5 sets bits 0 and 2, marking the first and third edges.
  static_cast<face_3d_ent*>(face->geometry)->edge_flags = 5;
  face_3d_ent* copy = kv_get_geom_3dface(context, face.get());
  ASSERT_NE(copy, nullptr);
  expectSameFace(*copy, *static_cast<face_3d_ent*>(face->geometry));
  kv_purge_3dface_ent(copy);

  // A solid stored crosswise A, B, D, C, moved by the block offset.
  solid_ent* stored = kv_create_solid_ent();
  *stored = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  EntityPtr solid(entityOf(ENTITY_SOLID, stored));
  // Set only after the face was compared, so that copy is checked without an offset; the solid's
  // corners must rise from z = 0 to z = 2.
  context->blk_offset = {0, 0, 2};
  solid_ent* outline = kv_get_geom_solid(context, solid.get());
  expectPoint(outline->corner1, 0, 0, 2);
  expectPoint(outline->corner2, 1, 0, 2);
  // Outline corner 3 comes from stored corner 4, (1, 1, 0), because the stored third and fourth
  // corners trade places.
  expectPoint(outline->corner3, 1, 1, 2);
  expectPoint(outline->corner4, 0, 1, 2);
  kv_purge_solid_ent(outline);

  EXPECT_EQ(kv_get_geom_trace(context, nullptr), nullptr);
  EXPECT_EQ(kv_get_geom_3dface(nullptr, face.get()), nullptr);
}

TEST_F(BlockGeometryTest, FacesOfAnInsertedBlockAreMovedAndOtherEntitiesLeftOut) {
  line_ent* line = kv_create_line_ent();
  // The line sits between the two faces, so a count of two shows that it was skipped without
  // ending the walk.
  defineBlock("TWO",
              {faceEntity({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}), entityOf(ENTITY_LINE, line),
               faceEntity({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1})});
  FaceList faces = gather(insertOf("TWO", {10, 0, 0}));
  ASSERT_NE(faces, nullptr);
  const auto items = itemsOf(faces.get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->datatype, ENTITY_3DFACE);
  expectPoint(faceAt(faces.get(), 0).corner3, 11, 1, 0);
  expectPoint(faceAt(faces.get(), 1).corner1, 10, 0, 1);
  // Both block markers must be back at zero once gathering returns.
  EXPECT_EQ(context->blk_active, 0);
  EXPECT_EQ(context->blk_nested, 0);

  EXPECT_EQ(gather(insertOf("NONE", {0, 0, 0})), nullptr);
}

TEST_F(BlockGeometryTest, NestedPlacementIsAppliedFirst) {
  defineBlock("INNER", {faceEntity({1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0})});
  defineBlock("OUTER", {insertOf("INNER", {0, 0, 0}, 90.0)});
  FaceList faces = gather(insertOf("OUTER", {10, 0, 0}));
  const auto items = itemsOf(faces.get());
  ASSERT_EQ(items.size(), 1u);
  // A nested insert contributes one item holding its own list; its faces are not spliced into the
  // outer list.
  EXPECT_EQ(items[0]->datatype, LL_LIST);
  const auto* nested = static_cast<list_hdr*>(items[0]->data);
  ASSERT_EQ(itemsOf(nested).size(), 1u);
  // Turned about the origin first, then moved: (1, 0, 0) becomes (10, 1, 0).
  expectPoint(faceAt(nested, 0).corner1, 10, 1, 0);
  // Corner (2, 1, 0) turns to (-1, 2, 0) and then moves to (9, 2, 0); moving first would give (-1,
  // 12, 0).
  expectPoint(faceAt(nested, 0).corner3, 9, 2, 0);
}

// Blocks that insert themselves, directly or through another block, are not
// entered again: the reference gives an empty item.
TEST_F(BlockGeometryTest, SelfInsertingBlocksEndTheGathering) {
  defineBlock("LOOP", {faceEntity({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}),
                       insertOf("LOOP", {5, 0, 0})});
  FaceList direct = gather(insertOf("LOOP", {0, 0, 0}));
  auto items = itemsOf(direct.get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1]->datatype, LL_LIST);
  // The datatype still says list though the data is null, so a reader of gathered lists must check
  // the pointer before descending.
  EXPECT_EQ(items[1]->data, nullptr);

  // A refers to B before B is defined; the name has to resolve only when gathering starts.
  defineBlock("A", {insertOf("B", {1, 0, 0})});
  defineBlock("B", {insertOf("A", {1, 0, 0})});
  FaceList indirect = gather(insertOf("A", {0, 0, 0}));
  items = itemsOf(indirect.get());
  ASSERT_EQ(items.size(), 1u);
  const auto* through_b = static_cast<list_hdr*>(items[0]->data);
  ASSERT_EQ(itemsOf(through_b).size(), 1u);
  // The chain runs A, B, then A again, and the second A is where the empty item stands.
  EXPECT_EQ(itemsOf(through_b)[0]->data, nullptr);
  EXPECT_EQ(context->blk_active, 0);
}

}  // namespace

// Records that a database's list has no room for, as when memory runs out.
// This program links the database's family objects in itself and wraps the
// list item constructor, so that their appends reach the one below, which
// fails the one append a test chooses.

#include "database/tests/database_fixture.h"
#include "platform/win/message_box.h"

extern "C" int32_t __real_ll_add_list_item(list_hdr* list, int32_t position, void* data,
                                           int32_t datatype);

namespace {

// Appends left before the failing one; below 0 none fails.
int32_t appendsBeforeFailure = -1;

// The n-th append from now (1 the next one) fails, once.
void failAppend(int32_t n) { appendsBeforeFailure = n - 1; }

class ListItemAllocation : public DatabaseTest {
 protected:
  void TearDown() override {
    appendsBeforeFailure = -1;
    win::clearRecordedMessageBoxes();
    DatabaseTest::TearDown();
  }

  int32_t entityCount() const { return ll_get_list_count(db->entities); }
};

TEST_F(ListItemAllocation, ARefusedTableRecordTakesNoHandleNameOrIndexEntry) {
  ltype_tbl* refused = kv_create_ltype_tbl("NONAME");
  failAppend(1);
  EXPECT_EQ(kv_update_ltype_table(db, UPDATE_ADD, refused), 0);
  EXPECT_STREQ(refused->name, "NONAME");
  EXPECT_EQ(ll_get_list_count(db->ltype_list), 1);
  int32_t type = -1;
  EXPECT_EQ(indexed(129, &type), nullptr);
  kv_purge_ltype_tbl(refused);  // the caller's, as on any refusal

  ltype_tbl* added = kv_create_ltype_tbl("NONAME");
  EXPECT_EQ(kv_update_ltype_table(db, UPDATE_ADD, added), 2);
  EXPECT_STREQ(added->name, "kvLTYPE0");
  EXPECT_EQ(added->handle, 129u);
  EXPECT_EQ(indexed(129, &type), added);
}

TEST_F(ListItemAllocation, ARefusedMaterialLeavesTheListAsItWas) {
  ASSERT_EQ(kv_update_material_table(db, UPDATE_ADD, material("BRICK", 1)), 1);
  for (const int32_t operation : {UPDATE_ADD, UPDATE_REPLACE}) {
    material_tbl* refused = material("BRICK", 2);
    failAppend(1);
    EXPECT_EQ(kv_update_material_table(db, operation, refused), 0) << operation;
    ASSERT_EQ(ll_get_list_count(db->material_list), 1) << operation;
    EXPECT_EQ(static_cast<material_tbl*>(db->material_list->head->data)->material_id, 1);
    kv_purge_material_tbl(refused);
  }
}

TEST_F(ListItemAllocation, ARefusedBlockTakesNoHandleAndABlockRecordWithoutRoomIsLeftOut) {
  block_ent* icon = kv_create_block_ent();
  kv_strcpy(icon->name, sizeof icon->name, "ICON");
  failAppend(1);
  EXPECT_EQ(kv_update_block_list(db, UPDATE_ADD, icon), 0);
  int32_t type = -1;
  EXPECT_EQ(indexed(129, &type), nullptr);
  EXPECT_EQ(db->header->handseed, 129u);

  // The second append is the block's record's.
  failAppend(2);
  EXPECT_EQ(kv_update_block_list(db, UPDATE_ADD, icon), 1);
  EXPECT_EQ(icon->handle, 129u);
  EXPECT_EQ(indexed(129, &type), icon);
  EXPECT_EQ(ll_get_list_count(db->block_record_list), 0);
  EXPECT_EQ(db->header->handseed, 130u);
}

TEST_F(ListItemAllocation, ARefusedEntityIsNeitherIndexedNorRecorded) {
  kv_set_sys_undoflag(db, 1);
  EntityPtr refused(line(1));
  refused->handle = 7;
  failAppend(1);
  EXPECT_EQ(kv_update_entity_list(db, UPDATE_ADD, refused.get()), 0);
  EXPECT_EQ(refused->handle, 7u);
  int32_t type = -1;
  EXPECT_EQ(indexed(129, &type), nullptr);
  EXPECT_EQ(ll_get_list_count(db->undo_list), 0);
  EXPECT_EQ(db->header->handseed, 129u);
}

TEST_F(ListItemAllocation, UndoAndRedoFreeWhatTheEntityListHasNoRoomFor) {
  kv_set_sys_undoflag(db, 1);
  entity* removed = line(1);
  ASSERT_EQ(kv_update_entity_list(db, UPDATE_ADD, removed), 1);
  ASSERT_EQ(kv_update_entity_list(db, UPDATE_REMOVE, removed), 0);
  // Undoing the removal cannot bring the entity back; redoing it then finds
  // nothing to remove.
  failAppend(1);
  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(entityCount(), 0);
  EXPECT_EQ(kv_redo_last_action(db), 0);
  EXPECT_EQ(entityCount(), 0);

  ASSERT_EQ(kv_update_entity_list(db, UPDATE_ADD, line(2)), 1);
  ASSERT_EQ(kv_undo_last_action(db), 0);
  ASSERT_EQ(entityCount(), 0);
  // Redoing the addition cannot add the entity again.
  failAppend(1);
  EXPECT_EQ(kv_redo_last_action(db), 0);
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(ListItemAllocation, AChangeWhoseRecordHasNoRoomGoesUnrecorded) {
  kv_set_sys_undoflag(db, 1);
  // The entity's own append comes first; then its record's, or in a new group
  // the group's first member's and then the group's.
  const struct { int32_t group_flag, failing_append; } cases[] = {{0, 2}, {1, 2}, {1, 3}};
  int32_t added = 0;
  for (const auto& c : cases) {
    db->header->undo_group_flag = c.group_flag;
    failAppend(c.failing_append);
    EXPECT_EQ(kv_update_entity_list(db, UPDATE_ADD, line(added)), added + 1);
    ++added;
    EXPECT_EQ(ll_get_list_count(db->undo_list), 0) << c.group_flag << c.failing_append;
  }
  db->header->undo_group_flag = 0;

  ASSERT_EQ(kv_update_entity_list(db, UPDATE_ADD, line(added)), added + 1);
  failAppend(1);
  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(entityCount(), added);
  EXPECT_EQ(ll_get_list_count(db->redo_list), 0);
}

// Whichever append fails while a new database is made, every record is in its
// list and in the index, or in neither; the database is then made without it,
// or not at all when it is one of the fixed records.
TEST_F(ListItemAllocation, ANewDatabaseIndexesOnlyTheRecordsItHolds) {
  int32_t made = 0;
  for (int32_t n = 1; n <= 80; ++n) {
    failAppend(n);
    data_area* database = kv_create_data_area();
    appendsBeforeFailure = -1;
    if (!database) continue;
    ++made;
    int32_t listed = 0;
    for (const list_hdr* list :
         {database->appid_list, database->dimstyle_list, database->style_list, database->ltype_list,
          database->layer_list, database->view_list, database->ucs_list, database->vport_list})
      listed += ll_get_list_count(list);
    int32_t indexedRecords = 0;
    for (uint32_t handle = 0; handle < database->header->handseed; ++handle) {
      int32_t type = 0;
      if (kv_update_object_list(database, HANDLE_LOOK_UP, handle, nullptr, &type)) ++indexedRecords;
    }
    EXPECT_EQ(indexedRecords, listed) << n;
    kv_purge_data_area(database);
  }
  EXPECT_GT(made, 40);
}

}  // namespace

extern "C" int32_t __wrap_ll_add_list_item(list_hdr* list, int32_t position, void* data,
                                           int32_t datatype) {
  if (list && appendsBeforeFailure >= 0 && appendsBeforeFailure-- == 0) {
    kv_memerr("ll_add_list_item");
    return 0;
  }
  return __real_ll_add_list_item(list, position, data, datatype);
}

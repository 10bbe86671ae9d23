// The entity list, its walk, the block list, and undo and redo.

#include "database/kventcopy.h"
#include "database/kventtypes.h"
#include "database/tests/database_fixture.h"
#include "kernel/support/list_walk.h"

namespace {

using EntityList = DatabaseTest;
using Xs = std::vector<double>;

// The result of kv_update_entity_list, as these tests read it, is the number of entities in the
// list after the call. The first add gives 1 and the second 2. A removal that matches nothing
// still gives the unchanged count, so the result alone does not tell whether anything went.
int32_t add(data_area* db, entity* e) { return kv_update_entity_list(db, UPDATE_ADD, e); }
int32_t remove(data_area* db, entity* e) { return kv_update_entity_list(db, UPDATE_REMOVE, e); }

// The list stores untyped pointers and the cast is unchecked, so Record must be the type this list
// holds. The first match wins, and the record returned still belongs to the list.
template <class Record>
Record* named(const list_hdr* list, const char* name) {
  for (list_item* item : vorn::items(list))
    if (std::string(static_cast<Record*>(item->data)->name) == name)
      return static_cast<Record*>(item->data);
  return nullptr;
}

TEST_F(EntityList, AddingGivesAHandleAndIndexesTheEntity) {
  entity* e = line(1);
  EXPECT_EQ(add(db, e), 1);
  // A new database's own default records use the handles below 129, so the first entity added
  // takes 129 and the next 130.
  EXPECT_EQ(e->handle, 129u);
  int32_t type = 0;
  // The index leads to the very pointer that was added. The list takes over the entity instead of
  // copying it, so the test must not free it.
  EXPECT_EQ(indexed(129, &type), e);
  EXPECT_EQ(type, ENTITY_LINE);
  EXPECT_EQ(db->entities->head->datatype, ENTITY_LINE);
  EXPECT_EQ(add(db, line(2)), 2);
  EXPECT_EQ(db->entities->tail->data, kv_find_entity(db, 130));
  // The action 1 is answered with 0, as is a null database. A successful addition cannot give 0,
  // since it leaves at least one entity in the list.
  EXPECT_EQ(kv_update_entity_list(db, 1, e), 0);
  EXPECT_EQ(kv_update_entity_list(nullptr, UPDATE_ADD, e), 0);
}

TEST_F(EntityList, AddingMarksTheNamedLayerAndLineTypeInUse) {
  ASSERT_GT(kv_update_layer_table(db, UPDATE_ADD, kv_create_layer_tbl("WALLS")), 0);
  ASSERT_GT(kv_update_ltype_table(db, UPDATE_ADD, kv_create_ltype_tbl("DASHED")), 0);
  auto* walls = named<layer_tbl>(db->layer_list, "WALLS");
  auto* dashed = named<ltype_tbl>(db->ltype_list, "DASHED");
  auto* layer0 = named<layer_tbl>(db->layer_list, "0");
  auto* continuous = named<ltype_tbl>(db->ltype_list, "CONTINUOUS");
  // New line types come marked; clear the marks to see them set.
  dashed->flags = 0;
  continuous->flags = 0;

  // Bit 64 is the mark for a record in use. BYLAYER is not the name of either line type checked
  // here, so only the layer WALLS gets marked.
  add(db, line(1, "WALLS", "BYLAYER"));
  EXPECT_EQ(walls->flags & 64, 64);
  EXPECT_EQ(dashed->flags & 64, 0);
  EXPECT_EQ(continuous->flags & 64, 0);
  EXPECT_EQ(layer0->flags & 64, 0);

  // Adding an entity has to find its layer by name. The cursor is set to the head first so that
  // the last check can show the search leaves it where a caller's own walk had put it.
  db->layer_list->current = db->layer_list->head;
  add(db, line(2, "0", "DASHED"));
  EXPECT_EQ(dashed->flags & 64, 64);
  EXPECT_EQ(layer0->flags & 64, 64);
  EXPECT_EQ(db->layer_list->current, db->layer_list->head);
}

TEST_F(EntityList, RemovingByACopyFreesTheDatabasesEntity) {
  entity* e = line(1);
  add(db, e);
  add(db, line(2));
  entity* copy = kv_copy_ent(e);
  // This copy differs from the stored line in its type, and that is enough for the removal to pass
  // over the line: both entities stay, hence the 2.
  entity* other_type = kv_copy_base_ent(e);
  other_type->entity_type = ENTITY_CIRCLE;

  EXPECT_EQ(remove(db, other_type), 2);
  EXPECT_EQ(remove(db, copy), 1);
  EXPECT_EQ(lines(), (Xs{2}));
  int32_t type = 0;
  EXPECT_EQ(indexed(129, &type), nullptr);
  // The entity is already gone, so nothing matches, yet the result is again 1 because one entity
  // remains.
  EXPECT_EQ(remove(db, copy), 1);
  // A removal frees the database's entity, not the one passed in to describe it. Both copies are
  // still the test's to free.
  kv_purge_entity(copy);
  kv_purge_entity(other_type);
}

// A drawing read into a database that already holds entities can repeat a
// handle: removal still takes the entity it was given, or the one its handle
// indexes, not merely the first of that type and handle.
TEST_F(EntityList, RemovalTakesTheEntityItselfWhenHandlesRepeat) {
  entity* read = line(1);
  read->handle = 130;
  // Appending straight to the list skips the handle index and leaves the seed alone. The next two
  // additions therefore get 129 and 130, and the second repeats the handle set here.
  ll_add_list_item(db->entities, LL_TAIL, read, ENTITY_LINE);
  add(db, line(2));
  entity* added = line(3);
  add(db, added);
  ASSERT_EQ(added->handle, 130u);

  entity* copy = kv_copy_ent(added);
  // The copy's pointer is not in the list, so its handle decides. The index leads from 130 to the
  // line at 3, although the line at 1 comes first in the list with the same type and handle.
  EXPECT_EQ(remove(db, copy), 2);
  EXPECT_EQ(lines(), (Xs{1, 2}));
  kv_purge_entity(copy);

  entity* twin = line(4);
  twin->handle = 131;
  ll_add_list_item(db->entities, LL_TAIL, twin, ENTITY_LINE);
  entity* again = line(5);
  add(db, again);
  ASSERT_EQ(again->handle, 131u);
  // Here the pointer passed in is itself in the list, so exactly that entity goes. Its twin at 4,
  // with the same handle and an earlier place, stays, which leaves three.
  EXPECT_EQ(remove(db, again), 3);
  EXPECT_EQ(lines(), (Xs{1, 2, 4}));
}

TEST_F(EntityList, WalkWrapsAtTheEnds) {
  EXPECT_EQ(kv_get_first_entity(db), nullptr);
  EXPECT_EQ(kv_get_next_entity(db), nullptr);
  for (double x : {1.0, 2.0, 3.0}) add(db, line(x));
  EXPECT_EQ(startX(kv_get_first_entity(db)), 1.0);
  EXPECT_EQ(startX(kv_get_next_entity(db)), 2.0);
  EXPECT_EQ(startX(kv_get_last_entity(db)), 3.0);
  // Stepping past the tail gives nullptr once and moves the cursor to the head. The next step then
  // goes on from the head and gives 2, not 1.
  EXPECT_EQ(kv_get_next_entity(db), nullptr);
  EXPECT_EQ(startX(kv_get_next_entity(db)), 2.0);
  EXPECT_EQ(startX(kv_get_prev_entity(db)), 1.0);
  // The same holds backwards: stepping before the head gives nullptr and leaves the cursor on the
  // tail.
  EXPECT_EQ(kv_get_prev_entity(db), nullptr);
  EXPECT_EQ(db->entities->current, db->entities->tail);

  EXPECT_EQ(startX(kv_find_entity(db, 130)), 2.0);
  EXPECT_EQ(kv_find_entity(db, 999), nullptr);
  // Finding an entity also makes it the current one, and kv_delete_entity takes whatever is
  // current. The search is repeated because the failed one for 999 came in between.
  kv_find_entity(db, 130);
  entity* taken = kv_delete_entity(db);
  EXPECT_EQ(startX(taken), 2.0);
  // The cursor moves on to the entity after the one taken.
  EXPECT_EQ(startX(static_cast<entity*>(db->entities->current->data)), 3.0);
  EXPECT_EQ(lines(), (Xs{1, 3}));
  // The caller frees what it took: its handle no longer leads to it.
  kv_purge_entity(taken);
  int32_t type = 0;
  EXPECT_EQ(indexed(130, &type), nullptr);
  EXPECT_EQ(indexed(131, &type), kv_find_entity(db, 131));
  EXPECT_EQ(kv_get_first_entity(nullptr), nullptr);
  EXPECT_EQ(kv_delete_entity(nullptr), nullptr);
}

TEST_F(EntityList, ClearingAnEntityListKeepsItsHeader) {
  list_hdr* list = ll_create_list();
  ll_add_list_item(list, LL_TAIL, line(1), ENTITY_LINE);
  ll_add_list_item(list, LL_TAIL, line(2), ENTITY_LINE);
  // Clearing frees the entities but keeps the header, so the same list can be filled again.
  // Purging frees the header too, and the list must not be used after that.
  EXPECT_EQ(kv_clear_entity_list(list), 0);
  EXPECT_EQ(list->count, 0);
  ll_add_list_item(list, LL_TAIL, line(3), ENTITY_LINE);
  EXPECT_EQ(kv_purge_entity_list(list), 0);
  EXPECT_EQ(kv_purge_entity_list(nullptr), 0);
}

class Undo : public DatabaseTest {
 protected:
  void SetUp() override {
    // The base set-up must come first, because it provides the database whose flag is set next. A
    // new header has the undo flag off, so without this line no test below would record anything.
    DatabaseTest::SetUp();
    kv_set_sys_undoflag(db, 1);
  }
  int32_t undoCount() const { return ll_get_list_count(db->undo_list); }
  int32_t redoCount() const { return ll_get_list_count(db->redo_list); }
};

TEST_F(Undo, NothingIsRecordedOrUndoneWhileTheFlagIsOff) {
  kv_set_sys_undoflag(db, 0);
  add(db, line(1));
  EXPECT_EQ(undoCount(), 0);
  kv_set_sys_undoflag(db, 1);
  add(db, line(2));
  kv_set_sys_undoflag(db, 0);
  // A successful undo gives 0 as well, so the record count and the list are what show that nothing
  // was done.
  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(undoCount(), 1);
  EXPECT_EQ(lines(), (Xs{1, 2}));
  EXPECT_EQ(kv_undo_last_action(nullptr), 0);
}

TEST_F(Undo, ListsAreTrimmedToTheUndoSize) {
  kv_set_sys_undosize(db, 2);
  for (double x : {1.0, 2.0, 3.0}) add(db, line(x));
  ASSERT_EQ(undoCount(), 2);
  // New records join at the tail, so the head is the oldest. The third addition pushes out the
  // record for the line at 1.
  EXPECT_EQ(startX(static_cast<entity*>(db->undo_list->head->data)), 2.0);

  // Each change frees at most one record.
  kv_set_sys_undosize(db, 0);
  // Two records and the new one make three, and one is freed, so two remain even though the size
  // is 0.
  add(db, line(4));
  EXPECT_EQ(undoCount(), 2);
  kv_clear_undo_list(db);
  // With the list emptied first, the new record is the only one and is freed at once.
  add(db, line(5));
  EXPECT_EQ(undoCount(), 0);
}

TEST_F(Undo, AdditionIsUndoneAndRedone) {
  add(db, line(1));
  add(db, line(2));
  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(lines(), (Xs{1}));
  // Undoing moves the record over to the redo list, and redoing moves it back, so the two counts
  // always add up to 2 in this test.
  EXPECT_EQ(undoCount(), 1);
  EXPECT_EQ(redoCount(), 1);

  EXPECT_EQ(kv_redo_last_action(db), 0);
  EXPECT_EQ(lines(), (Xs{1, 2}));
  // The redone line comes back under its old handle. The undo that follows relies on that to find
  // it.
  EXPECT_EQ(kv_get_last_entity(db)->handle, 130u);
  EXPECT_EQ(redoCount(), 0);
  EXPECT_EQ(undoCount(), 2);

  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(lines(), (Xs{1}));
  EXPECT_EQ(kv_find_entity(db, 130), nullptr);
}

TEST_F(Undo, RemovalIsUndoneAndRedone) {
  add(db, line(1));
  entity* second = line(2);
  add(db, second);
  add(db, line(3));
  // This frees the entity, so second must not be read any more. What the undo brings back is a
  // different object, fetched below from the end of the list.
  remove(db, second);
  ASSERT_EQ(lines(), (Xs{1, 3}));

  EXPECT_EQ(kv_undo_last_action(db), 0);
  // A restored entity goes to the tail, not back to its former place between 1 and 3.
  EXPECT_EQ(lines(), (Xs{1, 3, 2}));
  entity* restored = kv_get_last_entity(db);
  EXPECT_EQ(restored->handle, 130u);
  int32_t type = 0;
  EXPECT_EQ(indexed(130, &type), restored);

  EXPECT_EQ(kv_redo_last_action(db), 0);
  EXPECT_EQ(lines(), (Xs{1, 3}));
  EXPECT_EQ(kv_find_entity(db, 130), nullptr);
  EXPECT_EQ(indexed(130, &type), nullptr);
}

// Undoing the removal brings the entity back under its own handle, so the
// older record of its addition still finds it.
TEST_F(Undo, AreaAddedAndRemovedIsUndoneToNothingAndRedoneToNothing) {
  // The fifth point repeats the first, which closes the square.
  const pnt_3d square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  entity* area = kv_construct_polyline(db, 0, square, 5);
  ASSERT_NE(area, nullptr);
  add(db, area);
  remove(db, area);
  ASSERT_EQ(ll_get_list_count(db->entities), 0);

  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(ll_get_list_count(db->entities), 1);
  EXPECT_EQ(kv_get_first_entity(db)->handle, 129u);
  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(ll_get_list_count(db->entities), 0);
  EXPECT_EQ(undoCount(), 0);

  // Redo runs in the order the changes were made: first the addition, then the removal. The list
  // ends empty again with both records back in the undo list.
  EXPECT_EQ(kv_redo_last_action(db), 0);
  EXPECT_EQ(ll_get_list_count(db->entities), 1);
  EXPECT_EQ(kv_redo_last_action(db), 0);
  EXPECT_EQ(ll_get_list_count(db->entities), 0);
  EXPECT_EQ(redoCount(), 0);
  EXPECT_EQ(undoCount(), 2);
}

TEST_F(Undo, GroupIsUndoneAndRedoneInOneStep) {
  add(db, line(0));
  for (int32_t flag : {1, 2, 3}) {
    // The flag 1 opens a group, higher values continue it, and 0 below closes it. The three
    // additions then count as a single record after the one for the line at 0.
    kv_set_sys_undo_group_flag(db, flag);
    add(db, line(flag));
  }
  kv_set_sys_undo_group_flag(db, 0);
  ASSERT_EQ(undoCount(), 2);
  EXPECT_EQ(db->undo_list->tail->datatype, UNDO_GROUP_ADDITION_FIRST);

  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(lines(), (Xs{0}));
  EXPECT_EQ(kv_redo_last_action(db), 0);
  EXPECT_EQ(lines(), (Xs{0, 1, 2, 3}));
  EXPECT_EQ(undoCount(), 2);
  EXPECT_EQ(db->undo_list->tail->datatype, UNDO_GROUP_ADDITION_FIRST);
  // Redoing a group must leave the flag at 0, or later separate changes would be drawn into that
  // group.
  EXPECT_EQ(kv_get_sys_undo_group_flag(db), 0);
  EXPECT_EQ(kv_undo_last_action(db), 0);
  EXPECT_EQ(lines(), (Xs{0}));
}

TEST_F(Undo, RemovalGroupIsRestoredInItsOrder) {
  for (double x : {1.0, 2.0, 3.0}) add(db, line(x));
  kv_set_sys_undo_group_flag(db, 1);
  remove(db, kv_find_entity(db, 129));
  kv_set_sys_undo_group_flag(db, 2);
  remove(db, kv_find_entity(db, 130));
  kv_set_sys_undo_group_flag(db, 0);
  EXPECT_EQ(db->undo_list->tail->datatype, UNDO_GROUP_REMOVAL_FIRST);

  kv_undo_last_action(db);
  // The entities return in the order they were removed, 1 and then 2. Reversing the removals
  // strictly from last to first would have given 3, 2, 1.
  EXPECT_EQ(lines(), (Xs{3, 1, 2}));
  kv_redo_last_action(db);
  EXPECT_EQ(lines(), (Xs{3}));
}

// A group that moves an entity (removes one, adds another) is undone as that
// move, whatever its first change was.
TEST_F(Undo, MixedGroupReversesEachChange) {
  entity* old_place = line(1);
  add(db, old_place);
  kv_set_sys_undo_group_flag(db, 1);
  remove(db, old_place);
  kv_set_sys_undo_group_flag(db, 2);
  add(db, line(5));
  kv_set_sys_undo_group_flag(db, 0);
  ASSERT_EQ(lines(), (Xs{5}));

  // The group's first change is a removal, but the undo must also take away the line at 5.
  // Treating the whole group as removals would only bring back the line at 1.
  kv_undo_last_action(db);
  EXPECT_EQ(lines(), (Xs{1}));
  kv_redo_last_action(db);
  EXPECT_EQ(lines(), (Xs{5}));
  // The second undo shows that the redo recorded the same mixed group again.
  kv_undo_last_action(db);
  EXPECT_EQ(lines(), (Xs{1}));
}

// An entity made and dropped again within one group was not there before the
// group, and undoing the group must not bring it back.
TEST_F(Undo, EntityAddedAndRemovedInOneGroupStaysGone) {
  add(db, line(0));
  entity* passing = line(1);
  kv_set_sys_undo_group_flag(db, 1);
  add(db, passing);
  kv_set_sys_undo_group_flag(db, 2);
  add(db, line(2));
  kv_set_sys_undo_group_flag(db, 3);
  // The line at 1 is freed here. The group now holds its addition, the addition of 2 and its
  // removal, and reversing the three must cancel out for the line at 1.
  remove(db, passing);
  kv_set_sys_undo_group_flag(db, 0);
  ASSERT_EQ(lines(), (Xs{0, 2}));

  kv_undo_last_action(db);
  EXPECT_EQ(lines(), (Xs{0}));
  kv_redo_last_action(db);
  EXPECT_EQ(lines(), (Xs{0, 2}));
  kv_undo_last_action(db);
  EXPECT_EQ(lines(), (Xs{0}));
}

// Once a new change is made, what was undone before cannot be redone on top
// of it.
TEST_F(Undo, NewChangeClearsTheRedoList) {
  add(db, line(1));
  add(db, line(2));
  kv_undo_last_action(db);
  ASSERT_EQ(redoCount(), 1);
  add(db, line(3));
  EXPECT_EQ(redoCount(), 0);
  // With nothing to redo the call still gives 0 and leaves the list alone.
  EXPECT_EQ(kv_redo_last_action(db), 0);
  EXPECT_EQ(lines(), (Xs{1, 3}));
}

// An entity whose type cannot be copied leaves a record without data. Undo
// refuses it and leaves it the newest, so that a further undo never reverses
// an older change in its place.
TEST_F(Undo, RefusedRecordStaysTheNewest) {
  add(db, line(1));
  // No type is set on this entity, so the record of its addition has no copy to keep. The entity
  // itself still enters the list.
  entity* untyped = kv_create_entity();
  add(db, untyped);
  ASSERT_EQ(undoCount(), 2);
  EXPECT_EQ(db->undo_list->tail->data, nullptr);
  // The second attempt shows that a refusal uses nothing up: the same record is met and refused
  // again, and the line at 1 stays.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(kv_undo_last_action(db), -1);
    EXPECT_EQ(undoCount(), 2);
    EXPECT_EQ(db->undo_list->tail->data, nullptr);
    EXPECT_EQ(ll_get_list_count(db->entities), 2);
  }
  EXPECT_EQ(redoCount(), 0);
}

TEST_F(Undo, ClearingFreesBothLists) {
  for (double x : {1.0, 2.0, 3.0}) add(db, line(x));
  kv_set_sys_undo_group_flag(db, 1);
  add(db, line(4));
  kv_set_sys_undo_group_flag(db, 0);
  kv_undo_last_action(db);
  // Of the four records, the group and the line at 3 have now moved to the redo list, so clearing
  // has something to free on both sides.
  kv_undo_last_action(db);
  EXPECT_EQ(kv_clear_undo_list(db), 0);
  EXPECT_EQ(undoCount() + redoCount(), 0);
  // The list headers survive the clearing.
  EXPECT_NE(db->undo_list, nullptr);
  EXPECT_EQ(kv_redo_last_action(db), 0);
}

using BlockList = DatabaseTest;

// The block belongs to the caller until it is added. The copy of the name is bounded by the size
// of the name field.
block_ent* block(const char* name) {
  block_ent* b = kv_create_block_ent();
  kv_strcpy(b->name, sizeof b->name, name);
  return b;
}

TEST_F(BlockList, EachBlockGetsItsOwnRecord) {
  block_ent* first = block("ICON");
  block_ent* second = block("ICON");
  EXPECT_EQ(kv_update_block_list(db, UPDATE_ADD, first), 1);
  EXPECT_EQ(kv_update_block_list(db, UPDATE_ADD, second), 2);
  EXPECT_EQ(first->handle, 129u);
  // Each addition uses two handles, one for the block and one for its record. The first block
  // takes 129 and 130, so the second starts at 131, even under the same name.
  EXPECT_EQ(second->handle, 131u);
  ASSERT_EQ(ll_get_list_count(db->block_record_list), 2);
  EXPECT_EQ(static_cast<block_tbl*>(db->block_record_list->head->data)->handle, 130u);
  EXPECT_EQ(db->blocks->head->datatype, TABLE_BLOCK);
  int32_t type = 0;
  EXPECT_EQ(indexed(131, &type), second);
  EXPECT_EQ(type, TABLE_BLOCK);
}

// A block's record takes the handle after the block's own, so it is found by
// name; removing a block leaves no record of it behind.
TEST_F(BlockList, RemovingABlockRemovesItsRecord) {
  block_ent* icon = block("ICON");
  kv_update_block_list(db, UPDATE_ADD, icon);
  kv_update_block_list(db, UPDATE_ADD, block("DOOR"));
  block_ent* stranger = block("ICON");
  stranger->handle = 999;
  // The name matches a stored block but the handle 999 does not, so nothing is removed and both
  // blocks stay.
  EXPECT_EQ(kv_update_block_list(db, UPDATE_REMOVE, stranger), 2);
  kv_purge_block(stranger);

  EXPECT_EQ(kv_update_block_list(db, UPDATE_REMOVE, icon), 1);
  EXPECT_EQ(names<block_tbl>(db->block_record_list), (std::vector<std::string>{"DOOR"}));
  int32_t type = 0;
  EXPECT_EQ(indexed(129, &type), nullptr);

  // With handling off, the name decides instead. This block never got a handle, yet it removes the
  // stored DOOR and its record, leaving 0.
  db->header->handling = 0;
  block_ent* by_name = block("DOOR");
  EXPECT_EQ(kv_update_block_list(db, UPDATE_REMOVE, by_name), 0);
  EXPECT_EQ(ll_get_list_count(db->block_record_list), 0);
  EXPECT_EQ(kv_update_block_list(db, 1, by_name), 0);
  kv_purge_block(by_name);
}

}  // namespace

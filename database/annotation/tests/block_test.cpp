// Block definitions, their lookup and attributes, and inserts.

#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/tests/database_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An ATTRIB entity with the tag and value.
entity* attribute(const char* tag, const char* value) {
  // The value is handed on unchanged, null included, which is how AttributeValuesByTag gets an
  // attribute with a tag but no value.
  entity* e = kv_create_entity();
  attrib_ent* record = kv_create_attrib_ent();
  const pnt_3d origin{};
  kv_set_attrib_ent(&origin, 1.0, value, tag, 0, 0, 0, 1, 0, "STANDARD", 0, 0, 0, &origin, record);
  // From here the record is reached through the entity's geometry pointer, so callers handle the
  // entity alone and never free the record on its own.
  kv_set_entity_geometry(e, ENTITY_ATTRIB, record);
  return e;
}

// Builds one LINE entity per x, in the given order. The header is returned by value but its nodes
// are not duplicated: the copy links the same nodes, so they outlive this function and pass to the
// record that adopts them.
list_hdr lineList(std::initializer_list<double> xs) {
  list_hdr list{};
  for (double x : xs) ll_add_list_item(&list, LL_TAIL, line(x), ENTITY_LINE);
  return list;
}

// Purges the block when its pointer leaves scope, so a test that stops early at a failed ASSERT
// still frees it together with the entities it has adopted.
struct BlockDeleter {
  void operator()(block_ent* b) const { kv_purge_block(b); }
};
using BlockPtr = std::unique_ptr<block_ent, BlockDeleter>;

// Names are copied into the record with a length limit, while the entity list is taken over node
// by node. The test checks both the stored fields and what the getter hands out.
TEST(BlockFields, SetterCopiesNamesBoundedAndAdoptsEntities) {
  BlockPtr block(kv_create_block_ent());
  const pnt_3d base{1, 2, 3};
  list_hdr given = lineList({1, 2});
  const std::string forty(40, 'B');
  kv_set_block_ent("C:\\icons\\bed.vni", forty.c_str(), "", "ICONS", 4, &base, 0, &given,
                   block.get());
  // Of the 40 characters 31 remain, since the terminator takes the last of 32 places.
  EXPECT_EQ(std::string(block->name), forty.substr(0, 31));
  EXPECT_EQ(ll_get_list_count(block->entities), 2);
  // The block must have a header of its own: the given one is a local variable and is gone when
  // the test returns, while the block lives on until its deleter runs.
  EXPECT_NE(block->entities, &given);

  char xref[128], name[32], alt[32], layer[32];
  int32_t flags, space;
  uint32_t handle;
  pnt_3d got_base;
  list_hdr shared{};
  kv_get_block_ent(xref, name, alt, layer, &flags, &got_base, &space, &handle, &shared,
                   block.get());
  EXPECT_STREQ(xref, "C:\\icons\\bed.vni");
  EXPECT_STREQ(layer, "ICONS");
  EXPECT_EQ(flags, 4);
  EXPECT_EQ(got_base.z, 3.0);
  // The getter fills in a header that links the block's own nodes. It is a view of them, so it
  // must not be purged while the block holds the same nodes.
  EXPECT_EQ(shared.head, block->entities->head);

  // Each refusal has its own code: -1 for flags read from a null block, 1 for a missing record and
  // 2 for a missing list.
  EXPECT_EQ(kv_get_block_flags(nullptr), -1);
  EXPECT_EQ(kv_set_block_name("x", nullptr), 1);
  EXPECT_EQ(kv_set_block_entities(nullptr, block.get()), 2);
}

// Handed the header copy its getter gave, a block keeps its nodes: freeing
// them first would leave it holding freed entities.
TEST(BlockFields, SettersKeepNodesTheyAreHandedBack) {
  BlockPtr block(kv_create_block_ent());
  list_hdr given = lineList({1, 2, 3});
  ASSERT_EQ(kv_set_block_entities(&given, block.get()), 0);
  // The header is copied, so appending below changes the count and tail of the copy only. The
  // block's header learns of the fourth line when the copy is set.
  list_hdr copy = *kv_get_block_entities(block.get());
  ll_add_list_item(&copy, LL_TAIL, line(4), ENTITY_LINE);
  ASSERT_EQ(kv_set_block_entities(&copy, block.get()), 0);
  // Three original lines and the appended one. Reading the first line's x then shows that the old
  // head is still a live entity.
  EXPECT_EQ(ll_get_list_count(block->entities), 4);
  EXPECT_EQ(startX(static_cast<entity*>(block->entities->head->data)), 1.0);

  const pnt_3d base{};
  copy = *block->entities;
  // The whole-record setter has to make the same distinction as the single-field one. The tail
  // read afterwards is the line added through the copy, x = 4.
  kv_set_block_ent("", "B", "", "0", 0, &base, 0, &copy, block.get());
  EXPECT_EQ(startX(static_cast<entity*>(block->entities->tail->data)), 4.0);

  // A different list replaces the old one, whose entities are freed (the leak
  // check of the test build sees any that are not).
  list_hdr fresh = lineList({9});
  // This list shares no node with the block's, so the four old lines have no other holder and must
  // go with the old list.
  ASSERT_EQ(kv_set_block_entities(&fresh, block.get()), 0);
  EXPECT_EQ(ll_get_list_count(block->entities), 1);
  EXPECT_EQ(startX(static_cast<entity*>(block->entities->head->data)), 9.0);
}

// Adding returns the new count, and reading moves a current position inside the list. The later
// expectations depend on that position, so the order of the calls matters.
TEST(BlockFields, EntityListAccess) {
  BlockPtr block(kv_create_block_ent());
  EXPECT_EQ(kv_add_block_entlist_item(block.get(), LL_TAIL, line(1), ENTITY_LINE), 1);
  EXPECT_EQ(kv_add_block_entlist_item(block.get(), LL_HEAD, line(0), ENTITY_LINE), 2);
  // The position 7 still adds the item. It lands behind both lines, as the reads below find x = 0
  // at the head and x = 1 right after it.
  EXPECT_EQ(kv_add_block_entlist_item(block.get(), 7, attribute("T", "v"), ENTITY_ATTRIB), 3);
  // The type belongs to the current item, which is the attribute just added, not the head.
  EXPECT_EQ(kv_get_block_entlist_type(block.get()), ENTITY_ATTRIB);
  EXPECT_EQ(startX(static_cast<entity*>(kv_get_block_entlist_item(block.get(), LL_HEAD))), 0.0);
  EXPECT_EQ(startX(static_cast<entity*>(kv_get_block_entlist_item(block.get(), LL_NEXT))), 1.0);
  // With 9 as the position the current item is returned again without moving: still the line at x
  // = 1 that LL_NEXT reached.
  EXPECT_EQ(startX(static_cast<entity*>(kv_get_block_entlist_item(block.get(), 9))), 1.0);
  EXPECT_EQ(kv_get_block_entlist_type(nullptr), -1);
  EXPECT_EQ(kv_add_block_entlist_item(nullptr, 0, nullptr, 0), 0);
}

// The list starts with a line and a valueless ROOM attribute, so the lookup has to pass over other
// entity types and over a matching tag without a value before it finds "Bed 1".
TEST(BlockFields, AttributeValuesByTag) {
  BlockPtr block(kv_create_block_ent());
  kv_add_block_entlist_item(block.get(), LL_TAIL, line(0), ENTITY_LINE);
  kv_add_block_entlist_item(block.get(), LL_TAIL, attribute("ROOM", nullptr), ENTITY_ATTRIB);
  kv_add_block_entlist_item(block.get(), LL_TAIL, attribute("ROOM", "Bed 1"), ENTITY_ATTRIB);
  char buffer[255];
  EXPECT_EQ(kv_get_block_attrib_value(block.get(), "ROOM", buffer), 1);
  EXPECT_STREQ(buffer, "Bed 1");
  // Tags are compared with their letter case, so "room" finds nothing and the result is 0.
  EXPECT_EQ(kv_get_block_attrib_value(block.get(), "room", buffer), 0);
  // Only the round trip is fixed here: the next read by the same tag must give the new value.
  // Which of the two ROOM attributes receives it is left open.
  EXPECT_EQ(kv_set_block_attrib_value(block.get(), "ROOM", "Bed 2"), 1);
  EXPECT_EQ(kv_get_block_attrib_value(block.get(), "ROOM", buffer), 1);
  EXPECT_STREQ(buffer, "Bed 2");
  EXPECT_EQ(kv_set_block_attrib_value(block.get(), nullptr, "x"), 0);
  const std::string long_value(300, 'v');
  kv_set_block_attrib_value(block.get(), "ROOM", long_value.c_str());
  kv_get_block_attrib_value(block.get(), "ROOM", buffer);
  // The getter writes at most 254 characters and a terminator, which exactly fills the 255 bytes
  // of the buffer.
  EXPECT_EQ(std::string(buffer), long_value.substr(0, 254));
}

TEST(BlockRecords, NullNameGivesNoname) {
  block_tbl* record = kv_create_block_tbl(nullptr);
  char name[32];
  // Starts at 7 so that the 0 expected below can only come from the getter having written it.
  uint32_t handle = 7;
  kv_get_block_tbl(name, &handle, record);
  EXPECT_STREQ(name, "NONAME");
  EXPECT_EQ(handle, 0u);
  kv_set_block_tbl("ICON", record);
  EXPECT_STREQ(record->name, "ICON");
  kv_purge_block_tbl(record);
}

class BlockLookup : public DatabaseTest {};

// Lookup by name must not disturb a caller who is walking the block list, so the test fixes the
// current item first and compares it afterwards.
TEST_F(BlockLookup, FindIsExactAndLeavesTheCurrentItem) {
  for (const char* name : {"Bed", "Bath", "Door"}) {
    block_ent* block = kv_create_block_ent();
    kv_set_block_name(name, block);
    // The blocks are not purged here: once added, the drawing's block list holds them.
    kv_update_block_list(db, UPDATE_ADD, block);
  }
  // Adding blocks may have moved the current item; setting it to the head gives a known position
  // to compare with.
  db->blocks->current = db->blocks->head;
  block_ent* bath = kv_find_block(db, "Bath");
  ASSERT_NE(bath, nullptr);
  EXPECT_STREQ(bath->name, "Bath");
  EXPECT_EQ(db->blocks->current, db->blocks->head);
  // Names must match in letter case too, so "BATH" does not find "Bath".
  EXPECT_EQ(kv_find_block(db, "BATH"), nullptr);
  EXPECT_EQ(kv_find_block(db, "Sofa"), nullptr);
  EXPECT_EQ(kv_find_block(nullptr, "Bath"), nullptr);
}

// The setters return 0 when they stored something and 1 when they did not, while the getters
// return 1 when there was a value and 0 otherwise.
TEST(AttributeFields, StringsAreCutAndThePromptIsTheAttribTag) {
  attdef_ent* def = kv_create_attdef_ent();
  EXPECT_EQ(kv_set_attdef_value("old", def), 0);
  // An empty value drops "old" and leaves a null pointer instead of an empty string, which is why
  // the getter reports 0 further down.
  EXPECT_EQ(kv_set_attdef_value("", def), 1);
  EXPECT_EQ(def->value, nullptr);
  EXPECT_EQ(kv_set_attdef_tag("TAG", def), 0);
  // Relies on the layout of the two records: the place of an ATTRIB's tag is the place of an
  // ATTDEF's prompt. Reordering the fields of either struct breaks this cast.
  EXPECT_EQ(kv_set_attrib_tag("Enter room", reinterpret_cast<attrib_ent*>(def)), 0);
  char buffer[255];
  EXPECT_EQ(kv_get_attdef_prompt(buffer, def), 1);
  EXPECT_STREQ(buffer, "Enter room");
  // The definition's own tag lies elsewhere and keeps "TAG" after the prompt was written through
  // the cast.
  EXPECT_EQ(kv_get_attdef_tag(buffer, def), 1);
  EXPECT_STREQ(buffer, "TAG");
  EXPECT_EQ(kv_get_attdef_value(buffer, def), 0);
  kv_purge_attdef_ent(def);

  attrib_ent* attrib = kv_create_attrib_ent();
  const std::string long_value(300, 'x');
  EXPECT_EQ(kv_set_attrib_value(long_value.c_str(), attrib), 0);
  EXPECT_EQ(kv_get_attrib_value(buffer, attrib), 1);
  EXPECT_EQ(std::string(buffer), long_value.substr(0, 254));
  EXPECT_EQ(kv_get_attrib_value(buffer, nullptr), 0);
  EXPECT_EQ(kv_set_attrib_value("x", nullptr), 1);
  kv_purge_attrib_ent(attrib);
}

// Value, prompt and tag are three neighbouring strings of the same type, so each gets a different
// text and a mix-up in setter or getter shows at once.
TEST(AttributeFields, WholeRecordSettersAndGetters) {
  attdef_ent* def = kv_create_attdef_ent();
  const pnt_3d at{1, 2, 0}, align{3, 4, 0};
  kv_set_attdef_ent(&at, 2.0, "Bed 1", "Room?", "ROOM", 8, 20, 90, 1.0, 0, "ROMANS", 0, 1, 2,
                    &align, def);
  pnt_3d got_at, got_align;
  double height, rot, scale, slant;
  char value[255], prompt[255], tag[255], style[32];
  int32_t flags, length, direction, hjust, vjust;
  kv_get_attdef_ent(&got_at, &height, value, prompt, tag, &flags, &length, &rot, &scale, &slant,
                    style, &direction, &hjust, &vjust, &got_align, def);
  EXPECT_STREQ(value, "Bed 1");
  EXPECT_STREQ(prompt, "Room?");
  EXPECT_STREQ(tag, "ROOM");
  EXPECT_STREQ(style, "ROMANS");
  EXPECT_EQ(length, 20);
  EXPECT_EQ(got_align.y, 4.0);
  kv_purge_attdef_ent(def);

  // The ATTRIB getter takes no prompt. For a null record it returns null, which tells the caller
  // that the output arguments hold nothing from it.
  EXPECT_EQ(kv_get_attrib_ent(&got_at, &height, value, tag, &flags, &length, &rot, &scale, &slant,
                              style, &direction, &hjust, &vjust, &got_align, nullptr),
            nullptr);
}

TEST(AttributeLists, ClearLeavesAnEmptyList) {
  list_hdr* list = ll_create_list();
  for (const char* tag : {"A", "B", "C"})
    ll_add_list_item(list, LL_TAIL, attribute(tag, "v"), ENTITY_ATTRIB);
  // Frees the attributes but not the header, which stays usable with count 0 and a null head. The
  // header therefore still needs its own purge at the end.
  kv_clear_attribute_list(list);
  EXPECT_EQ(ll_get_list_count(list), 0);
  EXPECT_EQ(list->head, nullptr);
  ll_purge_list(list);
}

// Goes through the three cases of the attribute list: adopting a new one, getting its own nodes
// back with one more, and being given none.
TEST(InsertFields, SetterAdoptsAttributesAndKeepsItsOwn) {
  insert_ent* insert = kv_create_insert_ent();
  EXPECT_EQ(insert->xscale, 1.0);
  EXPECT_EQ(insert->columns, 1);
  // A new insert has no list at all, rather than an empty one.
  EXPECT_EQ(insert->attribs, nullptr);
  list_hdr given{};
  ll_add_list_item(&given, LL_TAIL, attribute("A", "1"), ENTITY_ATTRIB);
  const pnt_3d at{5, 6, 0};
  // The first three numbers are the attributes-follow value, columns and rows, in that order, so
  // the getter below must give 3 for rows.
  kv_set_insert_ent(1, 2, 3, "Bed", &at, 2, 2, 2, 90, 10, 20, &given, insert);

  int32_t follow, columns, rows;
  char name[32];
  pnt_3d got_at;
  double xs, ys, zs, rot, cs, rs;
  list_hdr copy{};
  kv_get_insert_ent(&follow, &columns, &rows, name, &got_at, &xs, &ys, &zs, &rot, &cs, &rs, &copy,
                    insert);
  EXPECT_STREQ(name, "Bed");
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(rs, 20.0);
  EXPECT_EQ(copy.count, 1);

  ll_add_list_item(&copy, LL_TAIL, attribute("B", "2"), ENTITY_ATTRIB);
  // The copy links the node the insert already owns plus the new one. Purging the old list before
  // adopting would free attribute A while the copy still points at it.
  kv_set_insert_ent(1, 2, 3, "Bed", &at, 2, 2, 2, 90, 10, 20, &copy, insert);
  EXPECT_EQ(ll_get_list_count(insert->attribs), 2);
  char value[255];
  // Reads A's value through the kept head node, down to the geometry record, to show that the
  // entity itself survived and not just the count.
  EXPECT_EQ(
      kv_get_attrib_value(value, static_cast<attrib_ent*>(
                                     static_cast<entity*>(insert->attribs->head->data)->geometry)),
      1);
  EXPECT_STREQ(value, "1");

  // A null list removes the attributes altogether: the pointer becomes null again, as in a new
  // record.
  kv_set_insert_ent(0, 1, 1, "Bed", &at, 1, 1, 1, 0, 0, 0, nullptr, insert);
  EXPECT_EQ(insert->attribs, nullptr);
  kv_purge_insert_ent(insert);
}

class InsertConstruction : public DatabaseTest {};

// The layer is not an argument of the constructor; it comes from the drawing's settings, so it has
// to be set before the insert is built.
TEST_F(InsertConstruction, InsertOnCurrentSettings) {
  kv_set_sys_layer(db, "ICONS");
  list_hdr attribs{};
  ll_add_list_item(&attribs, LL_TAIL, attribute("A", "1"), ENTITY_ATTRIB);
  const pnt_3d at{1, 1, 0};
  EntityPtr made(kv_construct_insert(db, "Bed", &at, 2, 3, 4, 45, 1, 1, 0, 0, &attribs));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->entity_type, ENTITY_INSERT);
  EXPECT_STREQ(made->layer, "ICONS");
  const auto* insert = static_cast<insert_ent*>(made->geometry);
  EXPECT_STREQ(insert->name, "Bed");
  EXPECT_EQ(insert->zscale, 4.0);
  // The value stays 0 although one attribute is attached: the constructor does not derive it from
  // the list.
  EXPECT_EQ(insert->attribs_follow, 0);
  EXPECT_EQ(ll_get_list_count(insert->attribs), 1);
  EXPECT_EQ(kv_construct_insert(nullptr, "Bed", &at, 1, 1, 1, 0, 1, 1, 0, 0, nullptr), nullptr);
}

}  // namespace

// Random runs of additions, removals, grouped changes, undos and redos,
// checked after every step against a plain model of the entity list and of
// the two record lists. Undo brings entities back at the end of the list: a
// group's removed entities in the group's order, before its added ones go.

#include "database/tests/database_fixture.h"

#include <algorithm>
#include <deque>
#include <random>

namespace {

constexpr int32_t kUndoSize = 4;

struct Line {
  uint32_t handle;
  double x;
  bool operator==(const Line&) const = default;
};

struct Change {
  bool added;
  Line line;
};

// A record holds one change, or a group of them.
using Record = std::vector<Change>;

class Model {
 public:
  void add(Line line) { entities_.push_back(line); }
  void remove(uint32_t handle) {
    std::erase_if(entities_, [handle](const Line& l) { return l.handle == handle; });
  }

  // A change made by the caller starts a new line of history.
  void record(Record record) {
    push(undo_, std::move(record));
    redo_.clear();
  }

  void undo() {
    if (undo_.empty()) return;
    Record record = std::move(undo_.back());
    undo_.pop_back();
    for (const Change& c : record)
      if (!c.added) add(c.line);
    for (const Change& c : record)
      if (c.added) remove(c.line.handle);
    push(redo_, std::move(record));
  }

  void redo() {
    if (redo_.empty()) return;
    Record record = std::move(redo_.back());
    redo_.pop_back();
    for (const Change& c : record) c.added ? add(c.line) : remove(c.line.handle);
    push(undo_, std::move(record));
  }

  const std::vector<Line>& entities() const { return entities_; }
  int32_t undoCount() const { return static_cast<int32_t>(undo_.size()); }
  int32_t redoCount() const { return static_cast<int32_t>(redo_.size()); }

 private:
  static void push(std::deque<Record>& list, Record record) {
    list.push_back(std::move(record));
    while (list.size() > kUndoSize) list.pop_front();
  }

  std::vector<Line> entities_;
  std::deque<Record> undo_;
  std::deque<Record> redo_;
};

class UndoModel : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    kv_set_sys_undoflag(db, 1);
    kv_set_sys_undosize(db, kUndoSize);
  }

  Change addLine() {
    entity* e = line(next_x_++);
    kv_update_entity_list(db, UPDATE_ADD, e);
    const Line added{e->handle, startX(e)};
    model_.add(added);
    return {true, added};
  }

  Change removeLine() {
    const Line gone = model_.entities()[pick(model_.entities().size())];
    kv_update_entity_list(db, UPDATE_REMOVE, kv_find_entity(db, gone.handle));
    model_.remove(gone.handle);
    return {false, gone};
  }

  Change change() { return model_.entities().empty() || pick(2) == 0 ? addLine() : removeLine(); }

  void group() {
    Record changes;
    const int32_t size = 1 + static_cast<int32_t>(pick(3));
    for (int32_t flag = 1; flag <= size; ++flag) {
      kv_set_sys_undo_group_flag(db, flag);
      changes.push_back(change());
    }
    kv_set_sys_undo_group_flag(db, 0);
    model_.record(std::move(changes));
  }

  void step() {
    switch (pick(5)) {
      case 0: model_.record({change()}); break;
      case 1: group(); break;
      case 2:
      case 3:
        ASSERT_EQ(kv_undo_last_action(db), 0);
        model_.undo();
        break;
      default:
        ASSERT_EQ(kv_redo_last_action(db), 0);
        model_.redo();
        break;
    }
  }

  // The entity list in order, each entity found under its handle.
  std::vector<Line> entities() {
    std::vector<Line> result;
    for (entity* e = kv_get_first_entity(db); e; e = kv_get_next_entity(db)) {
      int32_t type = 0;
      EXPECT_EQ(indexed(e->handle, &type), e) << e->handle;
      result.push_back({e->handle, startX(e)});
    }
    return result;
  }

  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  Model model_;
  std::mt19937 random_{20240517};
  double next_x_ = 1.0;
};

TEST_F(UndoModel, RandomRunsKeepTheListAsTheModelSays) {
  for (int32_t i = 0; i < 3000; ++i) {
    ASSERT_NO_FATAL_FAILURE(step());
    ASSERT_EQ(entities(), model_.entities()) << "step " << i;
    ASSERT_EQ(ll_get_list_count(db->undo_list), model_.undoCount()) << "step " << i;
    ASSERT_EQ(ll_get_list_count(db->redo_list), model_.redoCount()) << "step " << i;
  }
}

}  // namespace

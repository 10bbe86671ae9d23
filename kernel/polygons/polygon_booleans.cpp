// Boolean operations on two simple polygons, read off their overlay.

#include "kernel/kvclip.h"
#include "kernel/kvpolygon.h"
#include "kernel/polygons/outline_lists.h"
#include "kernel/polygons/point_index.h"
#include "kernel/polygons/polygon_overlay.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"
#include "kernel/polygons/self_intersection.h"
#include "kernel/lists/tail_appends.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/polygons/working_memory.h"

#include "platform/win/focus.h"
#include "platform/win/message_box.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The box of a failed allocation names the records being made; the overlay
// makes its edge records, vertices and faces together.
constexpr int kOverlayRecords = 20;

void reportMemoryFailure() {
  char text[64];
  std::snprintf(text, sizeof text, "Memory Error: %d in kv_clip_poly_2d", kOverlayRecords);
  MessageBoxA(GetFocus(), text, "KV-CAD Message", MB_OK);
}

std::size_t countOf(const list_hdr* list) {
  return static_cast<std::size_t>(std::max(list->count, 0));
}

// A polygon as the operations take it: its points, read by the datatype of the
// first item, without the items that repeat an earlier point of the list.
// Those items are deleted from the caller's list only once the call has
// succeeded. The points are filed to find the repeats.
class Operand {
 public:
  // The subject, filed in an index of its own with room for as many more
  // points as asked and for the overlay's crossings: the clip polygon's
  // points are filed there too, and the overlay's vertices.
  Operand(list_hdr* list, std::size_t room) : list_(list) {
    Read read = readList();
    filed_.reserve(kv::overlayVertexRoom(read.points.size() + room));
    keepFirsts(read, filed_.addAll(read.points));
  }

  // The clip polygon, filed after the subject's points when each of its
  // points is filed anew there: then none repeats another (it would have
  // found that one) and the overlay takes them as they stand. Otherwise
  // they are told apart among themselves alone, and the subject's index is
  // left as it was.
  Operand(list_hdr* list, kv::PointIndex& subjectPoints) : list_(list) {
    Read read = readList();
    const std::size_t before = subjectPoints.size();
    const std::pmr::vector<uint32_t> numbers = subjectPoints.addAll(read.points);
    bool filedAnew = true;
    for (std::size_t k = 0; k < numbers.size() && filedAnew; ++k)
      filedAnew = numbers[k] == before + k;
    if (filedAnew) {
      points_ = std::move(read.points);
      return;
    }
    subjectPoints.truncate(before);
    filed_.reserve(read.points.size());
    keepFirsts(read, filed_.addAll(read.points));
  }

  std::span<const pnt_2d> points() const { return points_; }
  kv::PointIndex& filed() { return filed_; }
  kv::PointIndex takeFiled() { return std::move(filed_); }
  bool crossesItself() const { return kv::selfIntersecting(points_, false); }

  void deleteRepeats() const {
    for (list_item* item : repeats_) {
      list_->current = item;
      kv::freeRecord(ll_delete_list_item(list_, LL_CURRENT, LL_HEAD));
    }
  }

 private:
  // The points of the items that hold a record, in order.
  struct Read {
    std::pmr::vector<pnt_2d> points{kv::workingMemory()};
  };

  Read readList() const {
    Read read;
    const int32_t datatype = list_->head ? list_->head->datatype : 0;
    if (!kv::holdsPoint(datatype)) return read;
    read.points.reserve(countOf(list_));
    for (list_item* item : vorn::items(list_)) {
      if (!item->data) continue;
      const pnt_3d p = kv::pointOf(item->data, datatype);
      read.points.push_back({p.x, p.y});
    }
    return read;
  }

  // A point filed anew takes the next number; a repeat, its first's. Into
  // an index that held none, all were filed anew when it holds them all.
  // Most lists repeat no point: the items of the repeats are looked up
  // only when there are some, by reading the list again.
  void keepFirsts(Read& read, std::span<const uint32_t> numbers) {
    if (filed_.size() == read.points.size()) {
      points_ = std::move(read.points);
      return;
    }
    std::pmr::vector<std::size_t> repeated = kv::workingList<std::size_t>();
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      if (numbers[k] == points_.size())
        points_.push_back(read.points[k]);
      else
        repeated.push_back(k);
    }
    std::size_t k = 0;
    auto next = repeated.begin();
    for (list_item* item : vorn::items(list_)) {
      if (next == repeated.end()) break;
      if (!item->data) continue;
      if (k++ == *next) {
        repeats_.push_back(item);
        ++next;
      }
    }
  }

  list_hdr* list_;
  kv::PointIndex filed_{kv::workingMemory()};
  std::pmr::vector<pnt_2d> points_{kv::workingMemory()};
  std::pmr::vector<list_item*> repeats_{kv::workingMemory()};
};

kv::Selection selectionOf(int32_t operation) {
  switch (operation) {
    case 1: return kv::only(kv::kInBoth);
    case 2: return kv::only(kv::kInSubject);
    case 3: return kv::only(kv::kInClip);
    default: return kv::kUnion;
  }
}

// The subject and the clip filed together and overlaid into the outlines the
// operation selects; the repeated points of both stay in their lists until
// deleteRepeats.
struct Overlay {
  Overlay(list_hdr* subjectList, list_hdr* clipList, int32_t operation)
      : subject(subjectList, countOf(clipList)),
        clip(clipList, subject.filed()),
        overlaid(kv::checkedRegionOutlines(subject.takeFiled(), subject.points(), clip.points(),
                                           selectionOf(operation))) {}

  void deleteRepeats() const {
    subject.deleteRepeats();
    clip.deleteRepeats();
  }

  Operand subject;
  const Operand clip;
  const kv::CheckedOutlines overlaid;
};

// A new list of pnt_2d lists, one per outline; null (what was built freed)
// when a list or point cannot be made.
list_hdr* outlineLists(const std::vector<kv::Outline>& outlines) {
  list_hdr* lists = ll_create_list();
  if (!lists) return nullptr;
  for (const kv::Outline& outline : outlines) {
    if (!kv::appendOutline(lists, outline, LL_PNT_2D, 0)) {
      kv::purgeOutlineLists(lists);
      return nullptr;
    }
  }
  return lists;
}

}  // namespace

extern "C" {

int32_t kv_clippoly_2d(list_hdr* subject, list_hdr* clip, int32_t operation, list_hdr* out,
                       int32_t* counts) {
  if (!subject || !clip || !out) return 0;
  try {
    const kv::WorkingMemoryScope scope;
    const Overlay overlay(subject, clip, operation);
    // A subject that crosses itself is reported first.
    if (overlay.overlaid.crossingItself == kv::kInSubject) return -1;
    if (overlay.overlaid.crossingItself == kv::kInClip)
      return overlay.subject.crossesItself() ? -1 : -2;
    const std::vector<kv::Outline>& outlines = overlay.overlaid.outlines;
    kv::TailAppends vertices(out);
    for (const kv::Outline& outline : outlines)
      for (const pnt_2d& p : outline)
        if (!vertices.add(kv::newPointRecord(LL_POLY_2D, {p.x, p.y, 0.0}, vertices.added()),
                          LL_POLY_2D)) {
          vertices.takeBack();
          return 0;
        }
    if (counts)
      for (std::size_t i = 0; i < outlines.size(); ++i)
        counts[i] = static_cast<int32_t>(outlines[i].size());
    overlay.deleteRepeats();
    return static_cast<int32_t>(outlines.size());
  } catch (...) {
    reportMemoryFailure();
    return 0;
  }
}

list_hdr* kv_clippoly_2dl(list_hdr* subject, list_hdr* clip, int32_t operation) {
  if (!subject || !clip) return nullptr;
  try {
    const kv::WorkingMemoryScope scope;
    const Overlay overlay(subject, clip, operation);
    if (overlay.overlaid.crossingItself != kv::kInNeither) return nullptr;
    const std::vector<kv::Outline>& outlines = overlay.overlaid.outlines;
    list_hdr* result = outlines.empty() ? nullptr : outlineLists(outlines);
    if (result || outlines.empty()) overlay.deleteRepeats();
    return result;
  } catch (...) {
    reportMemoryFailure();
    return nullptr;
  }
}

}  // extern "C"

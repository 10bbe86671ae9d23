/*
 * Keeps an outline as a list of owned segments and measures it. Edits change the list or the
 * closed flag first and then call Relink, because each segment's end is a pointer to another start
 * point and goes stale when its neighbours change. The measures walk a snapshot from Segments and
 * read the ends through those links.
 */
#include "handheld/geometry/handheld_shape.h"

#include <cmath>
#include <new>

namespace pvfiles {

namespace {

// PointCount and ToPoints share this number, so the count matches the points delivered for curved
// arcs.
constexpr int32_t kArcSamples = 32;

const HandheldArcSegment* AsArc(const HandheldSegment* segment) {
  return segment->GetType() == kArcSegmentType ? static_cast<const HandheldArcSegment*>(segment)
                                               : nullptr;
}

}  // namespace

HandheldShape::~HandheldShape() {
  for (HandheldSegment* segment : Segments()) delete segment;
  segments_.Clear();
}

std::vector<HandheldSegment*> HandheldShape::Segments() {
  std::vector<HandheldSegment*> out;
  // Walking with First and Next moves the list's cursor, so it is saved here and put back
  // afterwards.
  CursorListNode* keep = segments_.GetCursor();
  for (void* d = segments_.First(); d; d = segments_.Next())
    out.push_back(static_cast<HandheldSegment*>(d));
  segments_.SetCursor(keep);
  return out;
}

void HandheldShape::Relink() {
  const std::vector<HandheldSegment*> all = Segments();
  for (std::size_t i = 0; i + 1 < all.size(); ++i) all[i]->SetData(all[i + 1]->GetPoints());
  // A single segment in a closed shape links to its own start point.
  if (!all.empty()) all.back()->SetData(closed_ ? all.front()->GetPoints() : start_.GetPoints());
}

HandheldSegment* HandheldShape::Add(HandheldSegment* segment) {
  if (!segment) return nullptr;
  const uint32_t before = segments_.Count();
  segments_.AddTail(segment, segment->GetType());
  // An unchanged count means AddTail failed; the segment is then deleted, since callers have
  // handed it over.
  if (segments_.Count() == before) {
    delete segment;
    return nullptr;
  }
  Relink();
  return segment;
}

HandheldSegment* HandheldShape::AddLineSegment(double x, double y) {
  auto* segment = new (std::nothrow) HandheldLineSegment;
  if (segment) segment->SetPoints(x, y);
  return Add(segment);
}

HandheldSegment* HandheldShape::AddArcSegment(double x, double y, double angle, int32_t direction) {
  auto* segment = new (std::nothrow) HandheldArcSegment;
  if (segment) {
    segment->SetPoints(x, y);
    segment->SetArc(angle, direction);
  }
  return Add(segment);
}

int32_t HandheldShape::AppendSegment(HandheldSegment* segment) {
  if (!segment || closed_) return 0;
  const uint32_t before = segments_.Count();
  segments_.AddTail(segment, segment->GetType());
  // Unlike Add, a failed append leaves the segment undeleted and with the caller.
  if (segments_.Count() == before) return 0;
  Relink();
  return 1;
}

HandheldSegment* HandheldShape::RemoveLastSegment() {
  auto* last = static_cast<HandheldSegment*>(segments_.Last());
  if (!last) return nullptr;
  segments_.RemoveTail();
  // The detached segment is no longer reached, so it keeps the link it had before.
  Relink();
  return last;
}

HandheldSegment* HandheldShape::RemoveSegment(HandheldSegment* segment) {
  for (void* d = segments_.First(); d; d = segments_.Next()) {
    if (d != segment) continue;
    segments_.RemoveCurrentForward();
    segments_.SetCursor(nullptr);
    Relink();
    return segment;
  }
  return nullptr;
}

bool HandheldShape::MakeFirstSegment(HandheldSegment* segment) {
  if (segments_.Count() < 2) return false;
  for (void* d = segments_.First(); d; d = segments_.Next()) {
    if (d != segment) continue;
    segments_.MakeCursorHead();
    // Reopening makes Relink tie the last segment to the shape's own start point until Close runs
    // again.
    closed_ = false;
    Relink();
    return true;
  }
  return false;
}

void HandheldShape::Close() {
  if (segments_.Count() == 0) return;
  closed_ = true;
  Relink();
}

HandheldPoint HandheldShape::FirstPoint() {
  auto* first = static_cast<HandheldSegment*>(segments_.First());
  return first ? *first->GetPoints() : *start_.GetPoints();
}

HandheldPoint HandheldShape::LastPoint() {
  auto* last = static_cast<HandheldSegment*>(segments_.Last());
  return last ? *last->GetPoints() : *start_.GetPoints();
}

double HandheldShape::Area() {
  const std::vector<HandheldSegment*> all = Segments();
  if (!closed_ || all.size() < 2) return 0;
  double sum = 0;
  for (const HandheldSegment* s : all) {
    const HandheldLine line = s->GetLineRecord();
    // Shoelace sum over the chords: twice the area, positive when counter-clockwise. The corners
    // (0,0), (10,0), (10,10), (0,10) give 0 + 100 + 100 + 0 = 200, so 100 after halving.
    sum += line.Start.x * line.End.y - line.End.x * line.Start.y;
  }
  const int32_t orientation = sum > 0 ? 1 : (sum < 0 ? -1 : 0);
  double area = std::fabs(sum / 2);
  for (const HandheldSegment* s : all) {
    const HandheldArcSegment* arc = AsArc(s);
    if (!arc) continue;
    const double piece = ArcSegmentArea(arc->GetArcRecord());
    // An arc turning the same way as the outline bulges outward and adds its piece; one turning
    // against it cuts inward. Chords that enclose nothing, as in a half disc of one line and one
    // arc, give orientation 0 and the piece is added.
    area += orientation == 0 || orientation == arc->Direction() ? piece : -piece;
  }
  return area;
}

double HandheldShape::Perimeter() {
  double length = 0;
  for (const HandheldSegment* s : Segments()) {
    const HandheldArcSegment* arc = AsArc(s);
    const HandheldLine line = s->GetLineRecord();
    length += arc ? ArcLength(arc->GetArcRecord()) : Distance(line.Start, line.End);
  }
  return length;
}

int32_t HandheldShape::PointCount() {
  int32_t count = 0;
  for (const HandheldSegment* s : Segments()) {
    const HandheldArcSegment* arc = AsArc(s);
    count += !arc ? 1 : (arc->Angle() == 0 ? 2 : kArcSamples);
  }
  return count;
}

std::vector<HandheldPoint> HandheldShape::ToPoints() {
  std::vector<HandheldPoint> points;
  for (HandheldSegment* s : Segments()) {
    if (const HandheldArcSegment* arc = AsArc(s)) {
      const std::vector<HandheldPoint> samples = ArcToPoints(arc->GetArcRecord(), kArcSamples);
      points.insert(points.end(), samples.begin(), samples.end());
    } else {
      // A line gives just its start, because its end is the start of the next segment.
      points.push_back(*s->GetPoints());
    }
  }
  return points;
}

}  // namespace pvfiles

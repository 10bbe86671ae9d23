/*
 * Plays the host for the tests: it opens a window for the library to draw in, feeds it mouse
 * events and lists, and collects what it hands back. The library's state is global, so SetUp
 * restores it before the engine starts on a freshly cleared window, and TearDown restores it again
 * while the window and the lists still exist. The recorders write into the running test through
 * its data pointer and need a call to recordCallbacks after SetUp.
 */
#include "rubberband/tests/vndraw_fixture.h"

#include "platform/gdi/raster_surface.h"

#include <cstring>

namespace vndraw_test {
namespace {

constexpr QRgb kBackground = qRgb(255, 255, 255);

// Everything the host can set, as the library has it at load.
void restoreLibraryState() {
  StopEngine();
  SetList(nullptr);
  EndObject();
  EndPolyline();
  SetDefaultBehavior(DRAW_NONE);
  // These two callbacks may carry a pointer to the test object, which is destroyed after TearDown,
  // so they have to be withdrawn here.
  SetEndObjectProc(nullptr, nullptr);
  SetMotionCallBackProc(nullptr, nullptr);
  SetSnapProc(nullptr);
  SetEndRubberProc(nullptr, nullptr);
  SetSnap(0);
  SetSnapWidthHeight(1, 1);
  SetStepWidthHeight(1, 1);
  SetOrtho(0);
  SetBulge(0);
  SetText("");
  SetSize(10);
  SetFont("Arial");
  SetDimension(0);
  SetHome(0);
  SetHomePoint(0, 0);
  SetDrawLineProc(nullptr);
  SetDrawArcProc(nullptr);
  SetDrawEllipseProc(nullptr);
  SetDrawRectangleProc(nullptr);
  SetDrawTextProc(nullptr);
  SetDrawDimensionProc(nullptr);
  SetDrawMode(13);
  SetDrawColor(0);
  SetDrawWidth(1);
  SetDrawStyle(0);
  OverrideBasePoint(0, 0);
  OverrideCurrentPoint(0, 0);
  ClearUpdateBdry();
  SetRotationAngle(0);
}

}  // namespace

ObjectList::ObjectList() : list_(ll_create_list()) {}

// The nodes go first, from the head until the count is 0, then the header. The items they point to
// are freed afterwards, with items_.
ObjectList::~ObjectList() {
  while (ll_get_list_count(list_) > 0) ll_delete_list_item(list_, LL_HEAD, 0);
  ll_purge_list(list_);
}

DrawObjectItem& ObjectList::add(const DrawObjectItem& item) {
  // Each item has its own allocation, so the node's pointer and the returned reference stay valid
  // when the vector grows.
  items_.push_back(std::make_unique<DrawObjectItem>(item));
  ll_add_list_item(list_, LL_TAIL, items_.back().get(), item.type);
  return *items_.back();
}

DrawObjectItem& ObjectList::addNested(ObjectList& nested) {
  DrawObjectItem item{};
  item.type = DRAW_LIST;
  // Only the pointer is stored, so the nested list must live as long as this one is used.
  item.list = nested.list_;
  return add(item);
}

DrawObjectItem line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return box(DRAW_LINE, x1, y1, x2, y2);
}

DrawObjectItem box(uint8_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  DrawObjectItem item{};
  item.type = type;
  item.box = {x1, y1, x2, y2};
  return item;
}

DrawObjectItem text(const char* characters, int32_t size, int32_t x, int32_t y) {
  DrawObjectItem item{};
  item.type = DRAW_TEXT;
  // The length is kept in one byte, so the characters may number 255 at most.
  item.text.text[0] = uint8_t(std::strlen(characters));
  std::memcpy(item.text.text + 1, characters, item.text.text[0]);
  item.text.size = size;
  item.text.x = x;
  item.text.y = y;
  return item;
}

void VndrawTest::SetUp() {
  restoreLibraryState();
  widget_ = std::make_unique<ui::SurfaceWidget>();
  widget_->resize(260, 260);
  widget_->show();
  clearSurface();
  StartEngine(window());
}

void VndrawTest::TearDown() { restoreLibraryState(); }

QImage VndrawTest::surface() const { return widget_->platformWindow().surface()->pixels(); }

void VndrawTest::clearSurface() { widget_->platformWindow().surface()->pixels().fill(kBackground); }

void VndrawTest::recordCallbacks() {
  SetEndObjectProc(
      [](void* data, const DrawObjectItem* object, int32_t autoStarted) {
        auto* test = static_cast<VndrawTest*>(data);
        test->finished_.push_back(*object);
        test->autoStartedFlags_.push_back(autoStarted);
      },
      this);
  SetMotionCallBackProc(
      [](void* data, int32_t x, int32_t y, int32_t basePoint) {
        static_cast<VndrawTest*>(data)->motions_.push_back({x, y, basePoint});
      },
      this);
}

void VndrawTest::click(int32_t x, int32_t y) {
  // A click is a move and a press without a release, so it reports its point twice to the motion
  // recorder.
  DrawMouseMove(0, x, y);
  DrawMouseDown(1, 0, x, y);
}

ObjectList& VndrawTest::makeList() { return *lists_.emplace_back(std::make_unique<ObjectList>()); }

bool drawnNear(const QImage& image, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) != kBackground) return true;
  return false;
}

}  // namespace vndraw_test

#pragma once
// A host window for the library, the library's settings put back before and after each
// test, object lists built from items, and recorders for the callbacks.

#include "platform/ui/surface_widget.h"
#include "rubberband/vndraw.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Lines and boxes compare and print as their four coordinates.
inline bool operator==(const DrawLineRecord& a, const DrawLineRecord& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
inline std::ostream& operator<<(std::ostream& out, const DrawLineRecord& r) {
  return out << "(" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << ")";
}

namespace vndraw_test {

// A kvgeom list of items that it owns.
class ObjectList {
 public:
  ObjectList();
  ~ObjectList();
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  DrawObjectItem& add(const DrawObjectItem& item);
  DrawObjectItem& addNested(ObjectList& nested);
  // The host's variable holding the list, as the library takes it.
  list_hdr** handle() { return &list_; }

 private:
  list_hdr* list_;
  std::vector<std::unique_ptr<DrawObjectItem>> items_;
};

DrawObjectItem line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
DrawObjectItem box(uint8_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
DrawObjectItem text(const char* characters, int32_t size, int32_t x, int32_t y);

struct MotionRecord {
  int32_t x, y, basePoint;
  bool operator==(const MotionRecord&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const MotionRecord& m) {
  return out << "(" << m.x << ", " << m.y << ", " << m.basePoint << ")";
}

class VndrawTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND window() const { return widget_->hwnd(); }
  QImage surface() const;
  void clearSurface();

  // Starts recording finished objects and point updates.
  void recordCallbacks();
  void click(int32_t x, int32_t y);
  // A list that outlives the test, so that the library may still hold it when the
  // settings are put back.
  ObjectList& makeList();

  std::vector<DrawObjectItem> finished_;
  std::vector<int32_t> autoStartedFlags_;
  std::vector<MotionRecord> motions_;

 private:
  std::unique_ptr<ui::SurfaceWidget> widget_;
  std::vector<std::unique_ptr<ObjectList>> lists_;
};

// True when a pixel within two of (x, y) is not the background: figures leave out their
// right and bottom edge, so a curve may pass a pixel or two beside a point of its circle.
bool drawnNear(const QImage& image, int x, int y);

}  // namespace vndraw_test

// Windows: handles, drawing at any time, the paint bracket and messages.

#include "platform/gdi/gdi.h"
#include "platform/ui/surface_widget.h"

#include <QApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

COLORREF colorRef(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// What the widget shows on the screen.
QImage shown(QWidget& widget) { return widget.grab().toImage(); }

// As in GDI, the right and bottom edges stay out of the fill: {10, 10, 30, 20} ends at pixel (29,
// 19).
void fill(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The comparison adds 1 for a paint and 0 for other events. Returning false lets the event go
    // on to the widget, which still has to paint.
    count += event->type() == QEvent::Paint;
    return false;
  }
};

class UiWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    widget_ = std::make_unique<ui::SurfaceWidget>();
    widget_->resize(120, 80);
    widget_->show();
    // Delivers the first paint, which uses up the invalidation that comes with a new surface.
    // Tests so begin with a white widget and nothing invalid.
    QApplication::processEvents();
  }

  std::unique_ptr<ui::SurfaceWidget> widget_;
};

// A handle is a number in a table, not a pointer. It must stop working once the widget is gone,
// and calls on it must then fail quietly instead of reaching a destroyed window.
TEST_F(UiWindow, HandlesAreSmallNumbersThatMapBackUntilTheWidgetGoes) {
  HWND handle = widget_->hwnd();
  const auto number = reinterpret_cast<std::uintptr_t>(handle);
  EXPECT_GT(number, 0u);
  EXPECT_LT(number, 0x80000000u);
  EXPECT_EQ(ui::Window::fromHandle(handle), &widget_->platformWindow());
  ui::SurfaceWidget other;
  EXPECT_NE(other.hwnd(), handle);
  // A window handle is no device context, and a device context no window.
  EXPECT_EQ(GetObjectType(handle), 0u);
  // The same bits passed as the other kind of handle must be refused, here and in the opposite
  // direction below.
  EXPECT_FALSE(LineTo(reinterpret_cast<HDC>(handle), 1, 1));
  HDC dc = GetDC(handle);
  RECT client;
  EXPECT_FALSE(GetClientRect(reinterpret_cast<HWND>(dc), &client));
  ReleaseDC(handle, dc);

  // The Window is a child of the widget and goes with it; its destructor takes the handle out of
  // the table.
  widget_.reset();
  RECT rect;
  PAINTSTRUCT paint;
  EXPECT_EQ(ui::Window::fromHandle(handle), nullptr);
  EXPECT_EQ(GetDC(handle), nullptr);
  EXPECT_EQ(BeginPaint(handle, &paint), nullptr);
  EXPECT_FALSE(GetClientRect(handle, &rect));
  EXPECT_FALSE(InvalidateRect(handle, nullptr, TRUE));
  EXPECT_FALSE(PostMessageA(handle, WM_USER, 0, 0));
  EXPECT_EQ(SendMessageA(handle, WM_USER, 0, 0), 0);
  // Null, a small made-up number, and the address of a local variable passed off as a handle.
  const HWND madeUp[] = {nullptr, reinterpret_cast<HWND>(std::uintptr_t(0x10001)),
                         reinterpret_cast<HWND>(&rect)};
  for (HWND bad : madeUp) {
    EXPECT_FALSE(GetClientRect(bad, &rect));
    EXPECT_FALSE(PostMessageA(bad, WM_USER, 0, 0));
  }
}

TEST_F(UiWindow, DrawingOutsideAPaintShowsOnTheWidget) {
  PaintCounter paints(*widget_);
  QApplication::processEvents();
  // Nothing is pending at this point, so a paint counted below comes from the fill.
  ASSERT_EQ(paints.count, 0);
  HDC dc = GetDC(widget_->hwnd());
  ASSERT_NE(dc, nullptr);
  fill(dc, {10, 10, 30, 20}, kRed);
  // The widget is told to show it, also while the context is still held.
  QApplication::processEvents();
  EXPECT_GE(paints.count, 1);
  EXPECT_EQ(ReleaseDC(widget_->hwnd(), dc), 1);
  // A context can be released only once; the second attempt returns 0.
  EXPECT_EQ(ReleaseDC(widget_->hwnd(), dc), 0);

  const QImage screen = shown(*widget_);
  EXPECT_EQ(colorRef(screen.pixel(10, 10)), kRed);
  EXPECT_EQ(colorRef(screen.pixel(29, 19)), kRed);
  EXPECT_EQ(colorRef(screen.pixel(30, 20)), kWhite);
}

TEST_F(UiWindow, XorDrawingTwiceFromOutsideAPaintLeavesTheWidgetAsItWas) {
  const QImage before = shown(*widget_);
  HDC dc = GetDC(widget_->hwnd());
  // This mode stores NOT (pen XOR pixel). With the default black pen a white channel of 255
  // becomes 0 on the first pass, and on the second NOT (0 XOR 0) brings 255 back.
  SetROP2(dc, R2_NOTXORPEN);
  for (int i = 0; i < 2; ++i) {
    MoveToEx(dc, 5, 5, nullptr);
    LineTo(dc, 100, 70);
    QApplication::processEvents();
    // After the first line the picture must differ from the start, and after the second it must
    // equal it.
    EXPECT_EQ(shown(*widget_) == before, i == 1);
  }
  ReleaseDC(widget_->hwnd(), dc);
}

TEST_F(UiWindow, PaintingCoversOnlyTheInvalidPart) {
  HWND handle = widget_->hwnd();
  std::vector<RECT> painted;
  widget_->platformWindow().setPaintHandler([&] {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    painted.push_back(paint.rcPaint);
    // Fills the whole client area on purpose: only the clip of the paint context keeps the blue
    // inside the invalid part.
    fill(dc, {0, 0, 120, 80}, kBlue);
    EndPaint(handle, &paint);
  });
  const RECT part{10, 20, 30, 40};
  ASSERT_TRUE(InvalidateRect(handle, &part, FALSE));
  QApplication::processEvents();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].left, 10);
  EXPECT_EQ(painted[0].top, 20);
  // Right and bottom are exclusive, so the last painted pixel is (29, 39) and (30, 40) stays
  // white.
  EXPECT_EQ(painted[0].right, 30);
  EXPECT_EQ(painted[0].bottom, 40);
  const QImage screen = shown(*widget_);
  EXPECT_EQ(colorRef(screen.pixel(10, 20)), kBlue);
  EXPECT_EQ(colorRef(screen.pixel(29, 39)), kBlue);
  EXPECT_EQ(colorRef(screen.pixel(30, 40)), kWhite);

  // Nothing invalid: a paint bracket draws nothing.
  PAINTSTRUCT paint;
  // With no update region the context is clipped to nothing and rcPaint is all zeros, so the red
  // fill below leaves no trace.
  HDC dc = BeginPaint(handle, &paint);
  fill(dc, {0, 0, 120, 80}, kRed);
  EndPaint(handle, &paint);
  EXPECT_EQ(paint.rcPaint.right, 0);
  EXPECT_EQ(colorRef(shown(*widget_).pixel(60, 60)), kWhite);
  // Showing the widget painted it again, but with nothing invalid the handler was not called.
  EXPECT_EQ(painted.size(), 1u);
}

TEST_F(UiWindow, APaintHandlerMayPaintThroughGetDCAndRunsOnce) {
  HWND handle = widget_->hwnd();
  int paints = 0;
  widget_->platformWindow().setPaintHandler([&] {
    ++paints;
    // GetDC, unlike BeginPaint, does not validate anything. The window validates the part itself
    // after the handler returns; otherwise the handler would run again on the next paint and the
    // count would pass 1.
    HDC dc = GetDC(handle);
    fill(dc, {0, 0, 120, 80}, kRed);
    ReleaseDC(handle, dc);
  });
  InvalidateRect(handle, nullptr, TRUE);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(colorRef(shown(*widget_).pixel(60, 40)), kRed);  // not erased afterwards
}

// What the handler draws in a paint, that paint shows: the widget paints once.
TEST_F(UiWindow, AWindowThatDrawsInItsPaintPaintsOnce) {
  HWND handle = widget_->hwnd();
  struct Case {
    const char* name;
    bool through_get_dc;
  };
  for (const Case c : {Case{"BeginPaint", false}, Case{"GetDC", true}}) {
    widget_->platformWindow().setPaintHandler([&] {
      PAINTSTRUCT paint;
      HDC dc = c.through_get_dc ? GetDC(handle) : BeginPaint(handle, &paint);
      fill(dc, {0, 0, 120, 80}, c.through_get_dc ? kRed : kBlue);
      c.through_get_dc ? ReleaseDC(handle, dc) : EndPaint(handle, &paint);
    });
    // Lets pending paints pass before the counter is attached, so that it sees only what the
    // invalidation causes.
    QApplication::processEvents();
    PaintCounter paints(*widget_);
    InvalidateRect(handle, nullptr, FALSE);
    // Several rounds give a wrongly scheduled second paint the time to arrive.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // The count is read before the widget is grabbed below, because grabbing sends a paint event
    // as well.
    EXPECT_EQ(paints.count, 1) << c.name;
    widget_->removeEventFilter(&paints);
    EXPECT_EQ(colorRef(shown(*widget_).pixel(60, 40)), c.through_get_dc ? kRed : kBlue) << c.name;
  }
}

TEST_F(UiWindow, WithoutAPaintHandlerTheInvalidPartIsErased) {
  HWND handle = widget_->hwnd();
  HDC dc = GetDC(handle);
  fill(dc, {0, 0, 120, 80}, kRed);
  ReleaseDC(handle, dc);
  const RECT part{0, 0, 10, 10};
  // With TRUE the part is to be erased. No handler is set, so the window fills it with its
  // background, and the red outside the part remains.
  InvalidateRect(handle, &part, TRUE);
  QApplication::processEvents();
  const QImage screen = shown(*widget_);
  EXPECT_EQ(colorRef(screen.pixel(5, 5)), kWhite);
  EXPECT_EQ(colorRef(screen.pixel(15, 15)), kRed);
}

TEST_F(UiWindow, ValidatedPartsAreNotPainted) {
  HWND handle = widget_->hwnd();
  int paints = 0;
  widget_->platformWindow().setPaintHandler([&] { ++paints; });
  InvalidateRect(handle, nullptr, TRUE);
  // The widget may still get its scheduled paint, but the update region is empty by then, so the
  // handler is skipped.
  ValidateRect(handle, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(paints, 0);
}

TEST_F(UiWindow, TheSurfaceFollowsTheClientArea) {
  RECT client;
  ASSERT_TRUE(GetClientRect(widget_->hwnd(), &client));
  EXPECT_EQ(client.right, 120);
  EXPECT_EQ(client.bottom, 80);
  HDC dc = GetDC(widget_->hwnd());
  fill(dc, {0, 0, 120, 80}, kRed);
  ReleaseDC(widget_->hwnd(), dc);

  // The resize makes the surface follow and invalidates all of it with an erase.
  widget_->resize(200, 100);
  QApplication::processEvents();
  GetClientRect(widget_->hwnd(), &client);
  EXPECT_EQ(client.right, 200);
  const QImage screen = shown(*widget_);
  EXPECT_EQ(screen.size(), QSize(200, 100));
  EXPECT_EQ(colorRef(screen.pixel(190, 90)), kWhite);  // new area, erased
  dc = GetDC(widget_->hwnd());
  // (199, 99) is the last pixel of the grown surface. SetPixel returns the colour it set, so the
  // result shows that the pixel can be drawn on.
  EXPECT_EQ(SetPixel(dc, 199, 99, kBlue), kBlue);
  ReleaseDC(widget_->hwnd(), dc);
}

TEST_F(UiWindow, PostedMessagesGoThroughTheEventLoopAndSentOnesAnswerAtOnce) {
  std::vector<UINT> received;
  widget_->platformWindow().setMessageHandler([&](UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back(message);
    // The sum lets the sender check that both parameters and the answer came through: 40 + 2 = 42.
    return LRESULT(wParam + lParam);
  });
  HWND handle = widget_->hwnd();
  ASSERT_TRUE(PostMessageA(handle, WM_USER + 12, 0, 0));
  // Posting only queues the message, so the one sent next overtakes it although it was posted
  // first.
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(SendMessageA(handle, WM_USER + 1, 40, 2), 42);
  EXPECT_EQ(received, std::vector<UINT>{WM_USER + 1});
  QApplication::processEvents();
  EXPECT_EQ(received, (std::vector<UINT>{WM_USER + 1, WM_USER + 12}));

  // A message posted to a window that goes before the loop runs is dropped.
  ASSERT_TRUE(PostMessageA(handle, WM_USER + 100, 0, 0));
  // Qt discards the events still queued for an object when that object is destroyed, so the count
  // stays at 2.
  widget_.reset();
  QApplication::processEvents();
  EXPECT_EQ(received.size(), 2u);
}

TEST(UiScreenContext, MeasuresAtTheScreensResolution) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetObjectType(screen), OBJ_DC);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  HDC memory = CreateCompatibleDC(screen);
  EXPECT_EQ(GetObjectType(memory), OBJ_MEMDC);
  DeleteDC(memory);
  // A context from GetDC must be given back with ReleaseDC; DeleteDC refuses it and leaves it
  // valid for the release below.
  EXPECT_FALSE(DeleteDC(screen));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(GetObjectType(screen), 0u);
}

}  // namespace

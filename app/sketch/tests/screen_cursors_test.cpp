// The program's cursors: each of the ten in its own shape, none, and the arrow.

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>

#include "app/sketch/command_processor.h"
#include "app/sketch/screen_cursors.h"

namespace vorn {
namespace {

// Asks for cursors by number and inspects the Qt cursor that comes back. Numbers from 1 to
// kScreenCursorCount must give distinct 32 by 32 bitmaps, crNone a blank cursor, and the other
// numbers tried the arrow.
TEST(ScreenCursors, TheTenAreDrawnEachInItsOwnShape) {
  std::set<QByteArray> images;
  for (std::int16_t number = 1; number <= kScreenCursorCount; ++number) {
    const QCursor cursor = ScreenCursor(number);
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
    // One common pixel format makes the raw bytes comparable between cursors.
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(32, 32)) << number;
    EXPECT_TRUE(image.rect().contains(cursor.hotSpot())) << number;
    int drawn = 0;
    // Counts pixels that are not fully transparent, so an empty bitmap fails.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 20) << number;
    images.insert(
        QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  // The set drops duplicates, so two cursors with the same image would leave it short.
  EXPECT_EQ(images.size(), static_cast<std::size_t>(kScreenCursorCount));
}

TEST(ScreenCursors, NoneHidesThePointerAndOtherNumbersAreTheArrow) {
  EXPECT_EQ(ScreenCursor(crNone).shape(), Qt::BlankCursor);
  // 11 is the first number past the last bitmap.
  for (std::int16_t number : {crDefault, std::int16_t{11}})
    EXPECT_EQ(ScreenCursor(number).shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace vorn

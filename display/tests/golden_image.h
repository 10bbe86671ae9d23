#pragma once
// A window's pixels compared one by one with a golden PNG of
// display/tests/data. VORN_WRITE_GOLDENS=1 writes the image anew instead; a
// golden changes only by such a deliberate step, checked by eye.

#include "platform/ui/surface_widget.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

// `folder` is relative to the source tree.
inline void expectMatchesGolden(HWND window, const char* name,
                                const char* folder = "display/tests/data") {
  const QImage drawn =
      ui::Window::fromHandle(window)->surface()->pixels().convertToFormat(QImage::Format_RGB32);
  const QString path = QString(VORN_SOURCE_DIR "/") + folder + "/" + name + ".png";
  if (qEnvironmentVariableIsSet("VORN_WRITE_GOLDENS")) {
    ASSERT_TRUE(drawn.save(path)) << name;
  }
  const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(golden.size(), drawn.size()) << name;
  int differing = 0;
  for (int y = 0; y < golden.height(); ++y)
    for (int x = 0; x < golden.width(); ++x) differing += golden.pixel(x, y) != drawn.pixel(x, y);
  EXPECT_EQ(differing, 0) << name;
}

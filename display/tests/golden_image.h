#pragma once
// A window's pixels compared one by one with a golden PNG of
// display/tests/data. VORN_WRITE_GOLDENS=1 writes the image anew instead; a
// golden changes only by such a deliberate step, checked by eye. A mismatch
// leaves the drawn image and its differences under the build tree's
// test-failures/.

#include "platform/ui/surface_widget.h"
#include "platform/gdi/tests/image_match.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

// `folder` is relative to the source tree.
inline void expectMatchesGolden(HWND window, const char* name,
                                const char* folder = "display/tests/data") {
  const QImage drawn = ui::Window::fromHandle(window)->surface()->pixels();
  const QString path = QString(VORN_SOURCE_DIR "/") + folder + "/" + name + ".png";
  if (qEnvironmentVariableIsSet("VORN_WRITE_GOLDENS")) {
    ASSERT_TRUE(drawn.save(path)) << name;
  }
  EXPECT_TRUE(imagesMatch(QImage(path), drawn, name));
}

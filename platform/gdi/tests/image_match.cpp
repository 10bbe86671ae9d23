/*
 * Checks two images for equality and writes pictures to disk only when they differ. imagesMatch
 * brings both to one pixel format, then counts the mismatches and paints the difference map in the
 * same pass. On a mismatch, failureStem builds a path from the running test and the label, and
 * saved writes each picture and returns its line for the message.
 */
#include "platform/gdi/tests/image_match.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cctype>

namespace {

// The test's and the label's names, with whatever a file name should not hold
// (the slashes of parameterised tests, spaces) made underscores.
QString failureStem(const std::string& label) {
  // Null when no test is running, so a mismatch has to be reported from inside a test.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string stem = std::string(test->test_suite_name()) + "." + test->name() + "." + label;
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
  return QString(VORN_BINARY_DIR "/test-failures/") + QString::fromStdString(stem);
}

QRgb faded(QRgb pixel) {
  // A channel of 0 becomes 191 and 255 stays 255, so matching pure red turns pink and cannot pass
  // for a difference.
  return qRgb((qRed(pixel) + 3 * 255) / 4, (qGreen(pixel) + 3 * 255) / 4,
              (qBlue(pixel) + 3 * 255) / 4);
}

// Saves the image and answers a line naming it, or saying it could not be written.
std::string saved(const QImage& image, const QString& path, const char* what) {
  const bool written = QDir().mkpath(QFileInfo(path).path()) && image.save(path);
  return std::string("\n  ") + what + ": " + path.toStdString() +
         (written ? "" : " (could not be written)");
}

}  // namespace

QImage darkPixelsOf(const QImage& image, int level, const QRect& part) {
  QImage dark(part.size(), QImage::Format_RGB32);
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x) {
      const QPoint at = part.topLeft() + QPoint(x, y);
      // `part` may reach past the image: the validity check comes before the read, and pixels
      // outside come out white.
      const bool inked = image.valid(at) && qGray(image.pixel(at)) < level;
      dark.setPixel(x, y, inked ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  return dark;
}

::testing::AssertionResult imagesMatch(const QImage& expected, const QImage& actual,
                                       const std::string& label) {
  const QImage want = expected.convertToFormat(QImage::Format_RGB32);
  const QImage got = actual.convertToFormat(QImage::Format_RGB32);
  // Takes the larger of each dimension: 4 x 2 against 3 x 5 gives 4 x 5.
  QImage diff(want.size().expandedTo(got.size()), QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < diff.height(); ++y) {
    for (int x = 0; x < diff.width(); ++x) {
      const bool same = want.valid(x, y) && got.valid(x, y) && want.pixel(x, y) == got.pixel(x, y);
      diff.setPixel(x, y, same ? faded(want.pixel(x, y)) : qRgb(255, 0, 0));
      differing += !same;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();

  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  if (want.size() != got.size())
    failure << "the image is " << got.width() << " x " << got.height() << " pixels, expected "
            << want.width() << " x " << want.height();
  else
    failure << differing << " of " << want.width() * want.height() << " pixels differ";
  const QString stem = failureStem(label);
  return failure << saved(actual, stem + ".actual.png", "actual")
                 << saved(diff, stem + ".diff.png", "difference");
}

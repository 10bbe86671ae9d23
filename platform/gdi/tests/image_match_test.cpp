// Image comparisons: what a mismatch leaves in the build tree and says, and that a
// match leaves nothing.

#include "platform/gdi/tests/image_match.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Two tests drive imagesMatch with small solid images built by filled, then look at its result and
// the files it leaves. The mismatch test walks a table of cases: for each it clears the two paths
// from failurePath, compares, reads both PNGs back and checks them pixel by pixel. The matching
// test checks that no file appears at such paths. failurePath has to build the same names
// imagesMatch uses, or both tests look in the wrong place.
constexpr QRgb kColour = qRgb(0, 100, 200);
constexpr QRgb kFaded = qRgb(191, 216, 241);  // three quarters of the way to white
constexpr QRgb kRedPixel = qRgb(255, 0, 0);

QImage filled(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Takes the test's name from the running test, so it can only be called inside a TEST body;
// elsewhere current_test_info() is null.
QString failurePath(const char* label, const char* kind) {
  return QString(VORN_BINARY_DIR "/test-failures/ImageMatch.") +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "." + label + "." +
         kind + ".png";
}

TEST(ImageMatch, AMismatchWritesTheActualImageAndItsDifferencesAndNamesThem) {
  QImage spotted = filled(4, 3, kColour);
  spotted.setPixel(1, 1, qRgb(0, 0, 0));
  // One step of blue is the whole difference, so a comparison with any tolerance would miss this
  // pixel.
  spotted.setPixel(3, 2, qRgb(0, 100, 201));
  using Pixels = std::set<std::pair<int, int>>;
  const struct {
    const char* label;
    QImage actual;
    // The larger width and the larger height of the two images: 5 x 2 against 4 x 3 gives 5 x 3.
    // Column 4 and row 2 are then red, including (4, 2), which lies in neither image.
    QSize diffSize;
    Pixels red;
    const char* says;
  } cases[] = {
      {"spotted", spotted, {4, 3}, {{1, 1}, {3, 2}}, "2 of 12 pixels differ"},
      {"resized",
       filled(5, 2, kColour),
       {5, 3},
       {{4, 0}, {4, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}},
       "the image is 5 x 2 pixels, expected 4 x 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString actualPath = failurePath(c.label, "actual"),
                  diffPath = failurePath(c.label, "diff");
    // A file left by an earlier run could otherwise pass for one written now.
    QFile::remove(actualPath);
    QFile::remove(diffPath);

    const ::testing::AssertionResult result = imagesMatch(filled(4, 3, kColour), c.actual, c.label);
    EXPECT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find(actualPath.toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find(diffPath.toStdString()), std::string::npos) << message;

    const QImage written(actualPath);
    // Stops here on a wrong size, since the loop below would read outside c.actual.
    ASSERT_EQ(written.size(), c.actual.size());
    for (int y = 0; y < written.height(); ++y)
      for (int x = 0; x < written.width(); ++x)
        EXPECT_EQ(written.pixel(x, y), c.actual.pixel(x, y)) << x << "," << y;
    const QImage diff(diffPath);
    ASSERT_EQ(diff.size(), c.diffSize);
    for (int y = 0; y < diff.height(); ++y)
      for (int x = 0; x < diff.width(); ++x)
        EXPECT_EQ(diff.pixel(x, y), c.red.count({x, y}) ? kRedPixel : kFaded) << x << "," << y;

    // The mismatch was intended, so its pictures are not left among real failures.
    QFile::remove(actualPath);
    QFile::remove(diffPath);
  }
}

TEST(ImageMatch, AMatchWritesNothing) {
  const QString actualPath = failurePath("same", "actual"), diffPath = failurePath("same", "diff");
  QFile::remove(actualPath);
  QFile::remove(diffPath);
  // The same colours held in another format match.
  EXPECT_TRUE(imagesMatch(filled(4, 3, kColour),
                          filled(4, 3, kColour).convertToFormat(QImage::Format_ARGB32), "same"));
  EXPECT_FALSE(QFile::exists(actualPath));
  EXPECT_FALSE(QFile::exists(diffPath));
}

}  // namespace

// Metafiles of the test drawing opened by independent readers: libwmf's converter for the
// placeable Windows metafile, libemf2svg's for the enhanced metafile.

#include "platform/gdi/little_endian.h"
#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/metafile_scene.h"
#include "platform/gdi/tests/outside_tool.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace gdi::testing;

// Writes the shared test scene to a temporary folder as a placeable metafile and as an enhanced
// one, runs a converter on each and searches its SVG for the expected elements. readText gives an
// empty string when a file cannot be opened, so a missing SVG shows up as failed searches. Both
// tests need the converters installed, and fail if they cannot be started.
std::string readText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(MetafileReaders, LibwmfConvertsThePlaceableMetafileWithoutAWord) {
  // As a page export records it: the window set to the picture's size first.
  HDC dc = CreateMetaFileA(nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, kSceneWidth, kSceneHeight, nullptr);
  drawScene(dc);
  HMETAFILE metafile = CloseMetaFile(dc);
  std::vector<std::uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
  ASSERT_EQ(GetMetaFileBitsEx(metafile, UINT(bits.size()), bits.data()), bits.size());
  DeleteMetaFile(metafile);

  const auto header = gdi::placeableHeader({0, 0, kSceneWidth, kSceneHeight}, 96);
  std::uint16_t words = 0;
  // The checksum is the exclusive-or of the words before it, so taking it in as well must give 0.
  for (std::size_t i = 0; i < header.size(); i += 2) words ^= gdi::read16(&header[i]);
  EXPECT_EQ(words, 0) << "the checksum";

  QTemporaryDir dir;
  QFile file(dir.filePath("scene.wmf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The placeable header goes straight in front of the ordinary metafile, whose own bytes stay as
  // they are.
  file.write(reinterpret_cast<const char*>(header.data()), qint64(header.size()));
  file.write(reinterpret_cast<const char*>(bits.data()), qint64(bits.size()));
  // Closing flushes the data, which the converter would otherwise find incomplete.
  file.close();

  const ToolRun run = runTool("wmf2svg", {"-o", dir.filePath("scene.svg"), file.fileName()});
  ASSERT_TRUE(run.started) << "wmf2svg could not be run";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out + run.err, "") << "libwmf has something to say";
  const std::string svg = readText(dir.filePath("scene.svg"));
  EXPECT_NE(svg.find("<svg width=\"220\" height=\"160\""), std::string::npos) << "the bounding box";
  // The matrix comes from text turned by 45 degrees, whose sine and cosine are both 0.707107.
  for (const char* element :
       {"<line", "<polyline", "<polygon", "<path", "<rect", "<ellipse", "<image",
        ">Sketch 12'6\"</text>", ">12 x 14</text>", "matrix(0.707107 -0.707107"})
    EXPECT_NE(svg.find(element), std::string::npos) << element;
}

TEST(MetafileReaders, Emf2svgReadsTheHeaderAsWrittenAndConvertsTheDrawing) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("scene.emf").toStdString();
  // In hundredths of a millimetre, for 220 x 160 pixels at 96 to the inch: 220 * 2540 / 96 =
  // 5820.8 and 160 * 2540 / 96 = 4233.3.
  const RECT frame{0, 0, 5821, 4233};
  // Byte 0x99 is the trade mark sign in code page 1252. The dump must show it as U+2122, so the
  // description has to be converted and not just widened byte by byte.
  HDC dc = CreateEnhMetaFileA(nullptr, path.c_str(), &frame, "Created by Vornay Windows\x99");
  ASSERT_NE(dc, nullptr);
  drawScene(dc);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  // Frees the handle only; the file on disk stays for the converter.
  DeleteEnhMetaFile(metafile);

  const QString svgPath = dir.filePath("scene.svg");
  const ToolRun run =
      runTool("emf2svg-conv", {"-v", "-i", QString::fromStdString(path), "-o", svgPath});
  ASSERT_TRUE(run.started) << "emf2svg-conv could not be run";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  // The dump is coloured with terminal escape sequences, which could split the lines searched for
  // below.
  const std::string dump =
      QString::fromStdString(run.out).remove(QRegularExpression("\x1b\\[[0-9;]*m")).toStdString();
  for (const char* line :
       {"rclFrame:       {0,0,5821,4233}", "Desc. A:  Created by Vornay Windows\u2122",
        "szlDevice:      {1920,1080}", "U_EMR_EOF"})
    EXPECT_NE(dump.find(line), std::string::npos) << line;
  const std::string svg = readText(svgPath);
  for (const char* element : {"<ellipse", "<image", "clipPath", "Sketch 12'6\"", "rotate(-45"})
    EXPECT_NE(svg.find(element), std::string::npos) << element;
}

}  // namespace

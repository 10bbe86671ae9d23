// A line's characters as the printer draws them, against each character shaped and drawn
// as text: the two PDF documents must be the same bytes but for their dates of creation.
// A line drawn as one run where it can be, against its characters drawn one at a time:
// the two documents must read the same and come out the same pixels.

#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/line_characters.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every byte but NUL, on lines of 32, and words of a page.
std::vector<std::string> texts() {
  std::vector<std::string> made = {"Living 12' x 30'", "TOTAL LIVABLE 1,234.5 Sq.Ft."};
  std::string all;
  for (int c = 1; c < 256; ++c) all += char(c);
  for (std::size_t start = 0; start < all.size(); start += 32)
    made.push_back(all.substr(start, 32));
  return made;
}

// One page of every text in each font, placed as the printer places a line.
QByteArray document(const std::function<void(QPainter&, const gdi::TextLine&)>& draw) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    double y = 100;
    for (const char* face : {"Arial", "Times New Roman", "Courier New"})
      for (const auto& [weight, italic] : {std::pair{FW_NORMAL, 0}, std::pair{FW_BOLD, 1}})
        for (const std::string& text : texts()) {
          LOGFONTA font = gdi::testing::logFont(face, -37);
          font.lfWeight = weight;
          font.lfItalic = BYTE(italic);
          const auto line = gdi::layoutText(font, 1, 1, text, nullptr, gdi::Curves::none);
          EXPECT_TRUE(line);
          if (!line) continue;
          painter.setTransform(line->glyphScale * QTransform::fromTranslate(200.5, y));
          draw(painter, *line);
          y += 40;
        }
  }
  QByteArray bytes = buffer.data();
  const qsizetype date = bytes.indexOf("/CreationDate (");
  if (date >= 0) bytes.remove(date, bytes.indexOf(')', date) + 1 - date);
  return bytes;
}

TEST(PrintedLineCharacters, WriteTheSameDocumentAsEachCharacterDrawnAsText) {
  const QByteArray asText = document([](QPainter& painter, const gdi::TextLine& line) {
    painter.setFont(line.font);
    for (qsizetype i = 0; i < line.characters.size(); ++i)
      painter.drawText(line.positions[i], QString(line.characters[i]));
  });
  const QByteArray drawn = document(print::drawCharacters);
  EXPECT_GT(asText.size(), 10000);
  EXPECT_EQ(drawn, asText);
}

TEST(PrintedLines, ReadAndLookAsTheirCharactersDrawnOneAtATime) {
  const QByteArray each = document(print::drawCharacters);
  const QByteArray lines = document(print::drawLine);
  EXPECT_LT(lines.size(), each.size()) << "no line went out as one run";
  QTemporaryDir dir;
  struct Read {
    std::string text;
    QImage pixels;
  };
  // The words as pdftotext reads them, and the lines' corner of the page at the writer's
  // own 1200 dots an inch, where a glyph a dot away shows.
  auto read = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name + ".pdf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const gdi::testing::ToolRun text = gdi::testing::runTool("pdftotext", {file.fileName(), "-"});
    EXPECT_TRUE(text.started && text.exitCode == 0) << text.err;
    const gdi::testing::ToolRun picture = gdi::testing::runTool(
        "pdftoppm", {"-r", "1200", "-gray", "-x", "0", "-y", "0", "-W", "1600", "-H", "2600",
                     "-singlefile", file.fileName(), dir.filePath(name)});
    EXPECT_TRUE(picture.started && picture.exitCode == 0) << picture.err;
    return Read{text.out, QImage(dir.filePath(name + ".pgm"))};
  };
  const Read general = read("each", each), fast = read("lines", lines);
  ASSERT_FALSE(general.pixels.isNull());
  EXPECT_NE(general.text.find("TOTAL LIVABLE"), std::string::npos) << general.text;
  EXPECT_EQ(fast.text, general.text);
  EXPECT_TRUE(fast.pixels == general.pixels);
}

}  // namespace

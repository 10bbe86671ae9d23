// What an enhanced-metafile context writes: the header with the picture's bounds on the
// reference device, its frame and description, the records, and text as UTF-16.

#include "platform/gdi/little_endian.h"
#include "platform/gdi/tests/gdi_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>

namespace {

using namespace gdi::testing;

// Draws on enhanced-metafile contexts and checks the bytes they leave behind. Most tests pass a
// drawing callback to recorded, which opens the context, runs the callback, closes it and returns
// the finished metafile's bytes. Header fields are then read straight from fixed offsets, as the
// header is the first record, while emfRecordsOf finds where the later records start. The last
// test writes to disk instead and compares the file with the bytes in memory.
std::vector<std::uint8_t> recorded(const RECT* frame, const std::function<void(HDC)>& draw) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, frame, "Created\0by");
  draw(dc);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  // The first call, without a buffer, only returns the size needed; the second fills a buffer of
  // that size.
  std::vector<std::uint8_t> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
  EXPECT_EQ(GetEnhMetaFileBits(metafile, UINT(bits.size()), bits.data()), bits.size());
  DeleteEnhMetaFile(metafile);
  return bits;
}

// Where one record lies in the metafile. The size includes the 8 bytes of the type and size fields
// themselves, so offset + size is where the next record starts.
struct Record {
  std::uint32_t type;
  std::size_t offset;
  std::size_t size;
};

std::vector<Record> emfRecordsOf(const std::vector<std::uint8_t>& bits) {
  std::vector<Record> records;
  // A record is read only if both of its leading fields fit in the bytes that are left.
  for (std::size_t offset = 0; offset + 8 <= bits.size();) {
    const Record record{gdi::read32(&bits[offset]), offset, gdi::read32(&bits[offset + 4])};
    EXPECT_EQ(record.size % 4, 0u);
    EXPECT_GE(record.size, 8u);
    // The expectations above note a failure but carry on, so the walk must stop here itself: a
    // size of 0 would loop forever, and one past the end would lead outside the bytes.
    if (record.size < 8 || record.size > bits.size() - offset) break;
    records.push_back(record);
    offset += record.size;
  }
  return records;
}

// Signed, because coordinates may be negative. Four bytes must be there from the offset on.
std::int32_t at(const std::vector<std::uint8_t>& bits, std::size_t offset) {
  return std::int32_t(gdi::read32(&bits[offset]));
}

std::vector<std::int32_t> rectAt(const std::vector<std::uint8_t>& bits, std::size_t offset) {
  return {at(bits, offset), at(bits, offset + 4), at(bits, offset + 8), at(bits, offset + 12)};
}

TEST(EmfRecords, HeaderDescribesTheWholeMetafileAndThePictureOnTheReferenceDevice) {
  const std::vector<std::uint8_t> bits = recorded(nullptr, [](HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 200, 200, nullptr);
    Rectangle(dc, 10, 20, 30, 40);
  });
  const std::vector<Record> records = emfRecordsOf(bits);
  std::vector<std::uint32_t> types;
  for (const Record& record : records) types.push_back(record.type);
  // The header, the three mapping calls in the order they were made, the rectangle and the end
  // record.
  EXPECT_EQ(types, (std::vector<std::uint32_t>{1, 17, 9, 11, 43, 14}));

  EXPECT_EQ(at(bits, 40), 0x464D4520) << "signature";
  EXPECT_EQ(std::size_t(at(bits, 48)), bits.size());
  EXPECT_EQ(std::size_t(at(bits, 52)), records.size());
  // The mapping doubles each coordinate, so 10 to 30 becomes 20 to 60 and 20 to 40 becomes 40 to
  // 80. The right and bottom edges are left out, hence 59 and 79. The frame follows from these: 59
  // x 50800 / 1920 is 1561.
  EXPECT_EQ(rectAt(bits, 8), (std::vector<std::int32_t>{20, 40, 59, 79})) << "device pixels";
  // Without a frame of its own the picture's bounds in hundredths of a millimetre of the
  // 96-dpi screen (508 by 286 mm over 1920 by 1080 pixels).
  EXPECT_EQ(rectAt(bits, 24), (std::vector<std::int32_t>{529, 1059, 1561, 2092}));
  EXPECT_EQ(at(bits, 72), 1920);
  EXPECT_EQ(at(bits, 80), 508);

  // The description up to its first zero, closed by two zeros.
  const std::size_t units = std::size_t(at(bits, 60)), offset = std::size_t(at(bits, 64));
  // The zero inside the literal passed by recorded ends the text: 7 letters and 2 closing zeros
  // make 9 units.
  ASSERT_EQ(units, 9u);
  std::u16string description;
  for (std::size_t i = 0; i < units; ++i)
    description += char16_t(gdi::read16(&bits[offset + 2 * i]));
  // The length is given because a string built from the literal alone would stop at its first
  // zero.
  EXPECT_EQ(description, std::u16string(u"Created\0\0", 9));

  const Record& eof = records.back();
  EXPECT_EQ(eof.size, 20u);
  EXPECT_EQ(at(bits, eof.offset + 16), 20) << "the EOF record's own size at its end";
}

TEST(EmfRecords, BoundsAreTheInclusivePixelsOfABlitAndTheFrameFollowsFromThem) {
  struct Case {
    const char* name;
    std::function<void(HDC, HDC)> blit;
    std::vector<std::int32_t> bounds, frame;
  };
  // Bounds name the last pixel covered, so 4 pixels end at 3, and 3 x 50800 / 1920 gives 79. The
  // second blit runs back from 2 and leaves it out, covering pixels 0 and 1, whose frame ends at
  // 26.
  const Case cases[] = {
      {"4 x 4 at the origin",
       [](HDC dc, HDC source) { BitBlt(dc, 0, 0, 4, 4, source, 0, 0, SRCCOPY); },
       {0, 0, 3, 3},
       {0, 0, 79, 79}},
      {"2 x 2 running back",
       [](HDC dc, HDC source) { StretchBlt(dc, 2, 2, -2, -2, source, 0, 0, 2, 2, SRCCOPY); },
       {0, 0, 1, 1},
       {0, 0, 26, 26}},
  };
  for (const Case& c : cases) {
    MemoryDC source(4, 4, kBlack);
    const std::vector<std::uint8_t> bits =
        recorded(nullptr, [&](HDC dc) { c.blit(dc, source.dc()); });
    EXPECT_EQ(rectAt(bits, 8), c.bounds) << c.name;
    EXPECT_EQ(rectAt(bits, 24), c.frame) << c.name;
  }
}

TEST(EmfRecords, KeepTheFrameTheCallerGave) {
  // Far larger than the line to (5, 5), whose own bounds would give a frame of about 132 at most,
  // so a computed frame could not pass for this one.
  const RECT frame{0, 0, 19685, 15748};
  const std::vector<std::uint8_t> bits = recorded(&frame, [](HDC dc) { LineTo(dc, 5, 5); });
  EXPECT_EQ(rectAt(bits, 24), (std::vector<std::int32_t>{0, 0, 19685, 15748}));
}

TEST(EmfRecords, ObjectsGetIndexesFromOneAndTheTableSizeCountsThem) {
  const std::vector<std::uint8_t> bits = recorded(nullptr, [](HDC dc) {
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(1, 2, 3));
    SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  });
  const std::vector<Record> records = emfRecordsOf(bits);
  // Header and end record, plus a creation and a selection for each of the three objects. Stock
  // objects are created in the metafile like others, and the final DeleteObject adds no record.
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records[1].type, 39u) << "the brush";
  EXPECT_EQ(at(bits, records[1].offset + 8), 1) << "its index";
  EXPECT_EQ(at(bits, records[1].offset + 12), BS_HATCHED);
  // A COLORREF keeps red in its lowest byte, so RGB(1, 2, 3) reads as 0x030201.
  EXPECT_EQ(at(bits, records[1].offset + 16), 0x030201);
  EXPECT_EQ(at(bits, records[1].offset + 20), HS_CROSS);
  EXPECT_EQ(records[3].type, 38u) << "the pen";
  EXPECT_EQ(at(bits, records[3].offset + 8), 2);
  EXPECT_EQ(gdi::read16(&bits[56]), 4) << "three objects and the metafile's own entry";
}

// A clip region is written as its rectangles in device pixels; no region, as none.
TEST(EmfRecords, ClipRegionsAreRecordedAndTheContextAnswersNullRegion) {
  // The region must last until the callback has run, so it is deleted only after recording.
  HRGN region = CreateRectRgn(1, 2, 30, 40);
  std::vector<int> answers;
  const std::vector<std::uint8_t> bits = recorded(nullptr, [&](HDC dc) {
    answers.push_back(SelectClipRgn(dc, region));
    answers.push_back(SelectClipRgn(dc, nullptr));
  });
  DeleteObject(region);
  EXPECT_EQ(answers, (std::vector<int>{NULLREGION, NULLREGION}));
  const std::vector<Record> records = emfRecordsOf(bits);
  ASSERT_EQ(records.size(), 4u);
  std::vector<std::int32_t> fields;
  // Reads the two clip records as one run of 32-bit fields, up to the end record: 64 + 16 bytes
  // make 20 fields. The first holds 16 bytes of its own fields, a 32-byte region header and one
  // 16-byte rectangle.
  for (std::size_t offset = records[1].offset; offset < records[3].offset; offset += 4)
    fields.push_back(at(bits, offset));
  // Type, size, region bytes, RGN_COPY; the region's header (its size, rectangles, their
  // count and bytes, the bounds) and its one rectangle; then the record without a region.
  EXPECT_EQ(fields, (std::vector<std::int32_t>{75, 64, 48, 5, 32, 1,  1,  16, 1, 2,
                                               30, 40, 1,  2, 30, 40, 75, 16, 0, 5}));
}

TEST(EmfRecords, TextIsUtf16WithTheAdvancesOfItsLayout) {
  // Fourteen plain characters and then byte 0x99, which is the trade mark sign in code page 1252
  // but U+2122 in UTF-16. A plain widening of the byte would fail below.
  const char text[] = "Vornay Windows\x99";
  SIZE extent{};
  const std::vector<std::uint8_t> bits = recorded(nullptr, [&](HDC dc) {
    GetTextExtentPoint32A(dc, text, 15, &extent);
    TextOutA(dc, 3, 4, text, 15);
  });
  const Record record = emfRecordsOf(bits)[1];
  ASSERT_EQ(record.type, 84u);
  // The text's description starts after the type, size, bounds, graphics mode and two scales: 8 +
  // 16 + 4 + 8 = 36 bytes. The offsets it holds count from the start of the record, not from here.
  const std::size_t emrText = record.offset + 36;
  EXPECT_EQ(at(bits, emrText), 3);
  EXPECT_EQ(at(bits, emrText + 4), 4);
  ASSERT_EQ(at(bits, emrText + 8), 15) << "characters";
  const std::size_t string = record.offset + std::size_t(at(bits, emrText + 12));
  EXPECT_EQ(gdi::read16(&bits[string]), u'V');
  // The sign is character 14, at two bytes a character 28 bytes in.
  EXPECT_EQ(gdi::read16(&bits[string + 28]), 0x2122) << "the trade mark sign";
  const std::size_t dx = record.offset + std::size_t(at(bits, emrText + 36));
  int total = 0;
  for (int i = 0; i < 15; ++i) total += at(bits, dx + 4 * std::size_t(i));
  // The advances must add up to the width measured on the same context, so playback spaces the
  // text as it was laid out.
  EXPECT_EQ(total, extent.cx);
  EXPECT_LE(dx + 4 * 15, record.offset + record.size);
}

TEST(EmfFiles, AreTheRecordedBytesAndCannotBeMadeWhereNoFolderIs) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("page.emf").toStdString();
  HDC dc = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, "Created by Vornay Windows");
  ASSERT_NE(dc, nullptr);
  Ellipse(dc, 0, 0, 30, 20);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  std::vector<std::uint8_t> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, UINT(bits.size()), bits.data());
  // Deleting the handle frees the metafile in memory; the file on disk stays and is read next.
  DeleteEnhMetaFile(metafile);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), bits);

  // A path that can't be opened fails when the context is created, before anything is drawn.
  const std::string missing = dir.filePath("no/folder/page.emf").toStdString();
  EXPECT_EQ(CreateEnhMetaFileA(nullptr, missing.c_str(), nullptr, nullptr), nullptr);
}

}  // namespace

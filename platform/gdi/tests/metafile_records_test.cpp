// What a Windows-metafile context writes: the records of each call with their parameters
// in the format's order, the header, the object table, and the metafile calls around it.

#include "platform/gdi/little_endian.h"
#include "platform/gdi/wmf_records.h"
#include "platform/gdi/wmf_region.h"
#include "platform/gdi/tests/gdi_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace gdi::testing;

// Records calls into metafiles and compares the bytes with fixed expectations, mostly as lists of
// words. recorded runs a drawing function on a new metafile context, bitsOf copies the bytes out
// by asking first for the size and then for the data, and recordsOf splits them into one list per
// record, the end record included. Header fields are read straight from the bytes at their
// offsets. Later tests cover the region encoding, closing and fetching by handle, files on disk
// and the placeable header.
std::vector<std::uint8_t> bitsOf(HMETAFILE metafile) {
  std::vector<std::uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, UINT(bits.size()), bits.data());
  return bits;
}

// The handle is deleted once its bytes are copied, so callers own nothing afterwards. An object
// deleted inside draw leaves a delete record; one deleted after this returns leaves none.
std::vector<std::uint8_t> recorded(const std::function<void(HDC)>& draw) {
  HDC dc = CreateMetaFileA(nullptr);
  draw(dc);
  HMETAFILE metafile = CloseMetaFile(dc);
  std::vector<std::uint8_t> bits = bitsOf(metafile);
  DeleteMetaFile(metafile);
  return bits;
}

// Each record as its function followed by its parameter words.
std::vector<std::vector<int>> recordsOf(const std::vector<std::uint8_t>& bits) {
  std::vector<std::vector<int>> records;
  gdi::wmf::RecordWalk walk(bits);
  while (const std::optional<gdi::wmf::Record> record = walk.next()) {
    std::vector<int> words{record->function};
    // Reads whole words only; a single byte left at the end would be dropped.
    for (std::size_t i = 0; i + 1 < record->parameters.size(); i += 2)
      words.push_back(gdi::read16(&record->parameters[i]));
    records.push_back(words);
  }
  return records;
}

TEST(MetafileRecords, EachCallWritesItsRecordWithTheParametersReversed) {
  struct Case {
    const char* call;
    std::function<void(HDC)> draw;
    // The function word, then the parameter words in the order they are stored.
    std::vector<int> record;
  };
  const POINT triangle[] = {{1, 2}, {3, 4}, {5, 6}};
  const int counts[] = {3, 3};
  const POINT twoTriangles[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};
  // In ExtTextOutA's record the box keeps its order of left, top, right, bottom, although the
  // position before it is stored y first.
  const RECT box{1, 2, 30, 40};
  // Scalar parameters are stored last to first, so an origin of (3, -4) becomes 0xFFFC, 3. Point
  // lists keep their order behind their counts. A colour takes two words, low one first: RGB(1, 2,
  // 3) is 0x0201, 0x0003. Text is packed two characters to a word and padded when odd, so "abc" is
  // 0x6261, 0x0063. Without a box, ExtTextOutA is written as a plain TextOut record. Coordinates
  // that do not fit in 16 bits are clamped: 100000 becomes 0x7FFF and -100000 becomes 0x8000.
  const Case cases[] = {
      {"SetMapMode", [](HDC dc) { SetMapMode(dc, MM_ANISOTROPIC); }, {0x103, 8}},
      {"SetWindowOrgEx", [](HDC dc) { SetWindowOrgEx(dc, 3, -4, nullptr); }, {0x20B, 0xFFFC, 3}},
      {"SetWindowExtEx", [](HDC dc) { SetWindowExtEx(dc, 744, 595, nullptr); }, {0x20C, 595, 744}},
      {"SetViewportOrgEx", [](HDC dc) { SetViewportOrgEx(dc, 5, 6, nullptr); }, {0x20D, 6, 5}},
      {"SetViewportExtEx", [](HDC dc) { SetViewportExtEx(dc, 7, 8, nullptr); }, {0x20E, 8, 7}},
      {"SetBkMode", [](HDC dc) { SetBkMode(dc, TRANSPARENT); }, {0x102, 1}},
      {"SetBkColor", [](HDC dc) { SetBkColor(dc, RGB(1, 2, 3)); }, {0x201, 0x0201, 0x0003}},
      {"SetTextColor", [](HDC dc) { SetTextColor(dc, RGB(4, 5, 6)); }, {0x209, 0x0504, 0x0006}},
      {"SetTextAlign", [](HDC dc) { SetTextAlign(dc, TA_BASELINE | TA_CENTER); }, {0x12E, 30}},
      {"SetROP2", [](HDC dc) { SetROP2(dc, R2_XORPEN); }, {0x104, 7}},
      {"SetPolyFillMode", [](HDC dc) { SetPolyFillMode(dc, WINDING); }, {0x106, 2}},
      {"MoveToEx", [](HDC dc) { MoveToEx(dc, 9, 10, nullptr); }, {0x214, 10, 9}},
      {"LineTo", [](HDC dc) { LineTo(dc, 11, 12); }, {0x213, 12, 11}},
      {"Rectangle", [](HDC dc) { Rectangle(dc, 1, 2, 3, 4); }, {0x41B, 4, 3, 2, 1}},
      {"Ellipse", [](HDC dc) { Ellipse(dc, 1, 2, 3, 4); }, {0x418, 4, 3, 2, 1}},
      {"Arc", [](HDC dc) { Arc(dc, 1, 2, 3, 4, 5, 6, 7, 8); }, {0x817, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"Chord", [](HDC dc) { Chord(dc, 1, 2, 3, 4, 5, 6, 7, 8); }, {0x830, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"Pie", [](HDC dc) { Pie(dc, 1, 2, 3, 4, 5, 6, 7, 8); }, {0x81A, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"Polyline", [&](HDC dc) { Polyline(dc, triangle, 3); }, {0x325, 3, 1, 2, 3, 4, 5, 6}},
      {"Polygon", [&](HDC dc) { Polygon(dc, triangle, 3); }, {0x324, 3, 1, 2, 3, 4, 5, 6}},
      {"PolyPolygon",
       [&](HDC dc) { PolyPolygon(dc, twoTriangles, counts, 2); },
       {0x538, 2, 3, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"SetPixel", [](HDC dc) { SetPixel(dc, 5, 6, RGB(1, 2, 3)); }, {0x41F, 0x0201, 3, 6, 5}},
      {"SaveDC", [](HDC dc) { SaveDC(dc); }, {0x1E}},
      {"IntersectClipRect", [](HDC dc) { IntersectClipRect(dc, 1, 2, 3, 4); }, {0x416, 4, 3, 2, 1}},
      {"TextOutA", [](HDC dc) { TextOutA(dc, 7, 8, "abc", 3); }, {0x521, 3, 0x6261, 0x63, 8, 7}},
      {"ExtTextOutA",
       [&](HDC dc) { ExtTextOutA(dc, 7, 8, ETO_OPAQUE, &box, "ab", 2, nullptr); },
       {0xA32, 8, 7, 2, ETO_OPAQUE, 1, 2, 30, 40, 0x6261}},
      {"ExtTextOutA without its box",
       [](HDC dc) { ExtTextOutA(dc, 7, 8, ETO_OPAQUE, nullptr, "ab", 2, nullptr); },
       {0x521, 2, 0x6261, 8, 7}},
      {"far coordinates", [](HDC dc) { LineTo(dc, 100000, -100000); }, {0x213, 0x8000, 0x7FFF}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<int>> records = recordsOf(recorded(c.draw));
    // Exactly the call's own record and the end record, so no call may write anything extra.
    ASSERT_EQ(records.size(), 2u) << c.call;
    EXPECT_EQ(records[0], c.record) << c.call;
    EXPECT_EQ(records[1], std::vector<int>{0}) << c.call << " ends with EOF";
  }
}

// A player paints a blit with the brush its own context holds until the records name
// one: the first blit names even the context's first brush, later ones use it.
TEST(MetafileRecords, ABlitNamesTheBrushItPaintsWith) {
  const std::vector<std::vector<int>> records = recordsOf(recorded([](HDC dc) {
    PatBlt(dc, 1, 2, 30, 40, PATINVERT);
    PatBlt(dc, 1, 2, 30, 40, PATCOPY);
  }));
  // The brush is the white one a new context holds, its colour split into 0xFFFF and 255. The
  // raster operation is also stored low word first: PATINVERT, 0x005A0049, gives 0x0049, 0x005A.
  // Height, width, y and x follow.
  const std::vector<std::vector<int>> expected = {{0x2FC, BS_SOLID, 0xFFFF, 255, 0},
                                                  {0x12D, 0},
                                                  {0x61D, 0x0049, 0x005A, 40, 30, 2, 1},
                                                  {0x61D, 0x0021, 0x00F0, 40, 30, 2, 1},
                                                  {0}};
  EXPECT_EQ(records, expected);
}

TEST(MetafileRecords, ObjectsAreCreatedOnceAndTheirIndexesReusedAfterDeletion) {
  const std::vector<std::uint8_t> bits = recorded([](HDC dc) {
    for (int i = 0; i < 10; ++i) {
      HPEN pen = CreatePen(PS_DASH, 2, RGB(i, 0, 0));
      SelectObject(dc, pen);
      // Takes the pen out of the context so that it can be deleted below, and puts the black pen
      // into the table.
      SelectObject(dc, GetStockObject(BLACK_PEN));
      SelectObject(dc, pen);
      SelectObject(dc, GetStockObject(BLACK_PEN));
      DeleteObject(pen);
    }
  });
  // Byte 10 of the header holds the size of the object table. Without reuse, ten pens and the
  // black one would need 11 entries.
  EXPECT_EQ(gdi::read16(&bits[10]), 2) << "the table holds the pen of the moment and the black pen";
  const std::vector<std::vector<int>> records = recordsOf(bits);
  // The first pen: made in entry 0 and selected; the black pen in entry 1; each
  // selected again without being made again.
  EXPECT_EQ(records[0], (std::vector<int>{0x2FA, PS_DASH, 2, 0, 0, 0}));
  EXPECT_EQ(records[1], (std::vector<int>{0x12D, 0}));
  EXPECT_EQ(records[2][0], 0x2FA);
  EXPECT_EQ(records[3], (std::vector<int>{0x12D, 1}));
  EXPECT_EQ(records[4], (std::vector<int>{0x12D, 0}));
  EXPECT_EQ(records[5], (std::vector<int>{0x12D, 1}));
  // The second pen takes entry 0 once the first is deleted there.
  EXPECT_EQ(records[6], (std::vector<int>{0x1F0, 0}));
  // A create record does not say which entry it fills: the player takes the lowest free one. The
  // delete must therefore come before this record, or the select of entry 0 would find the wrong
  // pen. The colour word is 1, from RGB(1, 0, 0).
  EXPECT_EQ(records[7], (std::vector<int>{0x2FA, PS_DASH, 2, 0, 1, 0}));
  EXPECT_EQ(records[8], (std::vector<int>{0x12D, 0}));
}

// A clip region is made in the lowest free entry, selected as the clip and deleted at
// once; the context answers NULLREGION, having no region of its own.
TEST(MetafileRecords, ClipRegionsAreMadeSelectedAndDeletedInTurn) {
  const std::vector<int> region = {0x6FF, 0,    6,    0x2F6, 0,    0x24, 1,    2,    0x11,
                                   0x22,  0x33, 0x44, 2,     0x22, 0x44, 0x11, 0x33, 2};
  // Occupies entry 0, so the regions below have to go into entry 1.
  HPEN pen = CreatePen(PS_SOLID, 1, kBlack);
  HRGN rect = CreateRectRgn(0x11, 0x22, 0x33, 0x44);
  std::vector<int> answers;
  const std::vector<std::vector<int>> records = recordsOf(recorded([&](HDC dc) {
    SelectObject(dc, pen);
    answers.push_back(SelectClipRgn(dc, rect));
    // Selecting a region as an object also sets the clip, and the returned handle is then a region
    // code and not an object, hence the cast.
    answers.push_back(int(reinterpret_cast<std::intptr_t>(SelectObject(dc, rect))));
    answers.push_back(SelectClipRgn(dc, nullptr));
    SelectObject(dc, GetStockObject(BLACK_PEN));
  }));
  DeleteObject(rect);
  DeleteObject(pen);
  EXPECT_EQ(answers, (std::vector<int>{NULLREGION, NULLREGION, NULLREGION}));
  // Two for the pen, three for each of the three clip calls, two for the black pen and the end
  // record. The DeleteObject calls above add none, as the metafile was already closed.
  ASSERT_EQ(records.size(), 14u);
  for (std::size_t first : {2u, 5u}) {
    EXPECT_EQ(records[first], region) << "record " << first;
    EXPECT_EQ(records[first + 1], (std::vector<int>{0x12C, 1})) << "record " << first;
    EXPECT_EQ(records[first + 2], (std::vector<int>{0x1F0, 1})) << "record " << first;
  }
  // Clipping ends with a region beyond every 16-bit coordinate.
  EXPECT_EQ(records[8], (std::vector<int>{0x6FF, 0, 6, 0x2F6, 0, 0x24, 1, 2, 0x8000, 0x8000, 0x7FFF,
                                          0x7FFF, 2, 0x8000, 0x7FFF, 0x8000, 0x7FFF, 2}));
  EXPECT_EQ(records[11][0], 0x2FA) << "the black pen takes the entry the regions left free";
  EXPECT_EQ(records[12], (std::vector<int>{0x12D, 1}));
}

TEST(MetafileRegions, KeepEachBandWithItsRectanglesAndReadBackTheSame) {
  // Two bands: from y 0 to 2 the spans 0 to 4 and 6 to 8, from y 2 to 5 the span 2 to 10. The
  // first band has two rectangles and so four edges.
  const QRegion stairs = QRegion(0, 0, 4, 2) + QRegion(6, 0, 2, 2) + QRegion(2, 2, 8, 3);
  const std::optional<std::vector<std::uint8_t>> parameters = gdi::wmf::encodeRegion(stairs);
  ASSERT_TRUE(parameters);
  std::vector<int> words;
  // The list is 11 header words, 8 for the first band and 6 for the second, 25 in all. That is 50
  // bytes, and the function word brings the stored size to 52.
  for (std::size_t i = 0; i < parameters->size(); i += 2)
    words.push_back(gdi::read16(&(*parameters)[i]));
  // Header: the size in bytes (the function word with them), two bands, at most four
  // edges in a band, the bounds; then each band: edges, top, bottom, edges, edges again.
  EXPECT_EQ(words, (std::vector<int>{0, 6, 0x2F6, 0, 52, 2, 4, 0, 0, 10, 5,  //
                                     4, 0, 2,     0, 4,  6, 8, 4,            //
                                     2, 2, 5,     2, 10, 2}));
  EXPECT_EQ(gdi::wmf::decodeRegion(*parameters), stairs);
  // An empty region is encoded too, and does not count as a failure.
  EXPECT_EQ(gdi::wmf::decodeRegion(*gdi::wmf::encodeRegion(QRegion())), QRegion());

  QRegion comb;
  // The one-pixel gaps keep the 9000 rectangles from merging into fewer.
  for (int x = 0; x < 2 * 9000; x += 2) comb += QRect(x, 0, 1, 1);
  EXPECT_FALSE(gdi::wmf::encodeRegion(comb)) << "more rectangles than the record can count";
  // The region at the front is still the valid one and only zeros are added, so the length alone
  // gets it refused.
  std::vector<std::uint8_t> overlong = *parameters;
  overlong.resize(40000);
  EXPECT_FALSE(gdi::wmf::decodeRegion(overlong)) << "more bytes than the region can count";
}

TEST(MetafileRecords, FillRectSelectsItsBrushForTheOneRecord) {
  const RECT rect{1, 2, 11, 22};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const std::vector<std::vector<int>> records =
      recordsOf(recorded([&](HDC dc) { FillRect(dc, &rect, red); }));
  DeleteObject(red);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0], (std::vector<int>{0x2FC, BS_SOLID, 0xFF, 0, 0}));
  EXPECT_EQ(records[1], (std::vector<int>{0x12D, 0}));
  // The record holds a size where FillRect takes edges: height 22 - 2 = 20 and width 11 - 1 = 10,
  // then y 2 and x 1.
  EXPECT_EQ(records[2], (std::vector<int>{0x61D, 0x0021, 0x00F0, 20, 10, 2, 1}));
  EXPECT_EQ(records[3][0], 0x2FC) << "the context's own brush, made to select it again";
  // Entry 1, because the red brush still holds entry 0: it is deleted only after the recording has
  // ended.
  EXPECT_EQ(records[4], (std::vector<int>{0x12D, 1}));
}

TEST(MetafileRecords, HeaderCountsTheWholeMetafileAndItsLargestRecord) {
  const POINT many[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  const std::vector<std::uint8_t> bits = recorded([&](HDC dc) {
    LineTo(dc, 1, 1);
    Polyline(dc, many, 5);
  });
  EXPECT_EQ(gdi::read16(&bits[0]), 1);      // in memory
  EXPECT_EQ(gdi::read16(&bits[2]), 9);      // header words
  EXPECT_EQ(gdi::read16(&bits[4]), 0x300);  // version
  // The total in words, counting the header and the end record.
  EXPECT_EQ(gdi::read32(&bits[6]), bits.size() / 2);
  // Two words of size and one of function, the point count, and two words for each of five points
  // make 14, against 5 for the LineTo.
  EXPECT_EQ(gdi::read32(&bits[12]), 3u + 1 + 10) << "the polyline";
}

TEST(MetafileRecords, RestoreIsRecordedAsACountBackFromTheLatestSave) {
  const std::vector<std::vector<int>> records = recordsOf(recorded([](HDC dc) {
    SaveDC(dc);
    SaveDC(dc);
    SaveDC(dc);
    // Restoring level 2 of three drops levels 3 and 2, so it is written as -2, or 0xFFFE. A player
    // may hold saved states of its own, and a count from the top still means the same there. Only
    // level 1 is left for the next call.
    RestoreDC(dc, 2);
    RestoreDC(dc, -1);
  }));
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[3], (std::vector<int>{0x127, 0xFFFE}));
  EXPECT_EQ(records[4], (std::vector<int>{0x127, 0xFFFF}));
}

TEST(MetafileContexts, AreMetafileContextsAndCloseOnlyAsTheirOwnKind) {
  HDC wmf = CreateMetaFileA(nullptr);
  HDC emf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetObjectType(wmf), OBJ_METADC);
  EXPECT_EQ(GetObjectType(emf), OBJ_ENHMETADC);
  EXPECT_EQ(GetDeviceCaps(wmf, TECHNOLOGY), DT_METAFILE);
  EXPECT_EQ(GetDeviceCaps(emf, TECHNOLOGY), DT_RASDISPLAY) << "measured like the screen";
  // Each close function takes its own kind of context and answers null for the others.
  EXPECT_EQ(CloseMetaFile(emf), nullptr);
  EXPECT_EQ(CloseMetaFile(memory), nullptr);
  EXPECT_EQ(CloseEnhMetaFile(wmf), nullptr);
  EXPECT_EQ(GetObjectType(memory), OBJ_MEMDC) << "a refused close leaves the context alone";

  HMETAFILE metafile = CloseMetaFile(wmf);
  EXPECT_EQ(GetObjectType(metafile), OBJ_METAFILE);
  // Closing uses up the context, so its handle no longer names an object.
  EXPECT_EQ(GetObjectType(wmf), 0u);
  EXPECT_FALSE(PlayMetaFile(memory, nullptr));
  DeleteMetaFile(metafile);
  DeleteEnhMetaFile(CloseEnhMetaFile(emf));
  DeleteDC(memory);
}

TEST(MetafileBits, AreFetchedBySizeThenDataAndMakeTheSameMetafileAgain) {
  const std::vector<std::uint8_t> bits = recorded([](HDC dc) { Rectangle(dc, 0, 0, 5, 5); });
  HMETAFILE metafile = SetMetaFileBitsEx(UINT(bits.size()), bits.data());
  ASSERT_NE(metafile, nullptr);
  std::vector<std::uint8_t> small(bits.size() - 1);
  // A buffer one byte too small gets nothing, not a shortened copy.
  EXPECT_EQ(GetMetaFileBitsEx(metafile, UINT(small.size()), small.data()), 0u);
  EXPECT_EQ(bitsOf(metafile), bits);
  DeleteMetaFile(metafile);
  EXPECT_EQ(GetMetaFileBitsEx(metafile, 0, nullptr), 0u) << "deleted";

  // At 20 bytes this is longer than the 18-byte header, so it is refused for what it contains. The
  // next check covers the length.
  const std::uint8_t notAMetafile[20] = {'B', 'M'};
  EXPECT_EQ(SetMetaFileBitsEx(20, notAMetafile), nullptr);
  EXPECT_EQ(SetMetaFileBitsEx(10, bits.data()), nullptr) << "shorter than a header";
}

TEST(MetafileFiles, AreWrittenWholeOnCloseAndReadBack) {
  QTemporaryDir dir;
  const std::string recordedPath = dir.filePath("recorded.wmf").toStdString();
  const std::string copyPath = dir.filePath("copy.wmf").toStdString();
  HDC dc = CreateMetaFileA(recordedPath.c_str());
  ASSERT_NE(dc, nullptr);
  Ellipse(dc, 0, 0, 50, 30);
  HMETAFILE metafile = CloseMetaFile(dc);
  const std::vector<std::uint8_t> bits = bitsOf(metafile);

  QFile written(QString::fromStdString(recordedPath));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray contents = written.readAll();
  // The file holds the same bytes the handle gives, with no placeable header in front.
  EXPECT_EQ(std::vector<std::uint8_t>(contents.begin(), contents.end()), bits);

  HMETAFILE copy = CopyMetaFileA(metafile, copyPath.c_str());
  ASSERT_NE(copy, nullptr);
  HMETAFILE read = GetMetaFileA(copyPath.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(bitsOf(read), bits);
  // With no path the copy lives in memory only, and needs deleting like the others.
  HMETAFILE inMemory = CopyMetaFileA(metafile, nullptr);
  EXPECT_EQ(bitsOf(inMemory), bits);

  const std::string missing = dir.filePath("no/such/folder/x.wmf").toStdString();
  // The path is tried when the context is created, so a bad folder fails here and not at the
  // close.
  EXPECT_EQ(CreateMetaFileA(missing.c_str()), nullptr);
  EXPECT_EQ(CopyMetaFileA(metafile, missing.c_str()), nullptr);
  EXPECT_EQ(GetMetaFileA(missing.c_str()), nullptr);
  for (HMETAFILE each : {metafile, copy, read, inMemory}) DeleteMetaFile(each);
}

TEST(PlaceableHeader, CarriesKeyBoxAndAChecksumThatZeroesTheWords) {
  // A Legal page at 96 pixels per inch.
  const std::array<std::uint8_t, 22> header = gdi::placeableHeader({0, 0, 816, 1344}, 96);
  // The key 0x9AC6CDD7 stored low byte first.
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.begin() + 4),
            (std::vector<std::uint8_t>{0xD7, 0xCD, 0xC6, 0x9A}));
  // Right and bottom edge, after the key, a handle word, left and top. The page is 8.5 x 14
  // inches: 8.5 * 96 = 816 and 14 * 96 = 1344.
  EXPECT_EQ(gdi::read16(&header[10]), 816);
  EXPECT_EQ(gdi::read16(&header[12]), 1344);
  EXPECT_EQ(gdi::read16(&header[14]), 96);
  std::uint16_t all = 0;
  // The header is 11 words, the last being the exclusive-or of the ten before it, so all of them
  // together cancel to 0.
  for (std::size_t i = 0; i < header.size(); i += 2) all ^= gdi::read16(&header[i]);
  EXPECT_EQ(all, 0);
}

}  // namespace

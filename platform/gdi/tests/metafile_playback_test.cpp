// Playing recorded Windows metafiles: the same pixels as drawing directly, on whatever
// mapping the caller set up, and through a second metafile; bad records stop playing.

#include "platform/gdi/little_endian.h"
#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/handmade_metafile.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/gdi/tests/metafile_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace gdi::testing;

// Makes metafiles in two ways, by recording calls through record or by putting words together with
// handMade, then plays them and checks the pixels. Recorded drawings are compared with the same
// drawing done directly on another surface. Hand-made ones hold odd or damaged records and go
// through both gdi::playMetafile, which tells what was skipped or where playing stopped, and
// PlayMetaFile, which gives only success or failure. record runs draw before it returns, so draw
// may capture locals by reference, and the caller must delete the handle.
HMETAFILE record(const std::function<void(HDC)>& draw) {
  HDC dc = CreateMetaFileA(nullptr);
  draw(dc);
  return CloseMetaFile(dc);
}

// Scales by 2 across and 1.5 down, then shifts by (7, 5). The factors differ so that swapping the
// axes, or dropping one of them, changes the picture.
void anisotropic(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kSceneWidth, kSceneHeight, nullptr);
  SetViewportExtEx(dc, 2 * kSceneWidth, 3 * kSceneHeight / 2, nullptr);
  SetViewportOrgEx(dc, 7, 5, nullptr);
}

TEST(MetafilePlayback, GivesThePixelsOfDrawingDirectly) {
  MemoryDC direct(kSceneWidth, kSceneHeight), played(kSceneWidth, kSceneHeight);
  drawScene(direct.dc());
  HMETAFILE metafile = record(drawScene);
  ASSERT_NE(metafile, nullptr);
  ASSERT_TRUE(PlayMetaFile(played.dc(), metafile));
  EXPECT_EQ(direct.inkBox(), played.inkBox());
  EXPECT_TRUE(imagesMatch(direct.image(), played.image(), "played"));
  DeleteMetaFile(metafile);
}

TEST(MetafilePlayback, DrawsOnTheMappingTheCallerSetUp) {
  // Wide enough for the scene at double width plus the shift of 7.
  MemoryDC direct(2 * kSceneWidth + 10, 2 * kSceneHeight),
      played(2 * kSceneWidth + 10, 2 * kSceneHeight);
  anisotropic(direct.dc());
  drawScene(direct.dc());
  // Set on the playing context and not recorded, so the metafile itself knows nothing of the
  // scaling.
  anisotropic(played.dc());
  HMETAFILE metafile = record(drawScene);
  ASSERT_TRUE(PlayMetaFile(played.dc(), metafile));
  EXPECT_TRUE(imagesMatch(direct.image(), played.image(), "played"));
  DeleteMetaFile(metafile);
}

TEST(MetafilePlayback, ComposesTwoPicturesThroughAThirdMetafile) {
  auto square = [](HDC dc) {
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 0, 0, 20, 10);
  };
  HMETAFILE top = record(square);
  HMETAFILE bottom = record(drawScene);
  // The second picture is played below the first by moving the window origin up.
  HMETAFILE composed = record([&](HDC dc) {
    SetWindowOrgEx(dc, 0, 0, nullptr);
    // Playing into a metafile context records the picture's calls there, so composed holds both
    // pictures and does not need top or bottom when it is played.
    PlayMetaFile(dc, top);
    // A window origin of -20 puts logical y 0 at device y 20, just below the strip the 10-pixel
    // square stands in.
    SetWindowOrgEx(dc, 0, -20, nullptr);
    PlayMetaFile(dc, bottom);
  });

  MemoryDC direct(kSceneWidth, kSceneHeight + 20), played(kSceneWidth, kSceneHeight + 20);
  square(direct.dc());
  // square leaves the black brush selected, while PlayMetaFile gives the caller's brush back after
  // top. Without this line the direct scene would start with another brush than the played one.
  SelectObject(direct.dc(), GetStockObject(WHITE_BRUSH));
  SetWindowOrgEx(direct.dc(), 0, -20, nullptr);
  drawScene(direct.dc());
  ASSERT_TRUE(PlayMetaFile(played.dc(), composed));
  EXPECT_TRUE(imagesMatch(direct.image(), played.image(), "played"));
  for (HMETAFILE metafile : {top, bottom, composed}) DeleteMetaFile(metafile);
}

TEST(MetafilePlayback, LeavesTheCallersObjectsSelectedAndItsSavedStates) {
  MemoryDC surface(40, 40);
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  SelectObject(surface.dc(), pen);
  SaveDC(surface.dc());
  // The metafile changes the pen and also saves and restores. Its restore must undo its own save,
  // not the one the caller made above.
  HMETAFILE metafile = record([](HDC dc) {
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SaveDC(dc);
    RestoreDC(dc, -1);
  });
  ASSERT_TRUE(PlayMetaFile(surface.dc(), metafile));
  MoveToEx(surface.dc(), 0, 5, nullptr);
  LineTo(surface.dc(), 10, 5);
  // Red shows that the caller's pen is selected again, not the white one the metafile chose.
  EXPECT_EQ(surface.at(3, 5), RGB(255, 0, 0));
  EXPECT_TRUE(RestoreDC(surface.dc(), -1)) << "the caller's saved state is still there";
  // Takes the red pen out of the context, because GDI does not delete a pen that is still
  // selected.
  SelectObject(surface.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  DeleteMetaFile(metafile);
}

// A black square, then the record under test where the fourth record starts.
const std::vector<int> kBrush = {0x2FC, 0, 0, 0, 0}, kSelect = {0x12D, 0};
// Each list is the function word and then the parameter words. The rectangle's go bottom, right,
// top, left, so this one covers 0 to 10 both ways.
const std::vector<int> kSquare = {0x41B, 10, 10, 0, 0}, kEnd = {0};

TEST(MetafilePlayback, PassesOverRecordsItCannotPlayAndPlaysTheRest) {
  // Three records without an end record: the length of these bytes is the offset at which a fourth
  // record begins.
  const std::size_t fourth = handMade({kBrush, kSelect, kSquare}).size();
  // Bottom 20, right 10, top 12, left 0: clear of the first square, so its ink at (5, 15) can only
  // come from playing on past the bad record.
  const std::vector<int> lowerSquare = {0x41B, 20, 10, 12, 0};
  struct Case {
    std::vector<int> record;
    const char* problem;  // empty for records Windows passes over as a matter of course
  };
  // The damaged cases are well-formed records with contents that cannot be used. The polyline
  // announces 40 points and carries one; the select names entry 1 when only entry 0 was made; the
  // restore goes back one state with none saved; 0x12C names entry 0, which is a brush. The first
  // region ends before its band's edges, and the second closes its band with the count 3 where it
  // opened with 2.
  const Case cases[] = {
      {{0x626, 15, 4, 0x4241, 0x4443}, ""},  // an escape with four bytes of data
      {{0x999, 1}, "unknown record 0x0999"},
      {{0x325, 40, 1, 1}, "its parameters are cut short"},
      {{0x41B, 1}, "its parameters are cut short"},
      {{0x538, 2, 3, 3, 0, 0}, "its parameters are cut short"},
      {{0x12D, 1}, "names an object that does not exist"},
      {{0x127, 0xFFFF}, "restores a state the metafile did not save"},
      {{0x12C, 0}, "names no region"},
      {{0x6FF, 0, 6, 0, 0, 36, 1, 2, 0, 0, 9, 9, 2, 0, 9}, "its region is not one or is cut short"},
      {{0x6FF, 0, 6, 0, 0, 36, 1, 2, 0, 0, 9, 9, 3, 0, 9, 0, 9, 9, 3},
       "its region is not one or is cut short"},
  };
  for (const Case& c : cases) {
    MemoryDC surface(20, 30);
    const std::vector<std::uint8_t> bits =
        handMade({kBrush, kSelect, kSquare, c.record, lowerSquare, kEnd});
    gdi::MetafilePlayback playback = gdi::playMetafile(surface.dc(), bits);
    // A skipped record does not make the playback incomplete; only stopping early does.
    EXPECT_TRUE(playback.complete) << playback.problem;
    if (*c.problem) {
      ASSERT_EQ(playback.skipped.size(), 1u) << c.problem;
      EXPECT_EQ(playback.skipped[0].offset, fourth);
      EXPECT_EQ(playback.skipped[0].problem, c.problem);
    } else {
      EXPECT_TRUE(playback.skipped.empty());
    }
    EXPECT_EQ(surface.at(5, 5), kBlack) << c.problem << ": the records before it were played";
    EXPECT_EQ(surface.at(5, 15), kBlack) << c.problem << ": the records after it were played";

    // The same bytes through the public calls: skipping a record is no failure there either. The
    // surface is already inked, so only the return value is checked.
    HMETAFILE metafile = SetMetaFileBitsEx(UINT(bits.size()), bits.data());
    ASSERT_NE(metafile, nullptr) << c.problem;
    EXPECT_TRUE(PlayMetaFile(surface.dc(), metafile)) << c.problem;
    DeleteMetaFile(metafile);
  }

  MemoryDC surface(20, 20);
  const std::vector<int> escape = {0x626, 15, 0};
  EXPECT_TRUE(
      gdi::playMetafile(surface.dc(), handMade({escape, kBrush, kSelect, kSquare, kEnd})).complete);
  EXPECT_EQ(surface.at(5, 5), kBlack) << "a metafile that starts with an escape still draws";
}

// The region is in the player's device pixels, whatever the mapping; a region selected as
// an object clips as well, as Windows' own metafiles select it.
TEST(MetafilePlayback, ClipRegionsClipWhatFollowsUntilClippingEnds) {
  HRGN region = CreateRectRgn(2, 2, 6, 6);
  // BLACKNESS ignores the brush, so the clip alone decides which pixels are set.
  const auto fill = [](HDC dc, int left, int top) { PatBlt(dc, left, top, 10, 10, BLACKNESS); };
  HMETAFILE metafile = record([&](HDC dc) {
    SelectClipRgn(dc, region);
    fill(dc, 0, 0);
    SelectClipRgn(dc, nullptr);
    fill(dc, 10, 10);
  });
  MemoryDC surface(20, 20);
  SetViewportOrgEx(surface.dc(), 1, 0, nullptr);
  ASSERT_TRUE(PlayMetaFile(surface.dc(), metafile));
  DeleteMetaFile(metafile);
  // The viewport origin moves the fill to x = 1 but not the region, which still covers 2 to 5. Had
  // the region been mapped, the ink would start at 3.
  EXPECT_EQ(surface.row(2, 0, 9), "..####....") << "clipped to the region";
  // The second square is shifted by 1 as well and starts at 11, outside the region, so it shows
  // only if the clip has ended.
  EXPECT_EQ(surface.row(10, 9, 19), "..#########") << "no clip left";
  EXPECT_EQ(surface.inkBox(), QRect(QPoint(2, 2), QPoint(19, 19)));

  MemoryDC windows(20, 20);
  // One band with two edges: bounds 3, 4, 5, 6, then top 4, bottom 6, left 3, right 5 and the edge
  // count again. That is the 2 x 2 rectangle at (3, 4).
  const std::vector<int> madeRegion = {0x6FF, 0, 6, 0x2F6, 0, 0x24, 1, 2, 3,
                                       4,     5, 6, 2,     4, 6,    3, 5, 2};
  // The region is selected with 0x12D, the record for pens and brushes, in place of 0x12C, the one
  // for clip regions.
  const std::vector<int> select = {0x12D, 0}, square = {0x61D, 0x0042, 0, 10, 10, 0, 0};
  EXPECT_TRUE(
      gdi::playMetafile(windows.dc(), handMade({madeRegion, select, square, kEnd})).complete);
  EXPECT_EQ(windows.inkBox(), QRect(3, 4, 2, 2));
  DeleteObject(region);
}

TEST(MetafilePlayback, StopsOnlyAtARecordWhoseSizeIsImpossible) {
  const std::size_t fourth = handMade({kBrush, kSelect, kSquare}).size();
  // The end record is the last six bytes, a four-byte size in words and a two-byte function, so
  // bits.size() - 6 is the low byte of its size.
  auto withEnd = [&](auto change) {
    std::vector<std::uint8_t> bits = handMade({kBrush, kSelect, kSquare, kEnd});
    change(bits);
    return bits;
  };
  struct Case {
    std::vector<std::uint8_t> bits;
    const char* problem;
  };
  // Cutting 4 or 2 bytes leaves too little for a size and a function. A size of 9 words reaches
  // past the end, and 0 and 2 are below the 3 words a record takes even without parameters.
  const Case cases[] = {
      {withEnd([](auto& bits) { bits.resize(bits.size() - 4); }),
       "the metafile ends inside a record"},
      {withEnd([](auto& bits) { bits.resize(bits.size() - 2); }),
       "the metafile ends inside a record"},
      {withEnd([](auto& bits) { bits[bits.size() - 6] = 9; }),
       "a record runs past the end of the metafile"},
      {withEnd([](auto& bits) { bits[bits.size() - 6] = 0; }), "a record of impossible size"},
      {withEnd([](auto& bits) { bits[bits.size() - 6] = 2; }), "a record of impossible size"},
  };
  for (const Case& c : cases) {
    MemoryDC surface(20, 20);
    gdi::MetafilePlayback playback = gdi::playMetafile(surface.dc(), c.bits);
    EXPECT_FALSE(playback.complete) << c.problem;
    EXPECT_EQ(playback.problem, c.problem);
    // Points at the record that stopped the playing, not at the end of the data.
    EXPECT_EQ(playback.offset, fourth) << c.problem;
    EXPECT_EQ(surface.at(5, 5), kBlack) << c.problem << ": the records before it were played";

    HMETAFILE metafile = SetMetaFileBitsEx(UINT(c.bits.size()), c.bits.data());
    // Damage among the records does not stop the metafile from being made; it shows only when it
    // is played.
    ASSERT_NE(metafile, nullptr) << c.problem;
    EXPECT_FALSE(PlayMetaFile(surface.dc(), metafile)) << c.problem;
    DeleteMetaFile(metafile);
  }
}

TEST(MetafilePlayback, SetMetaFileBitsExTrustsTheByteCountOverTheHeader) {
  const std::vector<std::uint8_t> correct = handMade({kBrush, kSelect, kSquare, kEnd});
  const auto words = std::uint32_t(correct.size() / 2);
  struct Case {
    const char* name;
    std::uint32_t headerWords;
  };
  for (const Case& c :
       {Case{"size as counted", words}, Case{"size zero", 0}, Case{"size twice over", 2 * words}}) {
    std::vector<std::uint8_t> bits = correct;
    // Byte 6 of the header holds the length of the whole metafile in 16-bit words.
    gdi::write32(&bits[6], c.headerWords);
    HMETAFILE metafile = SetMetaFileBitsEx(UINT(bits.size()), bits.data());
    ASSERT_NE(metafile, nullptr) << c.name;
    std::vector<std::uint8_t> back(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, UINT(back.size()), back.data());
    // Equal to correct and not to bits, so the wrong size in the header was replaced by the
    // counted one.
    EXPECT_EQ(back, correct) << c.name;
    DeleteMetaFile(metafile);
  }
  // Metafiles are made of 16-bit words, so an odd number of bytes is refused.
  std::vector<std::uint8_t> odd = correct;
  odd.push_back(0);
  EXPECT_EQ(SetMetaFileBitsEx(UINT(odd.size()), odd.data()), nullptr);
}

}  // namespace

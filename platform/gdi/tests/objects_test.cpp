// Handles: what each object answers, and how bad handles are refused.

#include "platform/gdi/screen.h"
#include "platform/gdi/tests/gdi_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace gdi::testing;

// The result points into storage, so the caller must keep that vector alive and unchanged while
// using it. LOGPALETTE already contains one entry, so the buffer has room for one more than the
// colours need.
LOGPALETTE* makePalette(std::vector<std::uint8_t>& storage,
                        std::initializer_list<COLORREF> colors) {
  storage.assign(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY), 0);
  auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = WORD(colors.size());
  PALETTEENTRY* entries = palette->palPalEntry;
  for (COLORREF color : colors)
    *entries++ = {GetRValue(color), GetGValue(color), GetBValue(color), 0};
  return palette;
}

TEST(GdiObjects, EveryKindAnswersItsTypeUntilDeleted) {
  std::vector<std::uint8_t> storage;
  LOGFONTA font{};
  HDC screen = CreateCompatibleDC(nullptr);
  struct Case {
    HGDIOBJ object;
    DWORD type;
  };
  const Case cases[] = {
      {CreatePen(PS_DASH, 1, kBlack), OBJ_PEN},
      {CreateSolidBrush(kBlack), OBJ_BRUSH},
      {CreateHatchBrush(HS_CROSS, kBlack), OBJ_BRUSH},
      {CreateFontIndirectA(&font), OBJ_FONT},
      {CreatePalette(makePalette(storage, {kBlack, kWhite})), OBJ_PAL},
      {CreateRectRgn(0, 0, 5, 5), OBJ_REGION},
      {CreateCompatibleBitmap(screen, 3, 3), OBJ_BITMAP},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.object, nullptr) << c.type;
    EXPECT_EQ(GetObjectType(c.object), c.type);
    EXPECT_TRUE(DeleteObject(c.object)) << c.type;
    EXPECT_EQ(GetObjectType(c.object), 0u) << c.type;
    // The first deletion ended the handle, so a second one must fail rather than report success
    // again.
    EXPECT_FALSE(DeleteObject(c.object)) << c.type;
  }
  EXPECT_EQ(GetObjectType(screen), OBJ_MEMDC);
  EXPECT_FALSE(DeleteObject(screen));  // contexts go with DeleteDC
  EXPECT_TRUE(DeleteDC(screen));
  EXPECT_EQ(GetObjectType(screen), 0u);
}

TEST(GdiObjects, DeletedAndMadeUpHandlesAreRefused) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 0, kBlack);
  DeleteObject(pen);
  HPEN next = CreatePen(PS_SOLID, 0, kBlack);  // may take the deleted pen's slot
  // Both pens have the same description, so a distinct handle value is what shows that the old
  // handle cannot reach the new pen, even in a reused slot.
  EXPECT_NE(next, pen);
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(SelectObject(dc, pen), nullptr);

  // The last value is the address of a live local variable: readable memory that is still not a
  // handle. Each call below must answer with its own failure value, be it null, zero or FALSE.
  const HGDIOBJ madeUp[] = {nullptr, reinterpret_cast<HGDIOBJ>(std::uintptr_t(1)),
                            reinterpret_cast<HGDIOBJ>(std::uintptr_t(0x12345678)),
                            reinterpret_cast<HGDIOBJ>(&dc)};
  for (HGDIOBJ handle : madeUp) {
    EXPECT_EQ(GetObjectType(handle), 0u);
    EXPECT_EQ(SelectObject(dc, handle), nullptr);
    EXPECT_FALSE(DeleteObject(handle));
    EXPECT_EQ(GetObjectA(handle, 0, nullptr), 0);
    HDC fake = static_cast<HDC>(handle);
    EXPECT_FALSE(LineTo(fake, 5, 5));
    EXPECT_FALSE(Rectangle(fake, 0, 0, 5, 5));
    EXPECT_EQ(SetROP2(fake, R2_XORPEN), 0);
    EXPECT_EQ(GetDeviceCaps(fake, LOGPIXELSX), 0);
    EXPECT_FALSE(DeleteDC(fake));
  }
  DeleteObject(next);
  DeleteDC(dc);
  // The variable still holds the old value after DeleteDC, so drawing and selecting through it
  // must fail as they do for a made-up handle.
  EXPECT_FALSE(LineTo(dc, 1, 1));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
}

// A pen's memory goes to the next pen made once it is deleted: pens made and deleted in
// turn, some alive together, each describe themselves and no other, and a deleted one's
// handle stays refused.
TEST(GdiObjects, PensMadeAndDeletedInTurnKeepTheirOwnDescriptions) {
  std::vector<std::pair<HPEN, COLORREF>> alive;
  std::vector<HPEN> deleted;
  for (int i = 0; i < 60; ++i) {
    // Red equals i, so no two pens share a colour and a mixed-up description shows at once. The
    // largest blue is 3 * 59 = 177, which still fits a byte.
    const COLORREF color = RGB(i, 255 - i, 3 * i);
    alive.emplace_back(CreatePen(i % 3 == 0 ? PS_DASH : PS_SOLID, i % 4, color), color);
    // Each round of three adds three pens and deletes two, so the list grows by one: 3 become 1,
    // then 4 become 2. After 60 steps 20 pens are alive and 40 are deleted.
    if (i % 3 == 2) {  // the oldest two go, and the next pens take their memory
      for (int gone = 0; gone < 2; ++gone) {
        ASSERT_TRUE(DeleteObject(alive.front().first));
        deleted.push_back(alive.front().first);
        alive.erase(alive.begin());
      }
    }
    for (const auto& [pen, expected] : alive) {
      LOGPEN described{};
      ASSERT_EQ(GetObjectA(pen, sizeof described, &described), int(sizeof described));
      EXPECT_EQ(described.lopnColor, expected) << i;
    }
  }
  for (HPEN pen : deleted) EXPECT_EQ(GetObjectType(pen), 0u);
  for (const auto& entry : alive) DeleteObject(entry.first);
}

TEST(GdiObjects, AFullHandleTableRefusesNewObjects) {
  std::vector<HPEN> pens;
  while (HPEN pen = CreatePen(PS_SOLID, 0, kBlack)) {
    pens.push_back(pen);
    // Stops the loop if creation is never refused, which would otherwise go on taking memory.
    ASSERT_LT(pens.size(), 70000u);
  }
  EXPECT_GT(pens.size(), 60000u);
  // Contexts take their handles from the same table as pens, so a table full of pens leaves no
  // room for one.
  EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
  EXPECT_EQ(GetObjectType(pens.back()), OBJ_PEN);
  // The table is shared by the whole process, so it must be emptied here or later tests could not
  // create anything.
  for (HPEN pen : pens) DeleteObject(pen);
  HPEN again = CreatePen(PS_SOLID, 0, kBlack);
  EXPECT_NE(again, nullptr);
  DeleteObject(again);
}

TEST(GdiObjects, BadArgumentsAreRefused) {
  // Each number here is the first past its range: pen styles for CreatePen end at 6, hatches at 5,
  // raster operations at 16 and background modes at 2.
  EXPECT_EQ(CreatePen(7, 1, kBlack), nullptr);
  EXPECT_EQ(CreateHatchBrush(6, kBlack), nullptr);
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  MemoryDC surface(4, 4);
  EXPECT_EQ(SetROP2(surface.dc(), 17), 0);
  EXPECT_EQ(SetBkMode(surface.dc(), 3), 0);
  EXPECT_FALSE(Polyline(surface.dc(), nullptr, 2));
  const POINT one[] = {{1, 1}};
  EXPECT_FALSE(Polygon(surface.dc(), one, 1));
  EXPECT_EQ(FillRect(surface.dc(), nullptr, HBRUSH(GetStockObject(BLACK_BRUSH))), 0);
}

TEST(GdiObjects, SelectingReturnsThePreviousObjectAndASelectedObjectStaysUndeleted) {
  MemoryDC surface(4, 4);
  HPEN first = CreatePen(PS_SOLID, 0, kBlack);
  HPEN second = CreatePen(PS_DOT, 0, kBlack);
  EXPECT_EQ(SelectObject(surface.dc(), first), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(surface.dc(), second), first);
  // The refusal must leave the pen whole, as the type check shows. Selecting the stock pen then
  // releases it, and the same call succeeds.
  EXPECT_FALSE(DeleteObject(second));
  EXPECT_EQ(GetObjectType(second), OBJ_PEN);
  EXPECT_EQ(SelectObject(surface.dc(), GetStockObject(BLACK_PEN)), second);
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_TRUE(DeleteObject(first));
}

// DeleteObject refuses an object exactly while some context has it selected, whatever
// shares of it the states that contexts saved hold: seeded random makes, selections,
// saves, restores and deletions over three contexts, against a record of what each
// context has selected.
TEST(GdiObjects, DeleteObjectRefusesExactlyTheObjectsSelectedNow) {
  struct Tools {
    HGDIOBJ pen;
    HGDIOBJ brush;
  };
  // The record kept beside each real context: what it should have selected now, and a stack that
  // mirrors its SaveDC levels.
  struct Context {
    HDC dc;
    Tools selected;
    std::vector<Tools> saved;
  };
  std::vector<Context> contexts;
  for (int i = 0; i < 3; ++i)
    contexts.push_back({CreateCompatibleDC(nullptr),
                        {GetStockObject(BLACK_PEN), GetStockObject(WHITE_BRUSH)},
                        {}});
  std::vector<HGDIOBJ> alive;
  // The fixed seed repeats the same sequence for a given library, so the step number in a failure
  // message can be reached again.
  std::mt19937 random(20261226);
  // A count of zero would wrap to a huge upper bound, so the cases below leave early when the list
  // they pick from is empty.
  auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  int refused = 0, deleted = 0;
  for (int step = 0; step < 3000; ++step) {
    Context& context = contexts[pick(contexts.size())];
    switch (pick(5)) {
      case 0:
        alive.push_back(pick(2) ? HGDIOBJ(CreatePen(PS_SOLID, int(pick(3)), COLORREF(step)))
                                : HGDIOBJ(CreateSolidBrush(COLORREF(step))));
        break;
      case 1: {
        if (alive.empty()) break;
        HGDIOBJ object = alive[pick(alive.size())];
        // A reference, so that one line can compare SelectObject's answer with the recorded object
        // and the next can replace it in the record.
        HGDIOBJ& slot =
            GetObjectType(object) == OBJ_PEN ? context.selected.pen : context.selected.brush;
        ASSERT_EQ(SelectObject(context.dc, object), slot) << step;
        slot = object;
        break;
      }
      case 2:
        // SaveDC answers with the new depth: 1 for the first save, 2 for a second one on top of
        // it.
        ASSERT_EQ(SaveDC(context.dc), int(context.saved.size()) + 1) << step;
        context.saved.push_back(context.selected);
        break;
      case 3:
        if (context.saved.empty()) break;
        ASSERT_TRUE(RestoreDC(context.dc, -1)) << step;
        // The saved state may name an object deleted since the save. The record then holds its
        // dead handle, and the next selection of that kind is still expected to return it.
        context.selected = context.saved.back();
        context.saved.pop_back();
        break;
      default: {
        if (alive.empty()) break;
        const std::size_t index = pick(alive.size());
        // Looks at the current selections of all three contexts and leaves out their saved stacks.
        // A pen selected, saved and then replaced by another can therefore be deleted, although a
        // saved state still names it.
        const bool selected = std::ranges::any_of(contexts, [&](const Context& c) {
          return c.selected.pen == alive[index] || c.selected.brush == alive[index];
        });
        ASSERT_EQ(DeleteObject(alive[index]), !selected) << step;
        if (selected) {
          ++refused;
          break;
        }
        ++deleted;
        EXPECT_EQ(GetObjectType(alive[index]), 0u) << step;
        alive.erase(alive.begin() + std::ptrdiff_t(index));
      }
    }
  }
  // Both answers were given often enough to tell.
  EXPECT_GT(refused, 50);
  EXPECT_GT(deleted, 200);
  // The contexts go first: an object still selected in one of them would refuse deletion in the
  // next loop.
  for (const Context& context : contexts) DeleteDC(context.dc);
  for (HGDIOBJ object : alive) EXPECT_TRUE(DeleteObject(object));
}

TEST(GdiObjects, BitmapsGoIntoMemoryContextsOnly) {
  auto surface = std::make_shared<gdi::RasterSurface>(QSize(4, 4), qRgb(255, 255, 255));
  HDC window = gdi::createSurfaceDC(surface, nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(window, 2, 2);
  EXPECT_EQ(GetObjectType(window), OBJ_DC);
  // The refused selection leaves the bitmap unselected, which is why it can be deleted at the end.
  EXPECT_EQ(SelectObject(window, bitmap), nullptr);
  EXPECT_FALSE(DeleteDC(window));  // handed out by the window system: released there
  EXPECT_TRUE(gdi::releaseSurfaceDC(window, nullptr));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiObjects, StockObjectsSurviveDeletion) {
  HGDIOBJ pen = GetStockObject(BLACK_PEN);
  // Deleting a stock object reports success but does nothing: the same handle is still a pen and
  // is still what GetStockObject returns.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  EXPECT_EQ(GetStockObject(BLACK_PEN), pen);
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), OBJ_FONT);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), OBJ_PAL);
  // Stock numbers have a gap at 9, between NULL_PEN and OEM_FIXED_FONT.
  EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(GdiObjects, GetObjectDescribesTheObject) {
  LOGFONTA font{};
  font.lfHeight = -17;
  font.lfEscapement = 450;
  font.lfWeight = FW_BOLD;
  font.lfUnderline = 1;
  std::strcpy(font.lfFaceName, "Arial");
  HFONT handle = CreateFontIndirectA(&font);
  LOGFONTA read{};
  // With no buffer the call answers the size needed. LOGFONTA takes 60 bytes: five 4-byte numbers,
  // eight single bytes and a 32-byte face name. There is no padding, so the memcmp below compares
  // only real fields.
  EXPECT_EQ(GetObjectA(handle, 60, nullptr), 60);
  EXPECT_EQ(GetObjectA(handle, 60, &read), 60);
  EXPECT_EQ(std::memcmp(&read, &font, sizeof font), 0);
  DeleteObject(handle);

  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  LOGPEN logPen{};
  EXPECT_EQ(GetObjectA(pen, sizeof logPen, &logPen), int(sizeof logPen));
  EXPECT_EQ(logPen.lopnStyle, UINT(PS_DASH));
  EXPECT_EQ(logPen.lopnWidth.x, 3);
  EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
  DeleteObject(pen);

  MemoryDC surface(7, 5);
  BITMAP bitmap{};
  EXPECT_EQ(GetObjectA(surface.bitmap(), sizeof bitmap, &bitmap), int(sizeof bitmap));
  EXPECT_EQ(bitmap.bmWidth, 7);
  EXPECT_EQ(bitmap.bmHeight, 5);
  EXPECT_EQ(bitmap.bmBitsPixel, 32);
}

TEST(GdiObjects, APenOfNegativeWidthTakesItsSize) {
  struct Case {
    int asked;
    LONG width;
  };
  // INT_MIN has no positive counterpart in an int, so its size is held at INT_MAX instead of
  // overflowing.
  for (const Case& c : {Case{-123, 123}, Case{-5, 5}, Case{0, 0}, Case{INT_MIN, INT_MAX}}) {
    HPEN pen = CreatePen(PS_SOLID, c.asked, kBlack);
    LOGPEN logPen{};
    GetObjectA(pen, sizeof logPen, &logPen);
    EXPECT_EQ(logPen.lopnWidth.x, c.width) << c.asked;
    DeleteObject(pen);
  }

  MemoryDC surface(20, 20);
  {
    Selected pen(surface.dc(), CreatePen(PS_SOLID, -5, kBlack));
    MoveToEx(surface.dc(), 2, 10, nullptr);
    LineTo(surface.dc(), 18, 10);
  }
  // The line is horizontal, so the height of its ink is the pen's thickness: -5 must draw as 5
  // pixels, not just be described so.
  EXPECT_EQ(surface.inkBox().height(), 5);
}

TEST(GdiObjects, PaletteIndexesTakeTheSelectedPalettesEntries) {
  MemoryDC surface(4, 4);
  std::vector<std::uint8_t> storage;
  HPALETTE palette = CreatePalette(makePalette(storage, {RGB(10, 20, 30), RGB(40, 50, 60)}));
  // The default palette's second entry is dark red.
  EXPECT_EQ(SetPixel(surface.dc(), 0, 0, PALETTEINDEX(1)), RGB(128, 0, 0));
  HPALETTE previous = SelectPalette(surface.dc(), palette, FALSE);
  EXPECT_EQ(GetObjectType(previous), OBJ_PAL);
  EXPECT_EQ(RealizePalette(surface.dc()), 0u);
  EXPECT_EQ(SetPixel(surface.dc(), 0, 0, PALETTEINDEX(1)), RGB(40, 50, 60));
  // The palette has two entries, so index 7 falls back to entry 0.
  EXPECT_EQ(SetPixel(surface.dc(), 0, 0, PALETTEINDEX(7)), RGB(10, 20, 30));  // past the end
  EXPECT_EQ(SetPixel(surface.dc(), 0, 0, PALETTERGB(7, 8, 9)), RGB(7, 8, 9));

  const PALETTEENTRY changed{200, 100, 0, 0};
  // The entry changes while the palette is selected, and the fill must show the new colour without
  // the palette being selected again.
  EXPECT_EQ(SetPaletteEntries(palette, 1, 1, &changed), 1u);
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(1));
  const RECT all{0, 0, 4, 4};
  FillRect(surface.dc(), &all, brush);
  EXPECT_EQ(surface.at(2, 2), RGB(200, 100, 0));
  DeleteObject(brush);
  SelectPalette(surface.dc(), previous, FALSE);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST(GdiObjects, DeviceCapabilitiesDescribeTheScreen) {
  // The metrics are global, so they are kept here and put back below for the tests that follow.
  const gdi::ScreenMetrics original = gdi::screenMetrics();
  gdi::setScreenMetrics({1600, 900, 120});
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1600);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 900);
  // Sizes are in millimetres, rounded to nearest: 1600 / 120 * 25.4 = 338.67 gives 339, and 900 /
  // 120 * 25.4 = 190.5 gives 191.
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 339);  // 1600 / 120 inches
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 191);
  DeleteDC(dc);
  gdi::setScreenMetrics(original);
  dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  DeleteDC(dc);
}

}  // namespace

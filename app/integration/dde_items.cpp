/*
 * Turns the model of one sketch into the byte layouts of the data items and reads poked subjects
 * back into the model. Text passes through ItemText or ItemField on its way out, which settles the
 * code page and keeps separators unambiguous; the append helpers fix the byte order of numbers.
 * Pictures are first made as metafiles with scaled extents, then packed as bytes by PictureItem,
 * which uses up the handle, or described as text by FormatImageText, which leaves it alive.
 */
#include "app/integration/dde_items.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/model/number_text.h"
#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/page_exports.h"
#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/model/window_instance.h"
#include "app/output/page_pictures.h"
#include "kernel/kvmath.h"
#include "platform/stream/filer.h"
#include "platform/win/cp1252.h"
#include "platform/win/value_text.h"

namespace vorn {

namespace {

using Field = TSubjectInformation::Field;
using enum TSubjectInformation::Field;

struct Slot {
  std::size_t offset;
  std::size_t size;
  Field field;
};

// Offsets and sizes are in bytes, and each slot starts where the one before ends: 21 + 26 = 47 is
// where Borrower begins. The last ends at 341 + 46 = 387, which is kSubjectSlotsSize, so a changed
// size moves all later offsets.
constexpr Slot kSlots[] = {
    {0, 21, FileNo},           {21, 26, CaseNo},         {47, 51, Borrower},
    {98, 51, PropertyAddress}, {149, 21, City},          {170, 16, County},
    {186, 16, State},          {202, 11, Zip},           {213, 51, LenderClient},
    {264, 46, LenderAddress},  {310, 31, AppraiserName}, {341, 46, AppraiserAddress}};

constexpr Field kTextOrder[] = {FileNo, CaseNo, Borrower, PropertyAddress, City,
                                County, State,  Zip,      LenderClient};
// The poke order differs from the fetch order: CaseNo precedes FileNo, County follows Zip, and
// three more fields come at the end. Text from FormatSubjectText therefore does not read back into
// the same fields.
constexpr Field kPokedTextOrder[] = {CaseNo,       FileNo,        Borrower,      PropertyAddress,
                                     City,         State,         Zip,           County,
                                     LenderClient, LenderAddress, AppraiserName, AppraiserAddress};

constexpr int kPictureScale = 13;
// Keeps the totals item under 64 KB: 8000 leaves make 8 + 64000 + 1 = 64009 bytes.
constexpr std::size_t kMaxLeaves = 8000;
constexpr std::size_t kCommentSlot = 256;
constexpr std::size_t kMaxTextItem = 65535;

// Both poke readers store through here, so a field's length limit holds whichever form the client
// sends.
void setField(TSubjectInformation& subject, Field field, const std::string& utf8) {
  subject.Fields[field] =
      vstream::cutToCharacters(utf8, TSubjectInformation::kMaximumLengths[field]);
}

void append(ItemBytes& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// Writes the low byte first whatever the host's byte order: 300 becomes 2C 01 00 00. The cast to
// unsigned makes negative values shift as plain bits.
void appendInt32(ItemBytes& bytes, std::int32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(std::uint8_t(std::uint32_t(value) >> shift));
}

void appendDouble(ItemBytes& bytes, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 0; shift < 64; shift += 8) bytes.push_back(std::uint8_t(bits >> shift));
}

double totalOnPage(const TSketchPage& page, const std::string& code) {
  return AreaTotalOfDefinition(page.AreaList, code);
}

// Extents grow by the scale and the mapping mode is replaced: 100 by 50 pixels becomes 1300 by
// 650. Without a metafile the result is all zero, whatever the extents were.
METAFILEPICT scaled(const METAFILEPICT& picture) {
  if (!picture.hMF) return {};
  return {MM_ANISOTROPIC, picture.xExt * kPictureScale, picture.yExt * kPictureScale, picture.hMF};
}

}  // namespace

std::string ItemText(std::string_view utf8) { return win::utf8ToCp1252(win::oneValue(utf8)); }

std::string ItemField(std::string_view utf8) { return win::utf8ToCp1252(win::oneValue(utf8, "|")); }

ItemBytes FillSubjectBlock(const TSubjectInformation& subject) {
  ItemBytes block(kSubjectBlockSize, 0);
  for (const Slot& slot : kSlots) {
    const std::string text = ItemText(subject.Fields[slot.field]);
    // A text as long as its slot fills it without a closing zero, and a longer one is cut; a
    // shorter one is followed by the zeros the block began with.
    std::memcpy(block.data() + slot.offset, text.data(), std::min(text.size(), slot.size));
  }
  return block;
}

bool ReadSubjectBlock(const ItemBytes& block, TSubjectInformation& subject) {
  if (block.size() < kSubjectSlotsSize) return false;
  for (const Slot& slot : kSlots) {
    const char* start = reinterpret_cast<const char*>(block.data() + slot.offset);
    // strnlen stops at the slot's end, because a full slot has no closing zero.
    setField(subject, slot.field, win::cp1252ToUtf8(std::string(start, strnlen(start, slot.size))));
  }
  return true;
}

ItemBytes FormatSubjectText(const TSubjectInformation& subject) {
  ItemBytes bytes;
  // The last field gets its "|" too, and an empty field still leaves one, so a client can count
  // positions.
  for (Field field : kTextOrder) append(bytes, ItemField(subject.Fields[field]) + "|");
  bytes.push_back(0);
  return bytes;
}

std::optional<std::string> TakeDelimitedField(std::string& text) {
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return std::nullopt;
  std::string field = text.substr(0, bar);
  text.erase(0, bar + 1);
  return field;
}

void ReadSubjectText(const std::string& text, TSubjectInformation& subject) {
  std::string rest = text;
  for (Field field : kPokedTextOrder) {
    // Cleared first, so a field the poke does not reach ends up empty. "C1|F2|Ann" sets CaseNo to
    // C1 and FileNo to F2; "Ann" has no "|" after it, so Borrower and all later fields stay empty.
    subject.Fields[field].clear();
    if (const std::optional<std::string> value = TakeDelimitedField(rest))
      setField(subject, field, win::cp1252ToUtf8(*value));
  }
}

ItemBytes CollectAreaTotals(const TSketchFile& sketch) {
  // A definition without definitions under it is a leaf, a category without codes too.
  std::vector<const TDDA*> leaves;
  if (const TDDAList* codes = sketch.State.DDAList)
    ForEachDefinitionInOrder(*codes, [&](const TDDA& definition, int) {
      if (definition.Children.empty()) leaves.push_back(&definition);
    });
  leaves.resize(std::min(leaves.size(), kMaxLeaves));
  ItemBytes bytes;
  // A zero comes before the leaves, so the n-th leaf, counted from 1, starts at byte 8n. Two
  // leaves give 8 + 16 + 1 = 25 bytes.
  appendDouble(bytes, 0.0);
  for (const TDDA* leaf : leaves) appendDouble(bytes, SketchTotalOfCode(sketch, leaf->Name()));
  bytes.push_back(0);
  return bytes;
}

double SketchTotalOfCode(const TSketchFile& sketch, const std::string& code) {
  double total = 0;
  for (const TSketchPage* page : sketch.Pages()) total += totalOnPage(*page, code);
  // Rounded once after the pages are added up, so that rounding errors of single pages do not pile
  // up.
  return RoundFixed(total, kFigureDecimals);
}

ItemBytes FormatAreaTotalsText(const TSketchFile& sketch, std::uint16_t listPage) {
  ItemBytes bytes;
  const std::vector<TSketchPage*> pages = sketch.Pages();
  const bool allPages = listPage == 0 || listPage == 65535;
  // Codes only: a category contributes nothing of its own.
  if (const TDDAList* codes = sketch.State.DDAList)
    ForEachDefinitionInOrder(*codes, [&](const TDDA& code, int category) {
      // The walk visits the category nodes too; one is recognised by its address, not by its name.
      if (&code == codes->Categories[static_cast<std::size_t>(category)].get()) return;
      for (std::size_t index = 0; index < pages.size(); ++index) {
        // The choice is 1-based: 2 lets only index 1 through, and a number past the last page
        // leaves just the closing zero byte.
        if (!allPages && index + 1 != listPage) continue;
        const double total = totalOnPage(*pages[index], code.Name());
        // Totals are listed page by page without a page number, so a code with area on two pages
        // appears twice, and pages where its total is practically zero are left out.
        if (!kv_parmnotzero(total, 1e-5)) continue;
        append(bytes, ItemField(code.Name()) + "=" + FormatFixed(total, 2) + "|");
      }
    });
  bytes.push_back(0);
  return bytes;
}

ItemBytes CopyCommentLines(const TCommentInfo& comments) {
  ItemBytes bytes;
  for (const std::string& line : comments.CommentLines) {
    const std::string text = ItemText(vstream::cutToCharacters(line, 255));
    // The length counts the closing zero: "Hi" is written as 3, H, i, 0. An empty line therefore
    // has length 1 and cannot be mistaken for the 0 that ends the list.
    appendInt32(bytes, std::int32_t(text.size() + 1));
    append(bytes, text);
    bytes.push_back(0);
  }
  appendInt32(bytes, 0);
  return bytes;
}

std::optional<ItemBytes> FormatCommentSlots(const TCommentInfo& comments) {
  const std::size_t size = kCommentSlot * comments.CommentLines.size();
  // 255 lines take 65280 bytes and pass; 256 lines take 65536 and give no data.
  if (size > kMaxTextItem) return std::nullopt;
  ItemBytes bytes(size + 1, 0);
  for (std::size_t line = 0; line < comments.CommentLines.size(); ++line) {
    const std::string text = ItemText(comments.CommentLines[line]);
    // At most 255 bytes are copied, so each slot keeps a zero at its end. The extra byte of the
    // buffer closes the item, and is all there is without lines.
    std::memcpy(bytes.data() + kCommentSlot * line, text.data(),
                std::min(text.size(), kCommentSlot - 1));
  }
  return bytes;
}

METAFILEPICT GetImagePagePicture(SketchWindow& window, std::uint16_t& imagePage) {
  // Written back to the caller's choice even when no picture can be made afterwards.
  if (imagePage == 0) imagePage = 1;
  const WindowInstance* instance = window.Instance();
  const TSketchFile* sketch = instance && instance->Block ? instance->Block->SketchFile : nullptr;
  if (!sketch || imagePage > sketch->Pages().size()) return {};
  METAFILEPICT picture{};
  SaveAsMetafile(*sketch->Pages()[imagePage - 1u], "", true, picture);
  return picture;
}

METAFILEPICT MakeSummaryPicture(SketchWindow& window) {
  HDC dc = CreateMetaFileA(nullptr);
  if (!dc) return {};
  SIZE drawn{};
  // Drawing also fills in the size, so the extents below can be read only after this call.
  DrawAreaSummaryBlock(dc, window, 25, 0, 0, true, drawn);
  return scaled({MM_TEXT, drawn.cx, drawn.cy, CloseMetaFile(dc)});
}

METAFILEPICT MakeSketchSummaryPicture(SketchWindow& window, std::uint16_t& imagePage) {
  const METAFILEPICT page = GetImagePagePicture(window, imagePage);
  const METAFILEPICT summary = MakeSummaryPicture(window);
  HDC dc = CreateMetaFileA(nullptr);
  METAFILEPICT picture{};
  if (dc) {
    // The parts come with scaled extents, so they are brought back to pixels here and scaled again
    // at the end. A page of 1300 by 650 over a summary of 650 by 260 gives 100 by 70 pixels,
    // returned as 1300 by 910.
    const LONG width = std::max(page.xExt, summary.xExt) / kPictureScale;
    const LONG height = page.yExt / kPictureScale + summary.yExt / kPictureScale;
    SetWindowExtEx(dc, width, height, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    if (page.hMF) PlayMetaFile(dc, page.hMF);
    // A window origin of minus the page's height moves what follows down by that height: with 650
    // / 13 = 50, the summary's top lands at 50, just under the page.
    SetWindowOrgEx(dc, 0, -page.yExt / kPictureScale, nullptr);
    if (summary.hMF) PlayMetaFile(dc, summary.hMF);
    picture = scaled({MM_TEXT, width, height, CloseMetaFile(dc)});
  }
  // Playing copied the records into the new metafile, so the parts can go; they are also deleted
  // when no new metafile could be created.
  if (page.hMF) DeleteMetaFile(page.hMF);
  if (summary.hMF) DeleteMetaFile(summary.hMF);
  return picture;
}

ItemBytes PictureItem(const METAFILEPICT& picture) {
  ItemBytes bytes;
  // The first call, without a buffer, only asks for the size; the second must deliver exactly that
  // many bytes or the item stays empty.
  const UINT size = picture.hMF ? GetMetaFileBitsEx(picture.hMF, 0, nullptr) : 0;
  ItemBytes bits(size);
  if (size > 0 && GetMetaFileBitsEx(picture.hMF, size, bits.data()) == size) {
    appendInt32(bytes, picture.mm);
    appendInt32(bytes, picture.xExt);
    appendInt32(bytes, picture.yExt);
    appendInt32(bytes, std::int32_t(size));
    bytes.insert(bytes.end(), bits.begin(), bits.end());
  }
  // Deleted on the failing path too, so the caller must not use the handle after this call.
  if (picture.hMF) DeleteMetaFile(picture.hMF);
  return bytes;
}

// The handle is written as a decimal number. An all-zero picture still gives a text, "0|0|0|0|",
// so a client has to look at the values to see that there is none.
ItemBytes FormatImageText(const METAFILEPICT& picture) {
  ItemBytes bytes;
  append(bytes, std::to_string(picture.mm) + "|" + std::to_string(picture.xExt) + "|" +
                    std::to_string(picture.yExt) + "|" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(picture.hMF)) + "|");
  bytes.push_back(0);
  return bytes;
}

}  // namespace vorn

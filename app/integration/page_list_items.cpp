/*
 * Builds both page list items from the sketch's pages, taken in order and numbered from 1. The
 * stream gives each page a tag, its picture and then one tagged record per area, and a single end
 * tag closes the list. The text gives each listed page an optional file entry followed by its
 * areas' fields, every piece closed by "|". Drawing goes through the window, and for the stream
 * the sketch carries another form id while a picture is built.
 */
#include "app/integration/page_list_items.h"

#include "app/model/number_text.h"
#include "app/model/advise.h"
#include "app/model/area.h"
#include "app/model/drawable_area.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/sketch_page.h"
#include "app/output/page_metafile_files.h"
#include "app/output/page_pictures.h"
#include "app/model/page_text_helpers.h"
#include "platform/stream/filer.h"
#include "platform/stream/streams.h"
#include "platform/win/value_text.h"

namespace vorn {

namespace {

// A page tag opens each page, an area tag each of its areas, and the end tag comes once, after the
// last page.
enum Tag : std::int32_t { kAreaTag = 2, kPageTag = 5, kEndTag = 4 };
constexpr std::uint32_t kPageListOptions = 48;
constexpr std::int32_t kLegalSketchOnlyForm = 261;
// Counted without the closing zero, so the longest item is 65535 bytes.
constexpr std::size_t kMaxText = 65534;

// Only the two ids of IsFormsProgramPageForm are refined by the sketch's own form; any other
// nonzero id is taken as it is, and zero keeps the sketch's form.
std::int32_t pictureFormId(std::int32_t formId, std::int32_t formsProgramFormId) {
  if (!IsFormsProgramPageForm(formsProgramFormId))
    return formsProgramFormId != 0 ? formsProgramFormId : formId;
  TSketchFormLayout layout;
  if (!LoadSketchFormLayout(formId, &layout)) return formId;
  if (formId == kLegalSketchOnlyForm) return 16386;
  // The order of the tests matters: a layout 8.5 high gives 16384 even when its summary region has
  // no height. A higher one without that region gives 16385 for 16384 and 8194 for 8193.
  if (layout.PaperHeight == 8.5) return 16384;
  if (layout.PageSummaryRegion.Height == 0) return formsProgramFormId == 16384 ? 16385 : 8194;
  return formsProgramFormId;
}

// The decimals of "Decimal Places" that the record's size keeps: 0, 1, 3 or 4, else 2.
std::int32_t recordDecimals(const ProgramState& state) {
  const std::int32_t places =
      state.VornwinRegistry ? state.VornwinRegistry->Integer(setting::cad::DecimalPlaces) : 2;
  return places == 0 || places == 1 || places == 3 || places == 4 ? places : 2;
}

void writePagePicture(vstream::Writer& writer, TSketchFile& sketch, SketchWindow& window,
                      std::int32_t pageNumber, std::int32_t formsProgramFormId) {
  const std::int32_t ownForm = sketch.FormId;
  sketch.FormId = pictureFormId(ownForm, formsProgramFormId);
  std::int32_t index = pageNumber - 1;
  METAFILEPICT picture{};
  BuildPageMetafile(window, index, kPageListOptions, picture);
  // The sketch gets its own form back before anything is written, so the exchange lasts only for
  // the drawing.
  sketch.FormId = ownForm;
  // The call without a buffer returns the size needed; a missing metafile counts as size 0 and
  // takes the failure branch.
  const UINT size = picture.hMF ? GetMetaFileBitsEx(picture.hMF, 0, nullptr) : 0;
  std::vector<std::uint8_t> bits(size);
  if (size > 0 && GetMetaFileBitsEx(picture.hMF, size, bits.data()) == size) {
    // The size goes last in the header, so a reader knows how many bytes of metafile follow.
    for (std::int32_t value : {pageNumber, std::int32_t(picture.mm), std::int32_t(picture.xExt),
                               std::int32_t(picture.yExt), std::int32_t(size)})
      writer.writeInt32(value);
    writer.writeBytes(bits);
  } else {
    AdviseMessage("Stream data size mismatch");
  }
  if (picture.hMF) DeleteMetaFile(picture.hMF);
}

void writeAreaRecord(vstream::Writer& writer, TDrawableArea& area, std::int32_t decimals) {
  // A size of zero is taken as not yet calculated. CalcStatus is read only after this, and an area
  // still without a result writes zeros, which keeps the record's fields in place.
  if (area.SqFt == 0) area.CalcBreakdown();
  writer.writeInt32(kAreaTag);
  writer.writeZeroTerminated(win::oneValue(area.AreaName), 21);
  writer.writeZeroTerminated(win::oneValue(area.AreaType), 11);
  const bool calculated = area.CalcStatus > 0;
  // The size as every text of the area shows it.
  const double sqFt = RoundFixed(area.SqFt, decimals);
  writer.writeDouble(calculated ? area.Signed(sqFt) : 0.0);
  writer.writeDouble(calculated ? area.Perimeter : 0.0);
  writer.writeDouble(calculated ? area.WallArea : 0.0);
  writer.writeDouble(area.Multiplier);
  area.WriteBreakdownSummary(writer);
}

// The page written as a placeable metafile file and named in the text, when a file name
// is set for it.
std::string FormatPageEntryText(SketchWindow& bound, std::int32_t number) {
  const std::string file = WmfFileName(number);
  // A page without a file name gets no entry, but its areas are still listed.
  if (file.empty()) return {};
  SavePageAsPlaceableWmf(bound, number, file);
  return "Pg" + std::to_string(number) + "=" + ItemField(file) + "|";
}

// Name, code, signed size, perimeter, wall area and multiplier of each area of the page.
std::string FormatPageAreasText(const TSketchPage& page) {
  std::string text;
  for (TDrawableArea* area : page.AreaList.Areas())
    text += ItemField(area->AreaName) + "|" + ItemField(area->AreaType) + "|" +
            FormatFixed(area->SignedSqFt(), 2) + "|" + FormatFixed(area->Perimeter, 2) + "|0.00|" +
            FormatFixed(area->Multiplier, 2) + "|";
  return text;
}

}  // namespace

bool IsFormsProgramPageForm(std::int32_t formsProgramFormId) {
  return formsProgramFormId == 16384 || formsProgramFormId == 8193;
}

ItemBytes WritePageListStream(TSketchFile& sketch, SketchWindow& pictures,
                              std::int32_t formsProgramFormId) {
  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  const std::int32_t decimals = recordDecimals(sketch.State);
  const std::vector<TSketchPage*> pages = sketch.Pages();
  for (std::size_t index = 0; index < pages.size(); ++index) {
    writer.writeInt32(kPageTag);
    writePagePicture(writer, sketch, pictures, std::int32_t(index + 1), formsProgramFormId);
    for (TDrawableArea* area : pages[index]->AreaList.Areas())
      writeAreaRecord(writer, *area, decimals);
  }
  writer.writeInt32(kEndTag);
  return stream.bytes();
}

std::optional<ItemBytes> FormatPageListText(TSketchFile& sketch, SketchWindow* bound,
                                            std::uint16_t listPage) {
  std::string text;
  const std::vector<TSketchPage*> pages = bound ? sketch.Pages() : std::vector<TSketchPage*>{};
  // Both 0 and 65535 ask for all pages; another number lists that page alone, or nothing if there
  // is no such page.
  const bool allPages = listPage == 0 || listPage == 65535;
  for (std::size_t index = 0; index < pages.size(); ++index) {
    const std::int32_t number = std::int32_t(index + 1);
    if (!allPages && number != listPage) continue;
    text += FormatPageEntryText(*bound, number);
    text += FormatPageAreasText(*pages[index]);
  }
  // The length is known only at the end, when the metafile files of the listed pages have already
  // been saved.
  if (text.size() > kMaxText) return std::nullopt;
  ItemBytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

}  // namespace vorn

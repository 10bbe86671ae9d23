// A sketch's pages in order, each with its own engine drawing, and the sketch-wide records.

#include "app/model/sketch_file.h"

#include <algorithm>

#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_changes.h"
#include "app/model/sketch_page.h"
#include "database/kvscreen.h"
#include "platform/stream/filer.h"

namespace vorn {
namespace {

// Keeps a sketch's pages and the values they share, such as the unit, the form and the current
// page. Work on the pages runs over a copied list of pointers, and a change of page or unit is
// announced once the new value is stored. Converting a page reads the sketch's unit as the one to
// convert from, so the unit changes for good only after the last page.
constexpr std::int32_t kIntegrationForm = 263;
constexpr std::int32_t kIntegrationDefaultForm = 262;
constexpr double kFeetPerMetre = 3.2808391;

// A type other than the exact text SITE counts as building; a page without areas has neither kind.
bool hasAreaOfKind(const TSketchPage& page, bool sitePlan) {
  for (TDrawableArea* area : page.AreaList.Areas())
    if ((area->AreaType == "SITE") == sitePlan) return true;
  return false;
}

}  // namespace

void TSubjectInformation::Assign(const TSubjectInformation& source) {
  for (std::size_t i = 0; i < Fields.size(); ++i)
    Fields[i] = vstream::cutToCharacters(source.Fields[i], kMaximumLengths[i]);
}

bool TSubjectInformation::IsEmpty() const {
  return std::ranges::all_of(Fields, [](const std::string& field) { return field.empty(); });
}

// Under integration, form 263 stays as it is and any other number becomes 262.
TSketchFile::TSketchFile(ProgramState& state)
    : TStList([](void* page) { delete static_cast<TSketchPage*>(page); }),
      State(state),
      StaticSketch(state.VornwinRegistry->Boolean(setting::cad::StaticSketch)),
      Measurement(state.VornwinRegistry->Integer(setting::cad::Measurement)),
      FormId(state.VornwinRegistry->Integer(setting::printing::InitialFormID)) {
  if (state.EnvironmentObject)
    for (const auto& row : state.EnvironmentObject->DefaultCommentTable)
      CommentTable.CommentLines.insert(CommentTable.CommentLines.end(), row.begin(), row.end());
  // A sketch made for a forms program, over DDE or through its window, takes a universal form.
  if (state.IntegrationActive || state.WindowIntegrationState != 0)
    FormId = FormId == kIntegrationForm ? kIntegrationForm : kIntegrationDefaultForm;
}

void TSketchFile::SetCurrentPage(TSketchPage* page) {
  CurrentPage = page;
  AnnounceSketchChange(*this, SketchChange::CurrentPage);
}

std::vector<TSketchPage*> TSketchFile::Pages() const {
  std::vector<TSketchPage*> pages;
  ForEach([&](void* page) { pages.push_back(static_cast<TSketchPage*>(page)); });
  return pages;
}

void TSketchFile::CleanUpPages() {
  for (TSketchPage* page : Pages()) CleanUpPage(*page);
}

void TSketchFile::SetMeasurement(std::int32_t unit) {
  const std::int32_t old = Measurement;
  for (TSketchPage* page : Pages()) {
    page->ConvertUnits(unit);
    // SetPrintScale announces the scale, so its listeners must already find the new unit here.
    Measurement = unit;
    page->SetPrintScale(page->PrintScale);
    // Going to metres, a scale of 120 becomes 120 / 3.2808391, about 36.58.
    page->SetPrintScale(unit == kUnitMetres ? page->PrintScale / kFeetPerMetre
                                            : page->PrintScale * kFeetPerMetre);
    // The next page's ConvertUnits takes its factor from Measurement; left at the new unit, it
    // would convert from that unit to itself.
    Measurement = old;
  }
  SetUnitWithoutConverting(unit);
}

void TSketchFile::SetUnitWithoutConverting(std::int32_t unit) {
  Measurement = unit;
  AnnounceSketchChange(*this, SketchChange::Unit);
}

TSketchPage* TSketchFile::FindPageForKind(bool wantSitePlan, bool& noBuildingArea, bool& noSiteArea,
                                          bool& pageChosen) {
  noBuildingArea = noSiteArea = true;
  pageChosen = false;
  // The last match in page order wins. Only the last page without areas is tried for reuse, so if
  // that one holds a text, a new page is made even when an earlier page is empty.
  TSketchPage* lastWanted = nullptr;
  TSketchPage* lastWithoutAreas = nullptr;
  for (TSketchPage* page : Pages()) {
    if (page->AreaList.Count == 0) lastWithoutAreas = page;
    if (hasAreaOfKind(*page, true)) noSiteArea = false;
    if (hasAreaOfKind(*page, false)) noBuildingArea = false;
    if (hasAreaOfKind(*page, wantSitePlan)) lastWanted = page;
  }
  if (lastWanted) return lastWanted;
  pageChosen = true;
  if (lastWithoutAreas && lastWithoutAreas->IsEmpty()) {
    SetCurrentPage(lastWithoutAreas);
    return CurrentPage;
  }
  HWND window = CurrentDrawing() ? CurrentDrawing()->hwnd : nullptr;
  auto* page = new TSketchPage(this, window, nullptr);
  Append(page);
  // This makes the page's engine drawing before listeners hear of the page.
  CurrentPageScope::MakeCurrent(page);
  SetCurrentPage(page);
  return page;
}

}  // namespace vorn

// The addendum pages after the sketch pages: calculation addendum pages with one
// calculation block per qualifying area, two side by side, then the survey addendum
// pages with the legal description. Each page drawn in a running print job begins
// its own sheet; counting, previews and page metafiles never ask the printer for one.

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/output/page_printer.h"

namespace vorn {
namespace {

// Lays out and draws the addendum pages, and counts them when asked with a negative page number.
// DrawAddendumPage sends a page number of the whole job to the calculation or the survey pages,
// using the counts kept in PageCount and CalcAddendumPages. The calculation pass measures one
// block, collects the areas to list, works out how many blocks fit on a page and then draws the
// pages wanted. The survey pages number on from there, so the calculation pages have to be counted
// first.
constexpr double kTitleY = 0.25;
constexpr double kTitleWidth = 8.0;
constexpr std::uint8_t kPlain = 2, kLabelBox = 1, kCentred = 0;
constexpr std::int32_t kSummaryOnAddendum = 1 << 2;

// Areas with a calculation block: site areas whose details are shown, and every area
// of neither the SITE nor the NCA category.
bool IsListedArea(const TDrawableArea& area) {
  // An area whose code is not found, or a program without a code list, counts as listed. SITE is
  // tested before NCA, so an area in both follows its ShowSiteBreakdown.
  TDDAList* codes = area.State.DDAList;
  const TDDA* definition = codes ? FindAreaType(*codes, area.AreaType) : nullptr;
  if (!definition) return true;
  if (codes->IsInCategory(kSiteCategory, *definition)) return area.ShowSiteBreakdown;
  return !codes->IsInCategory(kNonCalculatedCategory, *definition);
}

// The form's label, or the setting that replaces it; a label the form leaves empty
// stays empty.
std::string addendumLabel(const TVornwinRegistry& settings, const std::string& formText,
                          Setting<std::string> key) {
  if (formText.empty()) return {};
  const std::string& chosen = settings.Text(key);
  return chosen.empty() ? formText : chosen;
}

}  // namespace

void TPagePrinter::DrawAddendumPage(std::int32_t pageNo) {
  // With 2 sketch pages and 3 calculation pages, numbers up to 5 go to the calculation pages and
  // number 6 becomes survey page 1.
  if (pageNo <= PageCount + CalcAddendumPages)
    DrawCalculationAddenda(pageNo);
  else
    DrawSurveyAddenda(pageNo - PageCount - CalcAddendumPages);
}

// A negative pageNo only counts, 0 draws every calculation page and a positive one draws just the
// page with that number in the job. The result is the full count in each case.
std::int32_t TPagePrinter::DrawCalculationAddenda(std::int32_t pageNo) {
  const TAddendumTextBlock& block = Layout.AddendumTextBlock;
  const TSummaryRegion& summary = Layout.AddendumSummaryRegion;
  if (block.Height == 0 || !CalcAddendum) return 0;
  AllPages = Options & kOptionAllPages;
  const double x1 = block.TextLeft;
  const double x2 = x1 + (Partner.IntegrationSending ? 3.45 : 3.77);
  const double gap = block.LineStep;
  const std::int32_t rows = block.LinesPerPage;

  TPageExtent extent;
  // An area without an outline stands in for every block: only the height of this call is used,
  // and it is copied out because later calls reuse the extent.
  TDrawableArea measured{TArea::WithoutOutline{}, NewAreaSettings(State)};
  DrawBreakdownAddendum(measured, rows, -1.0, -1.0, extent);
  const double blockHeight = extent.Height;

  const TSketchFile* sketch = sketchFile();
  const std::vector<TSketchPage*> pages = sketch ? sketch->Pages() : std::vector<TSketchPage*>();
  // Filled in before the summary test and the page numbers below depend on it.
  if (PageCount == 0) PageCount = std::int32_t(pages.size());
  std::vector<TDrawableArea*> listed;
  for (const TSketchPage* page : pages)
    for (TDrawableArea* area : page->AreaList.Areas())
      if (IsListedArea(*area)) listed.push_back(area);
  const std::int32_t count = std::int32_t(listed.size());

  const double ha = block.Height, hs = summary.Height;
  const bool pageHasSummary = PageCount == 1 && Layout.PageSummaryRegion.Left != 0;
  // Each row needs a block and a gap, after one gap at the top, and holds two blocks. A height of
  // 8.5 with blocks of 2.4 and gaps of 0.2 gives 8.3 / 2.6, cut to 3 rows, so 6 blocks.
  const auto capacity = [&](double height) {
    return 2 * std::int32_t((height - gap) / (blockHeight + gap));
  };
  const std::int32_t firstCapacity = pageHasSummary ? capacity(hs + ha) : capacity(ha);
  const std::int32_t laterCapacity =
      summary.Flags & kSummaryOnAddendum ? capacity(hs + ha) : firstCapacity;
  std::int32_t pageCount = count == 0 ? 0 : 1;
  // Rounds up: 15 areas with capacities 4 and 6 give 1 + (15 - 4 + 5) / 6 = 3 pages, holding 4, 6
  // and 5 blocks. The test for a positive capacity also prevents a division by zero.
  if (count > firstCapacity && laterCapacity > 0)
    pageCount += (count - firstCapacity + laterCapacity - 1) / laterCapacity;
  // Stored before the counting return, since the page numbers of the survey addendum build on it.
  CalcAddendumPages = pageCount;
  if (pageNo < 0) return pageCount;

  const std::string title = Partner.IntegrationSending
                                ? std::string()
                                : addendumLabel(*State.VornwinRegistry, Layout.TitleLabels[4].Text,
                                                setting::printing::FormAddendaTitle);
  const std::string breakdownLabel =
      Partner.IntegrationSending ? std::string()
                                 : addendumLabel(*State.VornwinRegistry, Layout.TitleLabels[5].Text,
                                                 setting::printing::FormBreakdownLabel);
  AttachPage(pages.empty() ? nullptr : pages.front());
  for (std::int32_t k = 1; k <= pageCount; ++k) {
    if (pageNo > 0 && PageCount + k != pageNo) continue;
    // Index of the page's first area: with capacities 4 and 6 the pages start at 0, 4 and 10.
    const std::int32_t first = k == 1 ? 0 : firstCapacity + (k - 2) * laterCapacity;
    // Only the first page can qualify, as later ones start at firstCapacity or beyond.
    const bool summaryPage =
        (summary.Flags & kSummaryOnAddendum) && first < firstCapacity && !pageHasSummary;
    // When the summary flag is off or the sketch page carries the summary, both capacities are
    // equal, so laterCapacity suits the first page too.
    const std::int32_t blocks =
        std::min(count - first, summaryPage ? firstCapacity : laterCapacity);
    CurrentPageNo = PageCount + k;
    if (Printing) NewSheet();
    SetWindowOrgEx(DC, 0, 0, nullptr);
    if (ShowFrame) {
      DrawCaseNumbers();
      DrawFooter();
      if (!Partner.IntegrationSending) {
        DrawElementText(kFormTitle, kPlain, kSectionBarX, kTitleY, kTitleWidth, title, kCentred);
        if (ShowSectionLabels) {
          const auto bar = [&](double top, double length, const std::string& label) {
            DrawElementText(kSectionLabel, kLabelBox, kSectionBarX, top, length, label, kCentred);
          };
          bar(FrameRect.Top, Layout.SubjectBlock.Height, SubjectTitle);
          if (summaryPage) {
            bar(summary.Top, hs, SummaryTitle);
            bar(block.Top, ha, breakdownLabel);
          } else {
            // Without a summary one bar spans both regions, matching the blocks, which then start
            // at the summary's top.
            bar(summary.Top, hs + ha, breakdownLabel);
          }
        }
        TPageExtent subject;
        DrawSubjectBlock(subject);
      }
      if (FrameRect.Flags & 1)
        DrawBox(1, FrameRect.Left, FrameRect.Top, FrameRect.Width, FrameRect.Height);
    }
    if (summaryPage) PlaceSummaryRegion(1);
    double top = (summaryPage ? block.Top : summary.Top) + gap;
    for (std::int32_t i = 0; i < blocks; ++i) {
      const bool right = i % 2 == 1;
      DrawBreakdownAddendum(*listed[std::size_t(first + i)], rows, right ? x2 : x1, top, extent);
      // The row advances only after its right block, so blocks 0 and 1 share a top and an odd last
      // block stands alone on the left.
      if (right) top += blockHeight + gap;
    }
  }
  return pageCount;
}

std::int32_t TPagePrinter::DrawSurveyAddenda(std::int32_t pageNo) {
  if (Layout.SurveyBlock.Left == 0 || !SurveyAddendum) return 0;
  return DrawSurveyDescription(2, pageNo);
}

void TPagePrinter::BeginSurveyAddendumPage(std::int32_t pageNo) {
  // Negative numbers and those past the last survey page begin no sheet and leave CurrentPageNo as
  // it was.
  if (pageNo < 0 || pageNo > SurveyAddendumPages) return;
  // Survey page 1 after 2 sketch pages and 3 calculation pages is page 6 of the job.
  CurrentPageNo = PageCount + CalcAddendumPages + pageNo;
  SetWindowOrgEx(DC, 0, 0, nullptr);
  if (Printing) NewSheet();
  FontFailed = false;
  // An integration picture still gets its page number and sheet, but no title, labels or frame.
  if (Options & kOptionIntegrationPicture) return;
  const TTitleLabel& title = Layout.TitleLabels[0];
  DrawElementText(kFormTitle, kPlain, title.X, title.Y, kTitleWidth, "SURVEY  ADDENDUM", kCentred);
  if (ShowSectionLabels) {
    if (ShowSubject)
      DrawElementText(kSectionLabel, kLabelBox, kSectionBarX, FrameRect.Top,
                      Layout.SubjectBlock.Height, SubjectTitle, kCentred);
    // One bar runs over the combined height of the sketch, comments and summary regions.
    DrawElementText(
        kSectionLabel, kLabelBox, kSectionBarX, Layout.SketchBlock.Top,
        Layout.SketchBlock.Height + Layout.CommentsBlock.Height + Layout.PageSummaryRegion.Height,
        "METES  AND  BOUNDS", kCentred);
  }
  drawSubjectFrameAndFooter();
}

// The page's end draws nothing: the next page begins its own sheet.
void TPagePrinter::EndSurveyAddendumPage(std::int32_t) {}

}  // namespace vorn

// A sketch page on its form: the title, the section bars at the left margin, the subject
// block, the frame with the case and file numbers above it and the footer below, the
// scale, the comments and the summary region.

#include <cmath>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/model/unit_tables.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"

namespace vorn {
namespace {

constexpr const char* kCreditLine = "Vornay Windows - Vornay Software";
constexpr std::size_t kMostCommentLines = 255;
constexpr std::size_t kLongestCommentLine = 255;

// The subject's fields in their places on the block's lines; the optional ones only
// when filled in.
struct SubjectField {
  // Offsets from the block's top left corner, Dy downwards and Dx to the right.
  double Dy, Dx;
  Setting<std::string> Prompt;
  TSubjectInformation::Field Field;
  bool Optional;
};
// The rows lie 0.167 apart, from 0.03 to 0.698, while DrawSubjectBlock spaces its rules by the
// layout's LineStep. The two have to agree for the text to sit between the rules.
constexpr SubjectField kSubjectFields[] = {
    {0.03, 0.08, setting::form_prompts::PropertyAddress, TSubjectInformation::PropertyAddress,
     false},
    {0.197, 0.08, setting::form_prompts::City, TSubjectInformation::City, false},
    {0.197, 2.58, setting::form_prompts::County, TSubjectInformation::County, true},
    {0.197, 4.08, setting::form_prompts::State, TSubjectInformation::State, false},
    {0.197, 5.88, setting::form_prompts::Zip, TSubjectInformation::Zip, false},
    {0.364, 0.08, setting::form_prompts::Borrower, TSubjectInformation::Borrower, false},
    {0.531, 0.08, setting::form_prompts::LenderOrClient, TSubjectInformation::LenderClient, false},
    {0.531, 3.28, setting::form_prompts::LenderOrClientAddress, TSubjectInformation::LenderAddress,
     true},
    {0.698, 0.08, setting::form_prompts::AppraiserName, TSubjectInformation::AppraiserName, false},
    {0.698, 3.28, setting::form_prompts::AppraiserAddress, TSubjectInformation::AppraiserAddress,
     true},
};

}  // namespace

void TPagePrinter::drawSubjectFrameAndFooter() {
  // DrawSubjectBlock needs somewhere to put its extent; the size is not used here.
  TPageExtent subject;
  DrawSubjectBlock(subject);
  if (FrameRect.Flags & 1)
    DrawBox(1, FrameRect.Left, FrameRect.Top, FrameRect.Width, FrameRect.Height);
  DrawCaseNumbers();
  DrawFooter();
}

// Draws in two independent parts: ShowFrame governs the title, bars, subject, frame and footer,
// and ShowPageBlocks the scale, comments and summary. Without a device context nothing is drawn
// and the answer is still kPrintOk.
std::int16_t TPagePrinter::DrawPageFrame() {
  FontFailed = false;
  if (!DC) return kPrintOk;
  SetWindowOrgEx(DC, 0, 0, nullptr);
  // The origins are set before any drawing, since they move all that follows. With NoViewportShift
  // the viewport origin stays as the caller left it.
  if (!NoViewportShift) {
    if (Printing)
      SetViewportOrgEx(DC, -int(std::lround(DpiX * PrintMarginLeft)),
                       -int(std::lround(DpiY * PrintMarginTop)), nullptr);
    else
      SetViewportOrgEx(DC, -PixelOrgX, -PixelOrgY, nullptr);
  }
  if (ShowFrame) {
    // A picture for the integration leaves out just the title and the section bars; the subject
    // block, frame and footer are still drawn below.
    if (!(Options & kOptionIntegrationPicture)) {
      const TTitleLabel& title = Layout.TitleLabels[0];
      DrawElementText(kFormTitle, 2, title.X, title.Y, 8.0, FormTitle, 0);
      if (ShowSectionLabels) {
        const auto bar = [&](double top, double length, const std::string& label) {
          DrawElementText(kSectionLabel, 1, kSectionBarX, top, length, label, 0);
        };
        if (ShowSubject) bar(FrameRect.Top, Layout.SubjectBlock.Height, SubjectTitle);
        // The sketch bar's length takes in the height of the comments block, so the comments have
        // no bar of their own.
        bar(SketchRect.Top, SketchRect.Height + Layout.CommentsBlock.Height, SketchTitle);
        const TSummaryRegion& region = Layout.PageSummaryRegion;
        // A site plan shows its survey bar only when the region has flag 0x10; on other pages a
        // SummaryX of 0 or less means there is no summary to label.
        if (PageIsSitePlan()) {
          if (region.Flags & 0x10) bar(region.Top, region.Height, "SURVEY  DESCRIPTION");
        } else if (region.SummaryX > 0) {
          bar(region.Top, region.Height, SummaryTitle);
        }
      }
    }
    drawSubjectFrameAndFooter();
  }
  if (ShowPageBlocks) {
    DrawScale(Layout.ScaleOrigin.X, Layout.ScaleOrigin.Y);
    DrawComments();
    PlaceSummaryRegion(0);
  }
  return kPrintOk;
}

// The extent is cleared first, so a caller reads 0 by 0 when the subject is hidden or the layout
// has no block. The empty block is drawn even without a sketch file; only the fields need one.
void TPagePrinter::DrawSubjectBlock(TPageExtent& extent) {
  extent = {};
  const TSubjectFormBlock& block = Layout.SubjectBlock;
  if (!ShowSubject || block.Left <= 0) return;
  extent = {block.Width, block.Height};
  DrawBox(block.PenWidth, block.Left, block.Top, block.Width, block.Height);
  // One rule fewer than there are lines, as the box closes the last one. A height of 0.835 with a
  // step of 0.167 gives 0.845 / 0.167, cut to 5, hence 4 rules. The added 0.01 keeps a quotient
  // just under a whole number from losing a line. LineStep must not be 0.
  const int rules = int((block.Height + 0.01) / block.LineStep) - 1;
  for (int i = 1; i <= rules; ++i)
    DrawHorzRule(1, block.Left, block.Top + i * block.LineStep, block.Width);
  TSketchFile* sketch = sketchFile();
  if (!sketch) return;
  for (const SubjectField& field : kSubjectFields) {
    const std::string& value = sketch->Subject.Fields[field.Field];
    if (field.Optional && value.empty()) continue;
    const double x = block.Left + field.Dx, y = block.Top + field.Dy;
    // The call that draws the label also returns its width, so the value starts right after it
    // however long the prompt from the settings is.
    const double labelWidth =
        text(kFieldLabel, x, y, 0, State.VornwinRegistry->Text(field.Prompt), 1);
    text(kFieldValue, x + labelWidth, y, 0, value, 1);
  }
}

void TPagePrinter::DrawCaseNumbers() {
  TSketchFile* sketch = sketchFile();
  if (Partner.IntegrationSending || !sketch) return;
  // The numbers stand 0.15 above the frame, at distances measured from its left edge.
  const double left = FrameRect.Left, y = FrameRect.Top - 0.15;
  const auto number = [&](double x, Setting<std::string> label, const std::string& value) {
    const double labelWidth = text(kFieldLabel, x, y, 0.5, State.VornwinRegistry->Text(label), 1);
    text(kFieldValue, x + labelWidth, y, 0, value, 1);
  };
  // The case number comes first; the file name takes its place only when there is none and the
  // setting asks for it.
  const std::string& caseNo = sketch->Subject.Fields[TSubjectInformation::CaseNo];
  if (!caseNo.empty()) {
    number(left + 0.08, setting::form_prompts::CaseNumber, caseNo);
  } else if (State.VornwinRegistry->Boolean(setting::printing::ShowFileName)) {
    // The name alone: a whole path would run into the file number.
    const std::string& path = Sketch->Instance()->Block->InstanceFileName;
    // "C:\Jobs\house.dat" becomes "house.dat". With no separator find_last_of gives npos, and
    // adding 1 wraps it to 0, which keeps the whole name.
    text(kFieldValue, left + 0.08, y, 0, path.substr(path.find_last_of("/\\") + 1), 1);
  }
  const std::string& fileNo = sketch->Subject.Fields[TSubjectInformation::FileNo];
  if (!fileNo.empty()) number(left + 5.45, setting::form_prompts::FileNumber, fileNo);
}

void TPagePrinter::DrawFooter() {
  // A layout lacking either its name or its code gets no footer at all, page numbers included.
  if (Partner.IntegrationSending || Layout.Name.empty() || Layout.Code.empty()) return;
  const double bottom = FrameRect.Top + FrameRect.Height;
  text(kFooterText, 0.25, bottom + 0.05, 8.0, kCreditLine, 0);
  text(kFooterText, 7.2, bottom + 0.05, 1.0, Layout.Code, 2);
  // A page count appears only in a run that prints an addendum or all pages, and only from two
  // pages up.
  if ((CalcAddendum || AllPages) && TotalPages > 1)
    text(kFieldLabel, 7.15, bottom - 0.15, 1.0,
         "Page " + std::to_string(CurrentPageNo) + " of " + std::to_string(TotalPages), 2);
}

void TPagePrinter::DrawScale(double x, double y) {
  // An x of 0 or less means that the layout has no place for the scale.
  if (x <= 0) return;
  text(kFieldLabel, x, y, 0, "Scale: ", 1);
  TSketchFile* sketch = sketchFile();
  if (!Page || !sketch) return;
  // Metric sketches show a plain ratio. For the others PrintScale is divided by 12, so a
  // PrintScale of 240 is given as 20.
  const std::string scale = sketch->Measurement == kUnitMetres
                                ? "1 : " + FixedText(Page->MetricScaleRatio(), 1, 0)
                                : "1 = " + FixedText(Page->PrintScale / 12, 1, 0);
  text(kFieldValue, x + 0.45, y, 0, scale, 1);
}

void TPagePrinter::DrawComments() {
  const TSketchBlock& block = Layout.CommentsBlock;
  if (block.Left <= 0) return;
  if (block.Flags & 1) DrawHorzRule(1, block.Left, block.Top, block.Width);
  text(kFieldLabel, block.Left + 0.1, block.Top + 0.05, 0, "Comments:", 1);
  TSketchFile* sketch = sketchFile();
  if (!sketch) return;
  const std::vector<std::string>& lines = sketch->SketchComments.CommentLines;
  // The first comment line lies 0.15 below the block's top and each next one 0.15 lower: a top of
  // 9 gives 9.15, then 9.30. Their x is fixed at 1.5 and does not follow block.Left as the label
  // does.
  double y = block.Top + 0.15;
  for (std::size_t i = 0; i < lines.size() && i < kMostCommentLines; ++i, y += 0.15)
    text(kFieldValue, 1.5, y, 0, lines[i].substr(0, kLongestCommentLine), 1);
}

void TPagePrinter::PlaceSummaryRegion(int which) {
  const TSummaryRegion& region =
      which == 0 ? Layout.PageSummaryRegion : Layout.AddendumSummaryRegion;
  const bool boxed = region.Flags & 1;
  // A shadow needs both the region's flag 2 and the print option.
  const bool blockFlag = (region.Flags & 2) && (Options & kOptionShadow);
  // The height left from SummaryY down to the region's bottom. A region at 8 with a height of 2
  // and a SummaryY of 8.25 leaves 1.75.
  const double available = region.Height - (region.SummaryY - region.Top);
  PlaceSummaryBlocks(which, region.Left != 0, boxed, blockFlag, available, region);
}

// A site plan gets its survey description and neither table. Otherwise the summary is fitted and
// drawn first, because its height then limits the comment table or the breakdown.
void TPagePrinter::PlaceSummaryBlocks(int which, bool present, bool boxed, bool blockFlag,
                                      double available, const TSummaryRegion& region) {
  if (!present) return;
  if (PageIsSitePlan()) {
    const TSurveyBlock& survey = Layout.SurveyBlock;
    if (boxed) DrawBox(1, survey.Left, survey.Top, survey.Width, survey.Height);
    DrawSurveyDescription(1, 0);
    return;
  }
  if (boxed) DrawBox(1, region.Left, region.Top, region.Width, region.Height);
  BuildSummaryLines(which == 1, false, true);

  // The most rows below the region's count whose block is lower than the limit.
  const auto fittingRows = [](std::int32_t rows, double limit, const auto& measure) {
    // The search starts one below the region's count and drops a row while the block is as high as
    // the limit or higher. Given 10 rows of 0.2 each and a limit of 1.75, 9 rows measure 1.8 and 8
    // measure 1.6, so 8 is the answer. It can go down to 0, which is returned without being
    // measured.
    std::int32_t n = rows - 1;
    while (n > 0 && measure(n).Height >= limit) --n;
    return n;
  };
  TPageExtent extent;
  double summaryHeight = 0;
  if (region.SummaryLines > 0) {
    // The calls at -1, -1 are made for the extent they fill in; the call after the search places
    // the table. That last call fills the same extent again, so summaryHeight is read only after
    // it.
    const std::int32_t rows = fittingRows(region.SummaryLines, available, [&](std::int32_t n) {
      DrawAreaSummary(n, blockFlag, -1, -1, extent);
      return extent;
    });
    DrawAreaSummary(rows, blockFlag, region.SummaryX, region.SummaryY, extent);
    summaryHeight = extent.Height;
  }
  // The comment table takes the place of the breakdown on the page itself, never in the addendum
  // region, and needs both the option bit and the region's flag 8.
  if (which == 0 && (State.VornwinRegistry->Integer(setting::printing::FormOptionBits) & 1) &&
      (region.Flags & 8)) {
    DrawCommentTable(region.BreakdownLines, blockFlag, region.BreakdownX, region.BreakdownY,
                     summaryHeight, extent);
    return;
  }
  // The breakdown has to stay lower than the summary as drawn. Without a summary it gets the
  // available height less 0.15, so 1.75 becomes 1.6.
  const double limit = summaryHeight != 0 ? summaryHeight : available - 0.15;
  if (region.BreakdownLines > 0) {
    const std::int32_t rows = fittingRows(region.BreakdownLines, limit, [&](std::int32_t n) {
      DrawAreaBreakdown(n, blockFlag, -1, -1, 0, extent);
      return extent;
    });
    DrawAreaBreakdown(rows, blockFlag, region.BreakdownX, region.BreakdownY, limit, extent);
  }
}

}  // namespace vorn

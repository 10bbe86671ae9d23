#pragma once
// The printable page forms: each form's name and code, its paper and the blocks that the
// page printer fills, all in inches from the paper's top-left corner.

#include <array>
#include <cstdint>
#include <string>

namespace vorn {

struct TSubjectFormBlock {
  double Top = 0, Left = 0, Width = 0, Height = 0, LineStep = 0;
  std::int32_t PenWidth = 0;
};

// The sketch and comments blocks; Flags bit 0 draws the block's box.
struct TSketchBlock {
  double Top = 0, Left = 0, Width = 0, Height = 0;
  std::int32_t Flags = 0;
};

// A region whose Left is 0 is absent.
struct TSummaryRegion {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  double SummaryX = 0, SummaryY = 0, BreakdownX = 0, BreakdownY = 0;
  std::int32_t SummaryLines = 0, BreakdownLines = 0, Flags = 0;
};

struct TAddendumTextBlock {
  double Top = 0, Left = 0, Width = 0, Height = 0, TextTop = 0, TextLeft = 0, LineStep = 0;
  std::int32_t LinesPerPage = 0, Flags = 0;
};

struct TTitleLabel {
  double X = 0, Y = 0;
  std::string Text;  // at most 80 characters
};

struct TPageFrame {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  std::int32_t Flags = 0;
};

struct TScaleOrigin {
  double X = 0, Y = 0;
};

struct TSurveyBlock {
  double Top = 0, Left = 0, Width = 0, Height = 0, TopPad = 0, LeftPad = 0;
};

// Title labels: 0 form title, 1 subject, 2 sketch, 3 summary, 4 calculation addendum
// title, 5 breakdown addendum title.
struct TSketchFormLayout {
  std::string Name;
  std::string Code;
  TSubjectFormBlock SubjectBlock;
  TSketchBlock SketchBlock;
  TSketchBlock CommentsBlock;
  TSummaryRegion PageSummaryRegion;
  TSubjectFormBlock AddendumSubjectBlock;
  TSummaryRegion AddendumSummaryRegion;
  TAddendumTextBlock AddendumTextBlock;
  std::array<TTitleLabel, 6> TitleLabels;
  TPageFrame PageFrame;
  TScaleOrigin ScaleOrigin;
  TSurveyBlock SurveyBlock;
  double PaperWidth = 0, PaperHeight = 0;
};

constexpr std::int32_t UniversalStandardPageFormId() { return 262; }
constexpr std::int32_t UniversalFullPageFormId() { return 263; }

// The form of the id; any id not among the forms gives Standard Legal. False without a
// destination.
bool LoadSketchFormLayout(std::int32_t id, TSketchFormLayout* layout);

}  // namespace vorn

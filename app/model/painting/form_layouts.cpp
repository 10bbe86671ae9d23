// The printable page forms by id. The Standard, Full Page and Sketch Only forms share one
// base; the picture and integration forms start from nothing.

#include "app/model/sketch_form_layout.h"

namespace vorn {

namespace {

constexpr double kRuleStep = 0.167;

// Callers overwrite what differs in their form; whatever they leave alone, such as the paper width
// or the titles, comes from here, so a change reaches the standard and the sketch-only forms
// alike.
TSketchFormLayout standardBase() {
  TSketchFormLayout form;
  form.Name = "Standard";
  form.Code = "Vrn1000-w Vorn2";
  form.PaperWidth = 8.5;
  form.PaperHeight = 14;
  form.SubjectBlock = {0.95, 0.42, 7.8, 0.84, kRuleStep, 1};
  form.AddendumSubjectBlock = form.SubjectBlock;
  form.SketchBlock = {1.8, 0.45, 7.8, 6.2, 0};
  // The frame begins with the subject block's first two values in reverse order, so a row cannot
  // be copied from one kind of block to the other.
  form.PageFrame = {0.42, 0.95, 7.8, 12.45, 1};
  const char* titles[] = {"SKETCH/AREA TABLE ADDENDUM", "SUBJECT",
                          "IMPROVEMENTS SKETCH",        "AREA CALCULATIONS",
                          "CALCULATIONS ADDENDUM",      "INDIVIDUAL AREA - BREAKDOWN CALCULATIONS"};
  // The labels are filled by position, and the loop runs over the labels, not the titles: a longer
  // label array needs as many more titles.
  for (std::size_t i = 0; i < form.TitleLabels.size(); ++i)
    form.TitleLabels[i] = {0.25, 0.25, titles[i]};
  return form;
}

// Legal (the form of every id not listed) and Letter, each whole or with the sketch
// filling the page.
TSketchFormLayout standardForm(std::int32_t id) {
  TSketchFormLayout form = standardBase();
  // 257 is Letter, 258 Full Page Legal and 259 Full Page Letter; any other id leaves both flags
  // false and becomes Standard Legal.
  const bool letter = id == 257 || id == 259;
  const bool fullPage = id == 258 || id == 259;
  static constexpr const char* kNames[] = {"Standard Legal", "Standard Letter", "Full Page Legal",
                                           "Full Page Letter"};
  static constexpr const char* kCodes[] = {"Vrn8100-w Vorn2", "Vrn7100-w Vorn2", "Vrn8200-w Vorn2",
                                           "Vrn7200-w Vorn2"};
  // Indexes the names, the codes and the cases below, which must keep one order: 259 gives 2 + 1 =
  // 3, Full Page Letter, and 258 gives 2, Full Page Legal.
  const int which = (fullPage ? 2 : 0) + (letter ? 1 : 0);
  form.Name = kNames[which];
  form.Code = kCodes[which];
  form.SurveyBlock.TopPad = 0.05;
  form.SurveyBlock.LeftPad = 0.1;
  if (letter) {
    form.PaperHeight = 11;
    // The shorter paper starts its content higher, at 0.65 instead of 0.95. Both subject blocks
    // and the frame below move together, or the frame would no longer begin level with the subject
    // block.
    form.SubjectBlock.Top = form.AddendumSubjectBlock.Top = 0.65;
    form.PageFrame = {0.42, 0.65, 7.8, 9.75, 1};
    form.AddendumTextBlock = {5.01, 0.42, 7.8, 5.4, 5.3, 0.62, 0.2, 13, 1};
  } else {
    form.AddendumTextBlock = {6.81, 0.42, 7.8, 6.6, 7.1, fullPage ? 0.62 : 0.69, 0.2, 18, 1};
  }
  // In each case the first value of a block plus its fourth gives the start of the next, down to
  // the end of the frame. For Standard Legal the sketch ends at 1.8 + 6.2 = 8, the comments at 8 +
  // 0.74 = 8.74 and the survey at 8.74 + 4.66 = 13.4, which is the frame's 0.95 + 12.45. Changing
  // one height means moving everything after it.
  switch (which) {
    case 0:
      form.SketchBlock = {1.8, 0.45, 7.77, 6.2, 0};
      form.CommentsBlock = {8, 0.42, 7.8, 0.74, 1};
      form.ScaleOrigin = {7.3, 8.8};
      form.SurveyBlock = {8.74, 0.42, 7.8, 4.66, 0.05, 0.1};
      form.PageSummaryRegion = {0.42, 8.75, 7.8, 4.66, 0.84, 9, 4.84, 9, 25, 25, 19};
      form.AddendumSummaryRegion = {0.42, 1.8, 7.8, 5, 0.84, 1.99, 4.89, 1.99, 27, 27, 7};
      break;
    case 1:
      // No comments block here, so the survey follows the sketch directly: 1.5 + 5.7 = 7.2, and
      // 7.2 + 3.2 = 10.4 is the frame's end.
      form.SketchBlock = {1.5, 0.45, 7.77, 5.7, 0};
      form.ScaleOrigin = {7.3, 7};
      form.SurveyBlock = {7.2, 0.42, 7.8, 3.2, 0.05, 0.1};
      form.PageSummaryRegion = {0.42, 7.21, 7.8, 3.2, 0.84, 7.25, 4.84, 7.25, 20, 20, 19};
      form.AddendumSummaryRegion = {0.42, 1.5, 7.8, 3.5, 0.84, 1.69, 4.89, 1.69, 19, 19, 7};
      break;
    case 2:
      form.SketchBlock = {1.8, 0.45, 7.77, 11.61, 0};
      form.ScaleOrigin = {0.5, 13.25};
      // The sketch runs to 1.8 + 11.61 = 13.41, just past the frame's end at 13.4, and the height
      // of -0.01 takes up the difference: the survey has no room on this page. No page summary is
      // set either.
      form.SurveyBlock = {13.41, 0.42, 7.8, -0.01, 0.05, 0.1};
      form.AddendumSummaryRegion = {0.42, 1.8, 7.8, 5, 0.89, 1.99, 4.84, 1.99, 27, 27, 7};
      break;
    default:
      form.SketchBlock = {1.5, 0.45, 7.77, 8.9, 0};
      form.ScaleOrigin = {0.5, 10.25};
      form.SurveyBlock = {10.4, 0.42, 7.8, 0, 0.05, 0.1};
      form.AddendumSummaryRegion = {0.42, 1.5, 7.8, 3.5, 0.89, 1.69, 4.84, 1.69, 17, 17, 7};
      break;
  }
  return form;
}

// The sketch and its frame are an inch shorter than the paper and start at 0.5, which leaves half
// an inch above and below.
TSketchFormLayout sketchOnlyForm(bool legal) {
  TSketchFormLayout form = standardBase();
  form.Name = legal ? "Legal Size Sketch Only" : "Letter Size Sketch Only";
  form.Code = legal ? "Vrn2001-w Vorn2" : "Vrn2000-w Vorn2";
  form.PaperHeight = legal ? 14 : 11;
  const double height = legal ? 13 : 10;
  // The base has filled both subject blocks, so they must be emptied here, as the titles are
  // below.
  form.SubjectBlock = {};
  form.AddendumSubjectBlock = {};
  form.SketchBlock = {0.5, 0.24, 8, height, 0};
  form.PageFrame = {0.24, 0.5, 8, height, 1};
  form.ScaleOrigin = {0.35, height + 0.35};
  form.TitleLabels = {};
  form.TitleLabels[0] = {0.25, 0.25, "BUILDING SKETCH"};
  return form;
}

// Starts from an empty layout, so a block not set here keeps its default. Both variants use the 14
// inch paper.
TSketchFormLayout universalForm(bool fullPage) {
  TSketchFormLayout form;
  form.Name = fullPage ? "Universal Full Page" : "Universal Standard Page";
  form.Code = fullPage ? "Frm1001-w Universal" : "Frm1000-w Universal";
  form.PaperWidth = 8.5;
  form.PaperHeight = 14;
  form.SubjectBlock = {0.8, 0.5, 7.5, 0.84, kRuleStep, 1};
  form.AddendumSubjectBlock = form.SubjectBlock;
  // The blocks follow one another: subject 0.8 + 0.84 = 1.64, comments 1.64 + 0.75 = 2.39, then
  // the sketch. The standard sketch ends at 2.39 + 6.2 = 8.59, where the page summary begins; the
  // full page one runs on to 12.94 and leaves no place for a summary.
  form.SketchBlock = {2.39, 0.7, 7.1, fullPage ? 10.55 : 6.2, 1};
  form.CommentsBlock = {1.64, 0.5, 7.5, 0.75, 0};
  form.PageFrame = {0.5, 0.8, 7.5, 12.6, 0};
  if (!fullPage) form.PageSummaryRegion = {0.7, 8.59, 7.1, 4.81, 0.75, 9.05, 4.8, 9.05, 25, 25, 0};
  form.AddendumSummaryRegion = {0.5, 1.64, 7.5, 5, 0.89, 1.84, 4.84, 1.84, 27, 27, 5};
  form.AddendumTextBlock = {6.65, 0.5, 7.5, 6.76, 6.94, 0.6, 0.2, 18, 1};
  form.TitleLabels[0] = {0.25, 0.25, "SKETCH  ADDENDUM"};
  if (!fullPage) form.TitleLabels[4] = {0.25, 0.25, "CALCULATIONS ADDENDUM"};
  return form;
}

// The picture forms 1 and 2 and the forms of the window-message integration: a paper,
// a sketch block, and the blocks the integration's pages use; no name, code or titles.
struct BareForm {
  std::int32_t Id;
  double PaperWidth, PaperHeight;
  TSketchBlock SketchBlock, CommentsBlock;
  TPageFrame PageFrame;
  TSummaryRegion PageSummaryRegion, AddendumSummaryRegion;
  TAddendumTextBlock AddendumTextBlock;
};

// The rows are filled by position, so their values must follow the field order of BareForm; an
// empty pair of braces leaves that block at its defaults. Where a row has comments, they start
// where the sketch ends, as 0 + 6.2 = 6.2 in form 8192.
constexpr BareForm kBareForms[] = {
    {1, 7.77, 6.2, {0, 0, 7.77, 6.2, 0}, {}, {}, {}, {}, {}},
    {2, 7.77, 5.7, {0, 0, 7.77, 5.7, 0}, {}, {}, {}, {}, {}},
    {8192,
     8.5,
     14,
     {0, 0.2, 7.1, 6.2, 0},
     {6.2, 0.201, 7.1, 0.75, 0},
     {0.2, 0, 7.1, 13.4, 0},
     {0.35, 7.05, 7.1, 3.7, 0.35, 7.05, 4.25, 7.05, 25, 25, 0},
     {},
     {0, 0.2, 7.1, 13.4, 0.2, 0.35, 0.1, 19, 1}},
    {8193,
     6.75,
     11.25,
     {0, 0, 6.75, 6.7, 0},
     {6.7, 0.001, 6.75, 0.75, 0},
     {0, 0, 6.75, 11.25, 0},
     {0.001, 7.5, 6.75, 3.75, 0.001, 7.6, 3.85, 7.6, 25, 25, 0},
     {},
     {0, 0, 6.75, 11.25, 0.2, 0.15, 0.1, 19, 1}},
    {8194,
     6.75,
     11.25,
     {0, 0, 6.75, 10.75, 0},
     {},
     {0, 0, 6.75, 11.25, 0},
     {},
     {},
     {0, 0, 6.75, 11.25, 0.2, 0.15, 0.1, 19, 1}},
    {16384,
     7.85,
     10.7,
     {0, 0, 7.8, 6.2, 1},
     {6.2, 0.001, 7.8, 0.75, 0},
     {0, 0, 7.8, 10.1, 0},
     {0.15, 7.05, 7.1, 3.7, 0.5, 7.05, 4.4, 7.05, 25, 25, 0},
     {},
     {0, 0, 7.8, 10.1, 0.2, 0.15, 0.1, 19, 1}},
    {16385,
     7.77,
     11.61,
     {0, 0, 7.8, 11.61, 0},
     {},
     {},
     {},
     {},
     {0, 0, 7.8, 11.61, 0.2, 0.15, 0, 19, 0}},
    {16386, 8, 13, {0, 0, 8, 13, 0}, {}, {}, {}, {}, {0, 0, 8, 13, 0.2, 0.15, 0, 19, 0}},
    {32768,
     8.5,
     14,
     {0, 0, 7.1, 10.55, 0},
     {},
     {},
     {},
     {0.1, 0.01, 7.1, 4, 0.15, 0.2, 4.05, 0.2, 27, 27, 4},
     {4.01, 0, 7.1, 6.54, 4.21, 0.15, 0, 19, 0}},
};

// Copies field by field, so a block added to BareForm reaches the layout only when it is copied
// here too.
TSketchFormLayout bareForm(const BareForm& row) {
  TSketchFormLayout form;
  form.PaperWidth = row.PaperWidth;
  form.PaperHeight = row.PaperHeight;
  form.SketchBlock = row.SketchBlock;
  form.CommentsBlock = row.CommentsBlock;
  form.PageFrame = row.PageFrame;
  form.PageSummaryRegion = row.PageSummaryRegion;
  form.AddendumSummaryRegion = row.AddendumSummaryRegion;
  form.AddendumTextBlock = row.AddendumTextBlock;
  return form;
}

TSketchFormLayout formOf(std::int32_t id) {
  // The table is searched first; its ids do not overlap those handled below, so a new row with
  // such an id would take that form's place.
  for (const BareForm& row : kBareForms)
    if (row.Id == id) return bareForm(row);
  switch (id) {
    case 260:
    case 261: return sketchOnlyForm(id == 261);
    case 262:
    case 263: return universalForm(id == 263);
    default: return standardForm(id);
  }
}

}  // namespace

// False only for a null layout. An unknown id still returns true, with the Standard Legal form, so
// the result does not tell whether the id exists. The layout is replaced as a whole.
bool LoadSketchFormLayout(std::int32_t id, TSketchFormLayout* layout) {
  if (!layout) return false;
  *layout = formOf(id);
  return true;
}

}  // namespace vorn

// The printable page forms: every form's fields, and the forms that stand in while pages
// go to the integration partner.

#include <gtest/gtest.h>

#include "app/model/settings.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/tests/sketch_window_fixture.h"
#include "app/output/page_forms.h"
#include "app/output/partner_rendering.h"

namespace vorn {
namespace {

struct FormRow {
  std::int32_t id;
  const char* name;
  const char* code;
  double paperWidth, paperHeight;
  TSubjectFormBlock subject;
  TSketchBlock sketch, comments;
  TPageFrame frame;
  TScaleOrigin scale;
  TSurveyBlock survey;
  TSummaryRegion pageSummary, addendumSummary;
  TSubjectFormBlock addendumSubject;
  TAddendumTextBlock addendumText;
  const char* titles[6];
};

constexpr double S = 0.167;  // the subject block's rule step
const char* const kStandardTitles[6] = {
    "SKETCH/AREA TABLE ADDENDUM", "SUBJECT",
    "IMPROVEMENTS SKETCH",        "AREA CALCULATIONS",
    "CALCULATIONS ADDENDUM",      "INDIVIDUAL AREA - BREAKDOWN CALCULATIONS"};

FormRow standardLegal(std::int32_t id) {
  return {id,
          "Standard Legal",
          "Vrn8100-w Vorn2",
          8.5,
          14,
          {0.95, 0.42, 7.8, 0.84, S, 1},
          {1.8, 0.45, 7.77, 6.2, 0},
          {8, 0.42, 7.8, 0.74, 1},
          {0.42, 0.95, 7.8, 12.45, 1},
          {7.3, 8.8},
          {8.74, 0.42, 7.8, 4.66, 0.05, 0.1},
          {0.42, 8.75, 7.8, 4.66, 0.84, 9, 4.84, 9, 25, 25, 19},
          {0.42, 1.8, 7.8, 5, 0.84, 1.99, 4.89, 1.99, 27, 27, 7},
          {0.95, 0.42, 7.8, 0.84, S, 1},
          {6.81, 0.42, 7.8, 6.6, 7.1, 0.69, 0.2, 18, 1},
          {kStandardTitles[0], kStandardTitles[1], kStandardTitles[2], kStandardTitles[3],
           kStandardTitles[4], kStandardTitles[5]}};
}

FormRow withTitles(FormRow row, const char* const (&titles)[6]) {
  for (int i = 0; i < 6; ++i) row.titles[i] = titles[i];
  return row;
}

std::vector<FormRow> everyForm() {
  const char* const none[6] = {"", "", "", "", "", ""};
  const char* const sketchOnly[6] = {"BUILDING SKETCH", "", "", "", "", ""};
  const char* const universal[6] = {"SKETCH  ADDENDUM", "", "", "", "CALCULATIONS ADDENDUM", ""};
  const char* const universalFull[6] = {"SKETCH  ADDENDUM", "", "", "", "", ""};
  std::vector<FormRow> rows = {standardLegal(0), standardLegal(99), standardLegal(256),
                               standardLegal(300)};
  rows.push_back(withTitles({257,
                             "Standard Letter",
                             "Vrn7100-w Vorn2",
                             8.5,
                             11,
                             {0.65, 0.42, 7.8, 0.84, S, 1},
                             {1.5, 0.45, 7.77, 5.7, 0},
                             {},
                             {0.42, 0.65, 7.8, 9.75, 1},
                             {7.3, 7},
                             {7.2, 0.42, 7.8, 3.2, 0.05, 0.1},
                             {0.42, 7.21, 7.8, 3.2, 0.84, 7.25, 4.84, 7.25, 20, 20, 19},
                             {0.42, 1.5, 7.8, 3.5, 0.84, 1.69, 4.89, 1.69, 19, 19, 7},
                             {0.65, 0.42, 7.8, 0.84, S, 1},
                             {5.01, 0.42, 7.8, 5.4, 5.3, 0.62, 0.2, 13, 1},
                             {}},
                            kStandardTitles));
  rows.push_back(withTitles({258,
                             "Full Page Legal",
                             "Vrn8200-w Vorn2",
                             8.5,
                             14,
                             {0.95, 0.42, 7.8, 0.84, S, 1},
                             {1.8, 0.45, 7.77, 11.61, 0},
                             {},
                             {0.42, 0.95, 7.8, 12.45, 1},
                             {0.5, 13.25},
                             {13.41, 0.42, 7.8, -0.01, 0.05, 0.1},
                             {},
                             {0.42, 1.8, 7.8, 5, 0.89, 1.99, 4.84, 1.99, 27, 27, 7},
                             {0.95, 0.42, 7.8, 0.84, S, 1},
                             {6.81, 0.42, 7.8, 6.6, 7.1, 0.62, 0.2, 18, 1},
                             {}},
                            kStandardTitles));
  rows.push_back(withTitles({259,
                             "Full Page Letter",
                             "Vrn7200-w Vorn2",
                             8.5,
                             11,
                             {0.65, 0.42, 7.8, 0.84, S, 1},
                             {1.5, 0.45, 7.77, 8.9, 0},
                             {},
                             {0.42, 0.65, 7.8, 9.75, 1},
                             {0.5, 10.25},
                             {10.4, 0.42, 7.8, 0, 0.05, 0.1},
                             {},
                             {0.42, 1.5, 7.8, 3.5, 0.89, 1.69, 4.84, 1.69, 17, 17, 7},
                             {0.65, 0.42, 7.8, 0.84, S, 1},
                             {5.01, 0.42, 7.8, 5.4, 5.3, 0.62, 0.2, 13, 1},
                             {}},
                            kStandardTitles));
  rows.push_back(withTitles({260,
                             "Letter Size Sketch Only",
                             "Vrn2000-w Vorn2",
                             8.5,
                             11,
                             {},
                             {0.5, 0.24, 8, 10, 0},
                             {},
                             {0.24, 0.5, 8, 10, 1},
                             {0.35, 10.35},
                             {},
                             {},
                             {},
                             {},
                             {},
                             {}},
                            sketchOnly));
  rows.push_back(withTitles({261,
                             "Legal Size Sketch Only",
                             "Vrn2001-w Vorn2",
                             8.5,
                             14,
                             {},
                             {0.5, 0.24, 8, 13, 0},
                             {},
                             {0.24, 0.5, 8, 13, 1},
                             {0.35, 13.35},
                             {},
                             {},
                             {},
                             {},
                             {},
                             {}},
                            sketchOnly));
  rows.push_back(withTitles({262,
                             "Universal Standard Page",
                             "Frm1000-w Universal",
                             8.5,
                             14,
                             {0.8, 0.5, 7.5, 0.84, S, 1},
                             {2.39, 0.7, 7.1, 6.2, 1},
                             {1.64, 0.5, 7.5, 0.75, 0},
                             {0.5, 0.8, 7.5, 12.6, 0},
                             {},
                             {},
                             {0.7, 8.59, 7.1, 4.81, 0.75, 9.05, 4.8, 9.05, 25, 25, 0},
                             {0.5, 1.64, 7.5, 5, 0.89, 1.84, 4.84, 1.84, 27, 27, 5},
                             {0.8, 0.5, 7.5, 0.84, S, 1},
                             {6.65, 0.5, 7.5, 6.76, 6.94, 0.6, 0.2, 18, 1},
                             {}},
                            universal));
  rows.push_back(withTitles({263,
                             "Universal Full Page",
                             "Frm1001-w Universal",
                             8.5,
                             14,
                             {0.8, 0.5, 7.5, 0.84, S, 1},
                             {2.39, 0.7, 7.1, 10.55, 1},
                             {1.64, 0.5, 7.5, 0.75, 0},
                             {0.5, 0.8, 7.5, 12.6, 0},
                             {},
                             {},
                             {},
                             {0.5, 1.64, 7.5, 5, 0.89, 1.84, 4.84, 1.84, 27, 27, 5},
                             {0.8, 0.5, 7.5, 0.84, S, 1},
                             {6.65, 0.5, 7.5, 6.76, 6.94, 0.6, 0.2, 18, 1},
                             {}},
                            universalFull));
  const std::vector<FormRow> bare = {
      {1, "", "", 7.77, 6.2, {}, {0, 0, 7.77, 6.2, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
      {2, "", "", 7.77, 5.7, {}, {0, 0, 7.77, 5.7, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
      {8192,
       "",
       "",
       8.5,
       14,
       {},
       {0, 0.2, 7.1, 6.2, 0},
       {6.2, 0.201, 7.1, 0.75, 0},
       {0.2, 0, 7.1, 13.4, 0},
       {},
       {},
       {0.35, 7.05, 7.1, 3.7, 0.35, 7.05, 4.25, 7.05, 25, 25, 0},
       {},
       {},
       {0, 0.2, 7.1, 13.4, 0.2, 0.35, 0.1, 19, 1},
       {}},
      {8193,
       "",
       "",
       6.75,
       11.25,
       {},
       {0, 0, 6.75, 6.7, 0},
       {6.7, 0.001, 6.75, 0.75, 0},
       {0, 0, 6.75, 11.25, 0},
       {},
       {},
       {0.001, 7.5, 6.75, 3.75, 0.001, 7.6, 3.85, 7.6, 25, 25, 0},
       {},
       {},
       {0, 0, 6.75, 11.25, 0.2, 0.15, 0.1, 19, 1},
       {}},
      {8194,
       "",
       "",
       6.75,
       11.25,
       {},
       {0, 0, 6.75, 10.75, 0},
       {},
       {0, 0, 6.75, 11.25, 0},
       {},
       {},
       {},
       {},
       {},
       {0, 0, 6.75, 11.25, 0.2, 0.15, 0.1, 19, 1},
       {}},
      {16384,
       "",
       "",
       7.85,
       10.7,
       {},
       {0, 0, 7.8, 6.2, 1},
       {6.2, 0.001, 7.8, 0.75, 0},
       {0, 0, 7.8, 10.1, 0},
       {},
       {},
       {0.15, 7.05, 7.1, 3.7, 0.5, 7.05, 4.4, 7.05, 25, 25, 0},
       {},
       {},
       {0, 0, 7.8, 10.1, 0.2, 0.15, 0.1, 19, 1},
       {}},
      {16385,
       "",
       "",
       7.77,
       11.61,
       {},
       {0, 0, 7.8, 11.61, 0},
       {},
       {},
       {},
       {},
       {},
       {},
       {},
       {0, 0, 7.8, 11.61, 0.2, 0.15, 0, 19, 0},
       {}},
      {16386,
       "",
       "",
       8,
       13,
       {},
       {0, 0, 8, 13, 0},
       {},
       {},
       {},
       {},
       {},
       {},
       {},
       {0, 0, 8, 13, 0.2, 0.15, 0, 19, 0},
       {}},
      {32768,
       "",
       "",
       8.5,
       14,
       {},
       {0, 0, 7.1, 10.55, 0},
       {},
       {},
       {},
       {},
       {},
       {0.1, 0.01, 7.1, 4, 0.15, 0.2, 4.05, 0.2, 27, 27, 4},
       {},
       {4.01, 0, 7.1, 6.54, 4.21, 0.15, 0, 19, 0},
       {}},
  };
  for (FormRow row : bare) rows.push_back(withTitles(row, none));
  return rows;
}

void expectSubject(const TSubjectFormBlock& a, const TSubjectFormBlock& e,
                   const std::string& where) {
  EXPECT_EQ(std::tie(a.Top, a.Left, a.Width, a.Height, a.LineStep, a.PenWidth),
            std::tie(e.Top, e.Left, e.Width, e.Height, e.LineStep, e.PenWidth))
      << where;
}
void expectBlock(const TSketchBlock& a, const TSketchBlock& e, const std::string& where) {
  EXPECT_EQ(std::tie(a.Top, a.Left, a.Width, a.Height, a.Flags),
            std::tie(e.Top, e.Left, e.Width, e.Height, e.Flags))
      << where;
}
void expectRegion(const TSummaryRegion& a, const TSummaryRegion& e, const std::string& where) {
  EXPECT_EQ(std::tie(a.Left, a.Top, a.Width, a.Height, a.SummaryX, a.SummaryY, a.BreakdownX,
                     a.BreakdownY, a.SummaryLines, a.BreakdownLines, a.Flags),
            std::tie(e.Left, e.Top, e.Width, e.Height, e.SummaryX, e.SummaryY, e.BreakdownX,
                     e.BreakdownY, e.SummaryLines, e.BreakdownLines, e.Flags))
      << where;
}

TEST(PageForms, EveryFormHasItsFields) {
  for (const FormRow& row : everyForm()) {
    const std::string id = "form " + std::to_string(row.id);
    TSketchFormLayout form;
    ASSERT_TRUE(LoadSketchFormLayout(row.id, &form)) << id;
    EXPECT_EQ(form.Name, row.name) << id;
    EXPECT_EQ(form.Code, row.code) << id;
    EXPECT_EQ(std::tie(form.PaperWidth, form.PaperHeight),
              std::tie(row.paperWidth, row.paperHeight))
        << id;
    expectSubject(form.SubjectBlock, row.subject, id + " subject");
    expectSubject(form.AddendumSubjectBlock, row.addendumSubject, id + " addendum subject");
    expectBlock(form.SketchBlock, row.sketch, id + " sketch");
    expectBlock(form.CommentsBlock, row.comments, id + " comments");
    expectRegion(form.PageSummaryRegion, row.pageSummary, id + " page summary");
    expectRegion(form.AddendumSummaryRegion, row.addendumSummary, id + " addendum summary");
    const TPageFrame& f = form.PageFrame;
    EXPECT_EQ(
        std::tie(f.Left, f.Top, f.Width, f.Height, f.Flags),
        std::tie(row.frame.Left, row.frame.Top, row.frame.Width, row.frame.Height, row.frame.Flags))
        << id;
    EXPECT_EQ(std::tie(form.ScaleOrigin.X, form.ScaleOrigin.Y), std::tie(row.scale.X, row.scale.Y))
        << id;
    const TSurveyBlock& s = form.SurveyBlock;
    EXPECT_EQ(std::tie(s.Top, s.Left, s.Width, s.Height, s.TopPad, s.LeftPad),
              std::tie(row.survey.Top, row.survey.Left, row.survey.Width, row.survey.Height,
                       row.survey.TopPad, row.survey.LeftPad))
        << id;
    const TAddendumTextBlock& t = form.AddendumTextBlock;
    const TAddendumTextBlock& et = row.addendumText;
    EXPECT_EQ(std::tie(t.Top, t.Left, t.Width, t.Height, t.TextTop, t.TextLeft, t.LineStep,
                       t.LinesPerPage, t.Flags),
              std::tie(et.Top, et.Left, et.Width, et.Height, et.TextTop, et.TextLeft, et.LineStep,
                       et.LinesPerPage, et.Flags))
        << id;
    for (int i = 0; i < 6; ++i) {
      const TTitleLabel& label = form.TitleLabels[std::size_t(i)];
      EXPECT_EQ(label.Text, row.titles[i]) << id << " title " << i;
      const double at = *row.titles[i] ? 0.25 : 0;
      EXPECT_EQ(std::tie(label.X, label.Y), std::tie(at, at)) << id << " title " << i;
    }
  }
  EXPECT_FALSE(LoadSketchFormLayout(256, nullptr));
}

class FormsForLoading : public SketchWindowTest {
 protected:
  void TearDown() override {
    IntegrationSending = false;
    IntegrationPartnerClassName.clear();
    SketchWindowTest::TearDown();
  }
};

TEST_F(FormsForLoading, ThePartnersFormsStandInOnlyWhilePagesGoToIt) {
  struct Case {
    bool sending;
    const char* partner;
    std::int32_t initialForm, id, loaded;
  };
  const Case cases[] = {
      {false, "", 256, 263, 263},       {false, "Static", 256, 262, 262},
      {true, "", 256, 263, 32768},      {true, "Static", 256, 262, 8192},
      {true, "Edit", 256, 262, 16384},  {true, "", 256, 262, 16384},
      {true, "", 263, 257, 32768},      {true, "", 256, 257, 8192},
      {true, "Static", 256, 256, 8192},
  };
  for (const Case& c : cases) {
    IntegrationSending = c.sending;
    IntegrationPartnerClassName = c.partner;
    VornwinRegistry->SetInteger("Printing", "Initial Form ID", c.initialForm);
    EXPECT_EQ(FormIdForLoading(c.id), c.loaded)
        << c.sending << " " << c.partner << " " << c.initialForm << " " << c.id;
  }
}

}  // namespace
}  // namespace vorn

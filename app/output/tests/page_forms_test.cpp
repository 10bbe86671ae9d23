// The printable page forms as a user sees them on a printed sheet: the paper, the titles
// and the blocks where the form puts them; and the forms that stand in while pages go to
// the integration partner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/tests/sketch_window_fixture.h"
#include "app/output/page_forms.h"
#include "app/output/page_printer.h"
#include "app/output/tests/printed_pdf_fixture.h"

namespace vorn {
namespace {

// A word as the PDF reader finds it on a printed page, its box in inches from the
// paper's top-left corner.
struct PrintedWord {
  std::string text;
  double left, top, right, bottom;
};

// The words of each page of the bounding-box listing, in the reader's order.
std::vector<std::vector<PrintedWord>> printedWords(const std::string& listing) {
  // Groups 1 to 4 are the box and 5 the text. Being static, the pattern is compiled once however
  // many listings are read.
  static const std::regex kWord(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<std::vector<PrintedWord>> pages;
  // Each page's words are searched only up to the next page tag, or to the end for the last page.
  // A page without words still adds an empty list, so page n stays at index n - 1.
  for (std::size_t at = listing.find("<page "); at != std::string::npos;) {
    const std::size_t next = listing.find("<page ", at + 1);
    const auto end =
        next == std::string::npos ? listing.end() : listing.begin() + std::ptrdiff_t(next);
    std::vector<PrintedWord>& words = pages.emplace_back();
    for (auto w = std::sregex_iterator(listing.begin() + std::ptrdiff_t(at), end, kWord);
         w != std::sregex_iterator(); ++w) {
      // The listing counts in points, 72 to the inch, so 306 becomes 4.25.
      const auto inches = [&](int i) { return std::stod((*w)[i]) / 72; };
      words.push_back({(*w)[5], inches(1), inches(2), inches(3), inches(4)});
    }
    at = next;
  }
  return pages;
}

// The boxes around each run of words that reads as the phrase, blanks aside.
std::vector<PrintedWord> findPhrase(const std::vector<PrintedWord>& words,
                                    const std::string& phrase) {
  // The phrase is split at blanks because the reader reports single words: "Property Address"
  // matches two neighbours in its order, and the result is the smallest box holding both. Words
  // must be equal, not just contain the part. The phrase needs at least one word.
  std::vector<std::string> parts;
  std::istringstream split(phrase);
  for (std::string part; split >> part;) parts.push_back(part);
  std::vector<PrintedWord> found;
  // Adding on the left keeps the unsigned sizes from wrapping when the page has fewer words than
  // the phrase.
  for (std::size_t i = 0; i + parts.size() <= words.size(); ++i) {
    const auto run = words.begin() + std::ptrdiff_t(i);
    if (!std::equal(
            parts.begin(), parts.end(), run,
            [](const std::string& part, const PrintedWord& word) { return part == word.text; }))
      continue;
    PrintedWord box = *run;
    box.text = phrase;
    for (auto word = run + 1; word != run + std::ptrdiff_t(parts.size()); ++word) {
      box.left = std::min(box.left, word->left);
      box.top = std::min(box.top, word->top);
      box.right = std::max(box.right, word->right);
      box.bottom = std::max(box.bottom, word->bottom);
    }
    found.push_back(box);
  }
  return found;
}

class PrintedForm : public PrintedPdfTest {
 protected:
  void SetUp() override {
    PrintedPdfTest::SetUp();
    // A closed rectangle of 40 by 30, so the sketch and calculation blocks have an area to show.
    drawArea({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, true);
  }
};

// A text a user finds on the printed sheet: the middle of its box, in inches from the
// paper's top-left corner. Titles are centred across the form's 8 inches from their
// label's place; the section titles run up bars at the left margin, centred on their
// block.
struct Seen {
  int page;
  const char* text;
  double x, y;
};
// In inches, for each axis alone: a middle of 4.25 is met from just above 4.20 to just below 4.30.
constexpr double kPlaceTolerance = 0.05;

// Each form is printed to a PDF and judged by outside tools: pdfinfo gives the paper, pdftotext
// the words and their boxes. A row says where phrases must be and which must be missing from the
// first page.
TEST_F(PrintedForm, EachFormPrintsItsPaperTitlesAndBlocks) {
  struct Case {
    const char* form;
    std::int32_t id;
    const char* partner;  // pages go to the integration partner while set
    double paperWidth, paperHeight;
    std::vector<Seen> seen;
    std::vector<const char*> unseen;  // on the sketch page
  };
  // Two rows share this list: id 300 belongs to no form and must print just as 256 does.
  const std::vector<Seen> standardLegal = {
      {1, "SKETCH/AREA TABLE ADDENDUM", 4.25, 0.32},
      {1, "SUBJECT", 0.35, 1.37},
      {1, "IMPROVEMENTS SKETCH", 0.35, 5.27},
      {1, "AREA CALCULATIONS", 0.35, 11.08},
      {1, "Property Address", 0.84, 1.03},
      {1, "GLA1 First Floor", 1.38, 9.43},
      {1, "Scale:", 7.43, 8.85},
      {1, "Vrn8100-w Vorn2", 7.95, 13.5},
      {2, "CALCULATIONS ADDENDUM", 4.28, 0.32},
      {2, "INDIVIDUAL AREA - BREAKDOWN CALCULATIONS", 0.35, 7.6},
  };
  const Case cases[] = {
      {"Standard Legal", 256, nullptr, 8.5, 14, standardLegal, {}},
      {"an id of no form", 300, nullptr, 8.5, 14, standardLegal, {}},
      {"Standard Letter",
       257,
       nullptr,
       8.5,
       11,
       {{1, "SKETCH/AREA TABLE ADDENDUM", 4.25, 0.32},
        {1, "SUBJECT", 0.35, 1.07},
        {1, "IMPROVEMENTS SKETCH", 0.35, 4.35},
        {1, "AREA CALCULATIONS", 0.35, 8.81},
        {1, "Property Address", 0.84, 0.73},
        {1, "GLA1 First Floor", 1.38, 7.68},
        {1, "Vrn7100-w Vorn2", 7.95, 10.5},
        {2, "CALCULATIONS ADDENDUM", 4.28, 0.32},
        {2, "INDIVIDUAL AREA - BREAKDOWN CALCULATIONS", 0.35, 5.95}},
       {}},
      {"Full Page Legal",
       258,
       nullptr,
       8.5,
       14,
       {{1, "SKETCH/AREA TABLE ADDENDUM", 4.25, 0.32},
        {1, "IMPROVEMENTS SKETCH", 0.35, 7.6},
        {1, "Scale:", 0.63, 13.3},
        {1, "Vrn8200-w Vorn2", 7.95, 13.5}},
       {"GLA1"}},
      {"Letter Size Sketch Only",
       260,
       nullptr,
       8.5,
       11,
       {{1, "BUILDING SKETCH", 4.25, 0.32},
        {1, "Scale:", 0.48, 10.4},
        {1, "Vrn2000-w Vorn2", 7.95, 10.6}},
       {"SUBJECT", "Property"}},
      {"Universal Standard Page",
       262,
       nullptr,
       8.5,
       14,
       {{1, "SKETCH ADDENDUM", 4.25, 0.32},
        {1, "Property Address", 0.92, 0.88},
        {1, "Comments:", 0.83, 1.74},
        {1, "GLA1 First Floor", 1.29, 9.48},
        {1, "Frm1000-w Universal", 7.9, 13.5},
        {2, "CALCULATIONS ADDENDUM", 4.28, 0.32}},
       {"SUBJECT", "IMPROVEMENTS", "BREAKDOWN CALCULATIONS"}},
      {"the picture form", 1, nullptr, 8.5, 11, {}, {"SKETCH", "Scale:", "Comments:", "Vornay"}},
      {"the partner's stand-in for the universal page",
       262,
       "Static",
       8.5,
       14,
       {{1, "Comments:", 0.53, 6.3}, {1, "GLA1 First Floor", 0.89, 7.48}},
       {"ADDENDUM", "Frm1000-w", "Vornay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    sketch->FormId = c.id;
    {
      // The inner block ends the printer's life before the tools below open what it printed. A row
      // without a partner gets a default PartnerRendering.
      TPagePrinter printer(nullptr, c.id, state,
                           c.partner ? renderingForPartner(c.partner) : PartnerRendering{});
      // The calculation addendum is asked for in every row; the places expected on page 2 belong
      // to it.
      printer.SetPrintOptions(kOptionAllPages | kOptionShowFrame | kOptionShowPageBlocks |
                              kOptionCalcAddendum);
      ASSERT_EQ(printer.PrintPages(window, 0), kPrintOk);
    }
    std::smatch paper;
    // Kept in a named string because the match results point into it.
    const std::string info = run("pdfinfo", {});
    ASSERT_TRUE(std::regex_search(info, paper, std::regex(R"(Page size: +([0-9.]+) x ([0-9.]+))")))
        << info;
    // Both sides are whole points, 612 by 1008 for legal and 612 by 792 for letter, so an exact
    // comparison holds.
    EXPECT_EQ(std::stod(paper[1]), c.paperWidth * 72);
    EXPECT_EQ(std::stod(paper[2]), c.paperHeight * 72);

    const auto pages = printedWords(run("pdftotext", {"-bbox"}));
    ASSERT_FALSE(pages.empty());
    for (const Seen& seen : c.seen) {
      // Stops the test before the index below could run past the printed pages.
      ASSERT_LE(std::size_t(seen.page), pages.size()) << seen.text;
      // A phrase may stand in several places, and one near enough is sufficient. On a failure the
      // message lists the middles of them all.
      const auto boxes = findPhrase(pages[std::size_t(seen.page - 1)], seen.text);
      const auto there = [&](const PrintedWord& box) {
        return std::abs((box.left + box.right) / 2 - seen.x) < kPlaceTolerance &&
               std::abs((box.top + box.bottom) / 2 - seen.y) < kPlaceTolerance;
      };
      std::string places;
      for (const PrintedWord& box : boxes)
        places += " (" + std::to_string((box.left + box.right) / 2) + ", " +
                  std::to_string((box.top + box.bottom) / 2) + ")";
      EXPECT_TRUE(std::ranges::any_of(boxes, there))
          << seen.text << " on page " << seen.page << " found at" << places;
    }
    // Only the first page is searched, so words on the calculation addendum do not count against a
    // form.
    for (const char* text : c.unseen)
      EXPECT_TRUE(findPhrase(pages[0], text).empty()) << text << " on the sketch page";
  }
}

// Form 256 prints in the test above, so the missing destination alone must make this false.
TEST(PageForms, NoFormLoadsWithoutADestination) {
  EXPECT_FALSE(LoadSketchFormLayout(256, nullptr));
}

using FormsForLoading = SketchWindowTest;

TEST_F(FormsForLoading, ThePartnersFormsStandInOnlyWhilePagesGoToIt) {
  struct Case {
    bool sending;
    const char* partner;
    std::int32_t initialForm, id, loaded;
  };
  // While nothing is sent, the id comes back unchanged. While sending, these rows give 32768 when
  // either the id or the initial form is 263, 16384 for id 262 unless the partner is "Static", and
  // 8192 for the rest.
  const Case cases[] = {
      {false, "", 256, 263, 263},       {false, "Static", 256, 262, 262},
      {true, "", 256, 263, 32768},      {true, "Static", 256, 262, 8192},
      {true, "Edit", 256, 262, 16384},  {true, "", 256, 262, 16384},
      {true, "", 263, 257, 32768},      {true, "", 256, 257, 8192},
      {true, "Static", 256, 256, 8192},
  };
  for (const Case& c : cases) {
    // Set anew for each row, because it alone separates the two rows for id 257: an initial form
    // of 263 gives 32768, and 256 gives 8192.
    state.VornwinRegistry->SetInteger(setting::printing::InitialFormID, c.initialForm);
    EXPECT_EQ(FormIdForLoading(c.id, PartnerRendering{c.sending, c.partner}, state), c.loaded)
        << c.sending << " " << c.partner << " " << c.initialForm << " " << c.id;
  }
}

}  // namespace
}  // namespace vorn

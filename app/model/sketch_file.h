#pragma once
// A sketch: its pages in order, each with its own engine drawing, and the records
// of the whole sketch.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/drawing_releaser.h"
#include "app/model/st_list.h"
#include "app/model/unit_tables.h"

namespace vorn {

struct ProgramState;
class TSketchPage;

// The subject of the appraisal; each field is cut to its maximum length.
class TSubjectInformation {
 public:
  // The fields in the order of the record; they index Fields and kMaximumLengths.
  enum Field : std::size_t {
    CaseNo,
    FileNo,
    PropertyAddress,
    City,
    County,
    State,
    Zip,
    Borrower,
    LenderClient,
    LenderAddress,
    AppraiserName,
    AppraiserAddress,
    FieldCount
  };
  static constexpr std::array<std::size_t, FieldCount> kMaximumLengths = {25, 25, 50, 25, 20, 15,
                                                                          10, 50, 30, 45, 30, 45};

  void Assign(const TSubjectInformation& source);
  bool IsEmpty() const;

  std::array<std::string, FieldCount> Fields;
};

class TCommentInfo {
 public:
  std::vector<std::string> CommentLines;
};

// The list owns the pages.
class TSketchFile : public TStList {
 public:
  // The state of the program the sketch is made in: its defaults come from it, and its
  // pages and their areas read it through the sketch.
  explicit TSketchFile(ProgramState& state);
  // Inline, so that the code below the pages that reads a sketch needs no part of them.
  ~TSketchFile() override {
    const DrawingReleaser::Hold hold;
    CurrentPage = nullptr;
    Clear();
  }

  // Converts every page to the unit, then makes it the sketch's unit.
  void SetMeasurement(std::int32_t unit);
  // Makes the unit the sketch's unit with its drawing left as it is: the lengths are
  // read in the new unit from now on.
  void SetUnitWithoutConverting(std::int32_t unit);
  // The page to receive a site-plan area or a building area; may append a page and
  // make it current.
  TSketchPage* FindPageForKind(bool wantSitePlan, bool& noBuildingArea, bool& noSiteArea,
                               bool& pageChosen);
  std::vector<TSketchPage*> Pages() const;
  // On every page with a drawing, the areas that lost their outline and the empty
  // entities go; the last page cleaned is left current.
  void CleanUpPages();
  // Makes the page the one worked on, and announces it: pages added or taken away make
  // another page current too.
  void SetCurrentPage(TSketchPage* page);

  ProgramState& State;
  std::uint8_t StaticSketch = 0;
  // Unit code of the sketch's lengths: feet or metres. A sketch that is shown changes
  // it through SetMeasurement or SetUnitWithoutConverting, so that whoever shows it
  // hears of it; a loader still building a sketch sets it directly.
  std::int32_t Measurement = kUnitFeet;
  TSubjectInformation Subject;
  TCommentInfo SketchComments;
  TCommentInfo CommentTable;
  // A sketch that is shown changes its page through SetCurrentPage, so that whoever
  // shows the page hears of it; a loader still building a sketch sets it directly.
  TSketchPage* CurrentPage = nullptr;
  std::int32_t FormId = 256;
  std::int32_t NextAreaSerial = 0;
};

// The unit of the active sketch window's sketch; feet when no sketch window is active.
std::int32_t ActiveSketchUnit();
// The active sketch window's sketch, or none.
TSketchFile* ActiveSketch();

}  // namespace vorn

#pragma once
// A page of a sketch: its own engine drawing and screen context, and the areas,
// texts and block inserts on it. The program-wide current values name the page
// being worked on.

#include <cstdint>
#include <string>
#include <memory>
#include <optional>

#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/font.h"
#include "platform/win/types.h"

namespace vorn {

struct ProgramState;
struct SurveyTerms;
class TSketchFile;
class TVornwinRegistry;

class TSketchPage {
 public:
  // The page of the sketch, drawn in the window; the rectangle, in client pixels,
  // gives viewport 0 its place. The page's drawing waits for its first use.
  TSketchPage(TSketchFile* owner, HWND window, const RECT* rectangle);
  virtual ~TSketchPage();
  TSketchPage(const TSketchPage&) = delete;
  TSketchPage& operator=(const TSketchPage&) = delete;

  // Makes the page's screen context, and its data area unless a load made it first;
  // they become current.
  void InitKVCad(HWND window, const RECT* rectangle);
  // Makes the drawing on the first call, leaving the current values as they were; a
  // page becoming current calls it. A drawing costs the engine hundreds of kilobytes,
  // so the empty pages of a file wait until they are drawn or edited; a save writes a
  // page without one as an empty drawing.
  void EnsureDrawing();
  // Makes the data area alone on the first call: the records a load reads need no
  // screen context, which waits until the page is first drawn, printed or edited.
  void EnsureDataArea();
  // Whether the page holds a data area; its screen context may still wait.
  bool HasDrawing() const { return DataArea != nullptr; }
  bool IsSitePlanPage() const;
  bool IsEmpty() const;
  // The page's size in hundreds of inches, for a sketch panel made without a form.
  double PageWidthFactor() const { return PageWidth / 100; }
  double PageHeightFactor() const { return PageHeight / 100; }
  // A value of exactly 0 becomes 120; the world windows follow the page's size.
  void SetPrintScale(double value);
  // A new print scale under which the page's texts and labels keep their size on paper:
  // a text's height is a world length, fitted to the scale it was made at.
  void RescaleKeepingTextSizes(double value);
  // In a sketch measured in metres a paper inch shows PrintScale / 12 metres: the page's
  // scale as the ratio 1:N.
  double MetricScaleRatio() const;
  // From the sketch's unit to another: entities and blocks, areas' sizes, size labels
  // and fills, texts and dimension labels, and the page's fonts.
  void ConvertUnits(std::int32_t unit);
  // A negative value is a character height in pixels, any other a size in points.
  void SetTextFontSize(std::int32_t value);
  void SetDimensionFontSize(std::int32_t value);

  // The state of the program, as the page's sketch was given it.
  ProgramState& State() const;

  TSketchFile* Owner;
  double PageWidth = 7.75;
  double PageHeight = 6.2;
  std::int32_t DimensionPlacement = 0;
  TDrawableAreaList AreaList;
  // Areas whose outline an undo took away, until an undo brings back a closed outline
  // for them; the page's own, so that an area never moves to another page.
  TDrawableAreaList DetachedAreas;
  TDrawableTextList TextList;
  TDrawableBlockList BlockList;
  // None until the page's first use (EnsureDrawing; a load makes the data area alone):
  // a page without a data area holds no entities, areas or block inserts.
  data_area* DataArea = nullptr;
  scrn_glb* ScreenContext = nullptr;
  HDC MetafileDC = nullptr;
  // The device-space clip of the last printing of the page; owned.
  HRGN ClipRegion = nullptr;
  double PrintScale = 120;
  // The 1-based number of the area the calculated-areas dialog has chosen, 0 for none;
  // the screen pass draws that area with its breakdown.
  std::int32_t SelectedArea = 0;
  void SetSelectedArea(std::int32_t number) { SelectedArea = number; }
  // The display filter: how many of the first texts, dimension labels, icon inserts
  // and free-form lines are hidden.
  std::int32_t TextFilter = 0;
  std::int32_t DimensionFilter = 0;
  std::int32_t IconFilter = 0;
  std::int32_t FreeFormFilter = 0;
  bool FilterActive() const {
    return TextFilter != 0 || DimensionFilter != 0 || IconFilter != 0 || FreeFormFilter != 0;
  }
  // The fonts of the page's new texts and dimension labels; copies of the program's
  // defaults when the page is made.
  TFont TextFont;
  TFont DimensionFont;

 private:
  HWND window_;
  std::optional<RECT> rectangle_;
  bool drawingTried_ = false;
  bool dataAreaTried_ = false;

  void makeDataArea();

  void releaseLinks();
  void convertAreas(std::int32_t unit, double factor);
  void convertTexts(std::int32_t unit, double factor);
};

// The only writer of the current page's values (CurrentDataArea, CurrentDrawing and
// CurrentTextList). A scope makes values current while it lasts and gives back those
// from before when it ends; MakeCurrent changes them for good.
class CurrentPageScope {
 public:
  // The page's data area, drawing and text list, its drawing made if it has none yet;
  // without a page, none.
  static void MakeCurrent(TSketchPage* page);
  // The page's data area, made if it has none yet, its screen context as it is (none
  // before the page is first used) and its text list: what reading or freeing the
  // page's records needs.
  static void MakeRecordsCurrent(TSketchPage& page);

  // The page's values, as MakeCurrent gives them; without a page the values stay as
  // they are.
  explicit CurrentPageScope(TSketchPage* page);
  // Values of no page: a drawing of its own, or a snapshot's texts.
  CurrentPageScope(data_area* area, scrn_glb* drawing, TTextList* texts);
  // The stand-in for printing: the area and drawing take the place of the page's own,
  // in the page and as the current values; the text list stays. The page gets its own
  // back when the scope ends.
  static CurrentPageScope StandIn(TSketchPage& page, data_area* area, scrn_glb* drawing);
  ~CurrentPageScope();
  CurrentPageScope(const CurrentPageScope&) = delete;
  CurrentPageScope& operator=(const CurrentPageScope&) = delete;

  // The scope ends without giving the values back: those current then stay.
  void Keep() { kept_ = true; }

 private:
  CurrentPageScope(TSketchPage& page, data_area* area, scrn_glb* drawing);

  data_area* area_;
  scrn_glb* drawing_;
  TTextList* texts_;
  bool kept_ = false;
  TSketchPage* standingFor_ = nullptr;
  data_area* pageArea_ = nullptr;
  scrn_glb* pageDrawing_ = nullptr;
};

// The page's areas were added, removed, reshaped or renamed: whoever shows them hears
// of it.
void AnnounceAreasChanged(const TSketchPage& page);

// What a change of unit does to one area and one text, the page's or one coming from a
// sketch of another unit: the area measured again, its size label showing the size in
// the unit; the text placed and sized by the factor between the units, a dimension label
// worded in the new unit.
void MeasureConvertedArea(TDrawableArea& area, std::int32_t unit);
void ConvertText(TWindowsText& text, double factor, const SurveyTerms& terms);

// Viewport 0's grid style and status from the settings.
void ApplyGridSettings(scrn_glb* drawing, const TVornwinRegistry& settings);
// A DXF file read into the page's drawing, as a window opened for one reads it: rescaled
// to the sketch's units, its layers assigned to the page's drawing and every entity's box
// measured.
void ImportDxfDrawing(TSketchPage& page, const std::string& fileName);
// Removes type-0 entities and polylines without vertices; the list's current
// position stays, or goes to the head when its item went.
void PurgeEmptyEntities(data_area* area);
// Drops the page's areas whose outline is gone and its empty entities: what a page read
// from a file keeps once its areas are bound. The page is left current.
void CleanUpPage(TSketchPage& page);
// Polylines of two vertices that outline no area of the page.
std::int32_t CountFreeFormLines(const TSketchPage& page, const list_hdr* list);
// Zooms the viewport onto the world rectangle, its view as high as the rectangle is
// wide; the slot, or 0 without a drawing or viewport.
std::int32_t ZoomViewportToRect(scrn_glb* drawing, std::int32_t slot, const rect_2d& rectangle);

}  // namespace vorn

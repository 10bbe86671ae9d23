#pragma once
// The page printer: one object for one job on one target (a print job, a paint of the
// preview, a page metafile), made, used and destroyed by the same routine. It loads the
// sketch's page form, turns page lengths in inches from the paper's top-left corner
// into device units, and draws each page element's text in its font from the page-font
// file. Operations report 16-bit result codes, 1 for success; their texts go only to
// the trace log.
//
// The virtual operations keep the order of the page printer's operation table.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/drawable_page.h"
#include "app/model/sketch_form_layout.h"
#include "app/output/partner_rendering.h"
#include "platform/gdi/gdi.h"
#include "platform/print/printing.h"

namespace vorn {

class SketchWindow;
struct ProgramState;
class TDrawableArea;
class TSketchFile;
class TSketchPage;

// Page element ids: the fonts of the page-font file.
enum : std::int16_t {
  kSectionLabel = 1000,
  kFormTitle = 1001,
  kFieldLabel = 1002,
  kTableText = 1003,
  kSummaryText = 1004,
  kFooterText = 1005,
  kFieldValue = 1006,
  kSurveyText = 2000,
};

// Bits of the option word.
enum : std::uint32_t {
  kOptionCalcAddendum = 1u << 2,
  kOptionAllPages = 1u << 3,
  kOptionShowFrame = 1u << 4,
  kOptionShowPageBlocks = 1u << 5,
  kOptionShowSubject = 1u << 6,
  kOptionShowSectionLabels = 1u << 7,
  kOptionShadow = 1u << 11,
  kOptionSurveyAddendum = 1u << 12,
  kOptionLayoutPreview = 1u << 29,
  kOptionNoPageDrawing = 1u << 30,
  kOptionIntegrationPicture = 1u << 31,
};

// Result codes of the operations.
enum : std::int16_t {
  kPrintOk = 1,
  kFontNotFound = 2,
  kFontNotCreated = 3,
  kFontNotSelected = 4,
  kMetafileNotFound = 27,
  kMetafileNotLoaded = 28,
  kMetafileNotShown = 29,
  kNoMemory = 1280,
};

// The default printer's name, driver and port, each zero-terminated.
struct DefaultPrinterFields {
  std::array<char, 64> Name, Driver, Port;
};

struct TPageExtent {
  double Width = 0, Height = 0;
};

class TPagePrinter {
 public:
  static constexpr std::size_t kFontCacheSize = 20;
  static constexpr std::size_t kTitleLength = 81;
  // The left edge of the section labels down the side of a form, in inches.
  static constexpr double kSectionBarX = 0.28;

  // Target may be null (printing). On a metafile, texts are measured on a screen context
  // that the object holds. Only the integration's pictures are rendered for the partner.
  // The settings and the area code table are the state's.
  TPagePrinter(HDC target, std::int32_t formId, ProgramState& state, PartnerRendering partner = {});
  virtual ~TPagePrinter();
  TPagePrinter(const TPagePrinter&) = delete;
  TPagePrinter& operator=(const TPagePrinter&) = delete;

  virtual void LoadPrinterList();
  virtual void CopyLayoutRects();
  virtual void LoadForm();
  virtual void UpdateResolution();
  virtual void AttachSketch(SketchWindow& window);
  virtual void AttachPage(TSketchPage* page);
  virtual void SelectPage(std::int32_t index);
  virtual void FillGrayRect(std::uint8_t gray, double x, double y, double width, double height);
  virtual std::int16_t DrawPageFrame();
  virtual std::int16_t DrawLogo();
  virtual void DrawSketch(std::int32_t pageIndex);
  virtual void DrawScale(double x, double y);
  virtual void DrawCaseNumbers();
  virtual void DrawFooter();
  virtual void DrawComments();
  virtual void DrawExtras();
  virtual void DrawAreaSummary(std::int32_t lines, bool blockFlag, double x, double y,
                               TPageExtent& extent);
  virtual void DrawAreaBreakdown(std::int32_t lines, bool blockFlag, double x, double y,
                                 double heightLimit, TPageExtent& extent);
  virtual void DrawCommentTable(std::int32_t count, bool blockFlag, double x, double y,
                                double height, TPageExtent& extent);
  // The calculation block of one area; X or Y below 0, or no rows, only measures.
  virtual void DrawBreakdownAddendum(TDrawableArea& area, std::int32_t rowCount, double x, double y,
                                     TPageExtent& extent);
  // The addendum page of the overall page number (sketch pages first, then the
  // calculation and the survey addendum pages).
  virtual void DrawAddendumPage(std::int32_t pageNo);
  // -1 only counts, 0 draws every page, n draws overall page n; the page count, also
  // kept in CalcAddendumPages.
  virtual std::int32_t DrawCalculationAddenda(std::int32_t pageNo);
  // -1 only counts, 0 draws every page, n draws survey page n; the page count.
  virtual std::int32_t DrawSurveyAddenda(std::int32_t pageNo);
  // Survey page n's sheet, titles, subject block, frame and footer; nothing for a page
  // above SurveyAddendumPages.
  virtual void BeginSurveyAddendumPage(std::int32_t pageNo);
  virtual void EndSurveyAddendumPage(std::int32_t pageNo);
  virtual void DrawHorzRule(std::int32_t penWidth, double x, double y, double length);
  virtual void DrawVertRule(std::int32_t penWidth, double x, double y, double length);
  virtual void DrawBox(std::int32_t penWidth, double x, double y, double width, double height);
  virtual void DrawSubjectBlock(TPageExtent& extent);
  // The sketch's legal description: layout 1 in the page's survey block, 2 on survey
  // addendum pages. Selector -1 only counts, 0 draws every page, n only page n; the
  // number of pages the text takes.
  virtual std::int32_t DrawSurveyDescription(std::uint8_t layout, std::int32_t pageSelector);
  virtual bool PageIsSitePlan();
  // Prints the sketch's pages as one job on the printer object's printer.
  virtual std::int16_t PrintPages(SketchWindow& window, std::int32_t firstPage);
  virtual void SetPrintOptions(std::uint32_t value);
  // The index of the last entry of Printers that is the name exactly; 0 when none is.
  virtual std::int32_t FindPrinter(const std::string& name);
  // The object kept with entry `index` of Printers: the list keeps none, so none.
  virtual void* GetPrinterObject(std::int32_t index);
  // Where the profile's default printer stands in Printers; 0 when the profile names none.
  virtual std::int32_t GetDefaultPrinterIndex();
  virtual void SetPixelOrigin(std::int32_t x, std::int32_t y);
  // The page size in device units: width in the high 16 bits, height in the low.
  virtual std::int32_t SetZoom(double zoom);
  virtual bool GetElementFont(LOGFONTA& font, std::int16_t elementId);
  // One line in the element's font: mode 1 draws it in a label box; align 0 centres it
  // in the width, 1 starts it at x, 2 ends it at x + width. The width used, in inches.
  virtual double DrawElementText(std::int16_t elementId, std::uint8_t mode, double x, double y,
                                 double width, const std::string& text, std::uint8_t align);
  // Lines broken at blanks to fit the width, each drawn as DrawElementText draws it
  // (align kMeasureOnly only measures); x and y advance, lines counts them. The line height.
  static constexpr std::uint8_t kMeasureOnly = 255;
  virtual double DrawWrappedText(double& x, double& y, double width, std::int16_t elementId,
                                 std::uint8_t mode, const std::string& text, std::uint8_t align,
                                 std::int32_t& lines);
  virtual bool ReadElementFont(std::int16_t elementId, LOGFONTA& font);
  virtual bool WriteElementFontRecord(std::int16_t elementId, const LOGFONTA& font);
  virtual bool SaveElementFont(std::int16_t elementId, const LOGFONTA& font);
  virtual std::string GetErrorText(std::int32_t code);
  virtual void BuildSummaryLines(bool allPages, bool wholeNumbers, bool withBreakdownLines);

  // The area summary and the breakdown or the survey description in a summary region
  // of the form: 0 the page's, 1 the calculation addendum's.
  void PlaceSummaryRegion(int which);
  // The region's blocks: a site plan's survey description, else the summary and beside
  // it the comment table or the breakdown, each with as many rows as fit.
  void PlaceSummaryBlocks(int which, bool present, bool boxed, bool blockFlag, double available,
                          const TSummaryRegion& region);

  // Fills the fields from "Device" of the profile's "Windows" section (name, driver and
  // port, comma-separated), ".drv" added to the driver; an empty value leaves them. The
  // driver field.
  const char* GetDefaultPrinter(DefaultPrinterFields& fields);

  // Page lengths in device units: x gets XShift before it is turned.
  int DeviceX(double x) const;
  int DeviceY(double y) const;
  int DeviceWidth(double width) const;
  // Asks the printer object for the next sheet, only while a job runs on the printer's
  // context that this object draws on.
  void NewSheet();

  std::int32_t DimensionDecimals = 0;
  std::int32_t AreaDecimals = 0;
  std::int32_t PixelOrgX = 0, PixelOrgY = 0;
  std::int32_t ResolutionFactor = 1;
  std::int32_t DpiX = 0, DpiY = 0;
  double PrintMarginTop = 0, PrintMarginLeft = 0;
  TSketchBlock SketchRect;
  TPageFrame FrameRect;
  double XShift = 0.01;
  double LogoScaleX = 0, LogoScaleY = 0;
  double Zoom = 1.0;
  double PageOffsetX = 0, PageOffsetY = 0;
  std::string SubjectTitle, SketchTitle, SummaryTitle, FormTitle;
  std::vector<std::string> Printers;
  SketchWindow* Sketch = nullptr;
  TSketchPage* Page = nullptr;
  HDC RefDC = nullptr;
  HDC DC = nullptr;
  std::int32_t Technology = 0;
  bool LogoSuppressed = false;
  bool CalcAddendum = false;
  bool SurveyAddendum = false;
  bool AllPages = false;
  bool FontFailed = false;
  std::int32_t CurrentPageNo = 0;
  std::int32_t PageCount = 0;
  std::int32_t CalcAddendumPages = 0, SurveyAddendumPages = 0;
  std::int32_t TotalPages = 0;
  std::string LogoFileName;
  std::int32_t FormId = 0;
  ProgramState& State;
  PartnerRendering Partner;
  TSketchFormLayout Layout;
  double FontScale = 0.9;
  double PenScaleX = 1.0, PenScaleY = 1.0;
  double PageWidth = 0, PageHeight = 0;
  std::string FontFileName;
  bool FontWriteMode = false;
  bool ShowFrame = false, ShowPageBlocks = false, ShowSubject = false, ShowSectionLabels = false;
  bool NoViewportShift = false;
  bool Printing = false;
  std::int32_t FontSizeOffset = 0;
  std::uint32_t Options = 0;
  double TextWidthPad = 0.1;
  // What draws the page's entities into the sketch block; a test puts in one that fails.
  void (*PageDrawing)(TSketchPage& page, HDC dc,
                      const PagePlacement& placement) = PrintKVEntitiesByPage;

  // What BuildSummaryLines makes: four texts per area (code, name, size, running total
  // of the code), two per subtracted area (label, size), four per calculation piece
  // (area name, first dimension, second dimension with its kind's mark, piece area).
  std::vector<std::string> SummaryLines, LessLines, BreakdownLines;
  double LivingTotal = 0, BuildingTotal = 0;
  std::uint8_t BreakdownWidth = 7;
  bool HasStarredItems = false, HasDegreeItems = false;

 private:
  struct CachedFont {
    std::int16_t ElementId;
    LOGFONTA Font;
  };

  TSketchFile* sketchFile() const;
  // The element's font made for the target, or null.
  HFONT createElementFont(const LOGFONTA& record) const;
  double drawText(std::int16_t elementId, std::uint8_t mode, double x, double y, double width,
                  const std::string& bytes, std::uint8_t align);
  // Plain text in the element's font: align 0 centred in the width, 1 from x, 2 ending
  // at x + width. The width used.
  double text(std::int16_t elementId, double x, double y, double width, const std::string& line,
              std::uint8_t align) {
    return DrawElementText(elementId, 0, x, y, width, line, align);
  }
  // A block's box, with a shadow of the grey the depth wide down its right and along its
  // bottom when shadowed.
  struct BlockShadow {
    std::uint8_t Gray;
    double Depth;
  };
  void drawBlockFrame(BlockShadow shadow, bool shadowed, double x, double y, double width,
                      double height);
  void drawSubjectFields();
  // The subject block, the frame's box when the layout asks for one, the case numbers
  // and the footer, as a sketch page and a survey addendum page draw them.
  void drawSubjectFrameAndFooter();
  void drawGroupTotal(const std::string& total, double x, double y, bool& starred);
  void drawBreakdownPiece(std::size_t record, double x, double y);

  std::vector<CachedFont> fontCache_;
  bool ownsRefDC_ = false;
};

// The run-time folder of the page-font file and the logo, ending in "/".
std::string PageFilesFolder();

// A page printer with no target runs the job; the code of PrintPages, 0 when no
// sketch is given.
std::int16_t PrintSketchPages(SketchWindow& window, std::uint32_t options,
                              std::int32_t currentPage);
std::string GetPagePrinterErrorText(std::int32_t code);
// Sets the paper of the printer object's current printer (1 letter, 5 legal).
bool SetPrinterPaperSize(short paperCode);
std::int32_t AddendumPageCount(TPagePrinter& printer);

}  // namespace vorn

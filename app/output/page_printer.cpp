// The page printer's life, its option word, the form it loads, the sketch and page it
// draws, its resolution and its error texts.

#include "app/output/page_printer.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_window.h"
#include "app/output/page_forms.h"
#include "platform/print/printer_object.h"
#include "platform/stream/filer.h"

namespace vorn {
namespace {

// Bits 0 and 1 of the print dialog, and the calculation addendum.
constexpr std::uint32_t kLogoSuppressingOptions = 0b111;

}  // namespace

// An unset or empty variable gives an empty string, not "/", and the constructor then leaves the
// font and logo file names empty.
std::string PageFilesFolder() {
  const char* folder = std::getenv("KVLINK");
  if (!folder || !*folder) return {};
  std::string path = folder;
  if (path.back() != '/') path += '/';
  return path;
}

// The object is ready to draw with no options set. Callers set the options, then attach a sketch,
// then draw; the settings must exist, as they are read at once.
TPagePrinter::TPagePrinter(HDC target, std::int32_t formId, ProgramState& state,
                           PartnerRendering partner)
    : FormId(formId), State(state), Partner(std::move(partner)) {
  const TVornwinRegistry& settings = *State.VornwinRegistry;
  const std::string folder = PageFilesFolder();
  if (!folder.empty()) {
    FontFileName = folder + "default.vfl";
    LogoFileName = folder + "vrn8100.wmf";
  }
  // The settings hold hundredths: an offset of 25 is 0.25 inch, a font scale of 90 is 0.9.
  PageOffsetX = settings.Integer(setting::printing::XOffset) / 100.0;
  PageOffsetY = settings.Integer(setting::printing::YOffset) / 100.0;
  FontScale = settings.Integer(setting::printing::FontScalePercentage) / 100.0;
  DimensionDecimals = settings.Integer(setting::survey::SurveyUnitOfPrecision);
  // An area needs twice the decimals of its sides, up to four: 1 gives 2, while 2 and 3 both give
  // 4.
  AreaDecimals = std::min(2 * DimensionDecimals, 4);
  LoadPrinterList();
  SetPrintOptions(0);
  DC = target;
  if (DC) {
    Technology = GetDeviceCaps(DC, TECHNOLOGY);
    if (Technology == DT_METAFILE) {
      RefDC = CreateCompatibleDC(nullptr);
      ownsRefDC_ = true;
    }
  }
  // Comes last because it reads the resolution from DC and RefDC. With no target the resolution
  // stays 0 until PrintPages loads the form again on the printer's context.
  LoadForm();
}

TPagePrinter::~TPagePrinter() {
  // RefDC may also be the printer's context during a job, so only one made by the constructor is
  // deleted.
  if (ownsRefDC_) DeleteDC(RefDC);
}

void TPagePrinter::LoadPrinterList() { Printers = print::ThePrinter().Printers(); }

void TPagePrinter::SetPrintOptions(std::uint32_t value) {
  Options = value;
  CalcAddendum = value & kOptionCalcAddendum;
  SurveyAddendum = value & kOptionSurveyAddendum;
  LogoSuppressed = value & kLogoSuppressingOptions;
  ShowFrame = value & kOptionShowFrame;
  ShowPageBlocks = value & kOptionShowPageBlocks;
  ShowSubject = value & kOptionShowSubject;
  ShowSectionLabels = value & kOptionShowSectionLabels;
  // The frame overrules the two bits read above: the value 0x10 alone also shows the subject, and
  // the section labels then follow the text label style whatever their own bit says.
  if (ShowFrame) {
    ShowSubject = true;
    ShowSectionLabels = State.VornwinRegistry->Integer(setting::printing::TextLabelStyle) != 2;
  }
}

void TPagePrinter::CopyLayoutRects() {
  SketchRect = Layout.SketchBlock;
  PrintMarginTop = 0.1;
  PrintMarginLeft = 0.25;
  PageWidth = Layout.PaperWidth;
  PageHeight = Layout.PaperHeight;
  FrameRect = Layout.PageFrame;
}

// Gets the layout first, since the rectangles, page size and titles all derive from it. A form
// without a label for a title leaves that title empty, even if the settings hold a text; otherwise
// the text from the settings wins over the form's own label.
void TPagePrinter::LoadForm() {
  LoadSketchFormLayout(FormIdForLoading(FormId, Partner, State), &Layout);
  CopyLayoutRects();
  struct Title {
    std::string* Text;
    Setting<std::string> Key;
  };
  // The order must match Layout.TitleLabels, which the loop reads by the same index.
  const Title titles[] = {{&FormTitle, setting::printing::FormTitle},
                          {&SubjectTitle, setting::printing::FormSubjectLabel},
                          {&SketchTitle, setting::printing::FormSketchLabel},
                          {&SummaryTitle, setting::printing::FormSummaryLabel}};
  for (std::size_t i = 0; i < std::size(titles); ++i) {
    const std::string& label = Layout.TitleLabels[i].Text;
    const std::string& chosen = State.VornwinRegistry->Text(titles[i].Key);
    *titles[i].Text = label.empty()    ? std::string()
                      : chosen.empty() ? vstream::cutToCharacters(label, kTitleLength)
                                       : vstream::cutToCharacters(chosen, 255);
  }
  UpdateResolution();
}

void TPagePrinter::UpdateResolution() {
  if (!DC) return;
  HDC source = RefDC ? RefDC : DC;
  // The factor enlarges the resolution only when drawing straight onto a target that is not being
  // printed; a reference context or a print job uses the device's true figures.
  const int factor = RefDC || Printing ? 1 : ResolutionFactor;
  DpiX = GetDeviceCaps(source, LOGPIXELSX) * factor;
  DpiY = GetDeviceCaps(source, LOGPIXELSY) * factor;
}

TSketchFile* TPagePrinter::sketchFile() const {
  WindowInstance* instance = Sketch ? Sketch->Instance() : nullptr;
  return instance && instance->Block ? instance->Block->SketchFile : nullptr;
}

// The option word must be set before this call, as AllPages is taken from it here and not in
// SetPrintOptions. The current page is attached before the addenda are counted, and a window
// without a sketch counts as having no sketch pages.
void TPagePrinter::AttachSketch(SketchWindow& window) {
  Sketch = &window;
  TSketchFile* sketch = sketchFile();
  AttachPage(sketch ? sketch->CurrentPage : nullptr);
  AllPages = Options & kOptionAllPages;
  PageCount = sketch ? std::int32_t(sketch->Pages().size()) : 0;
  CalcAddendumPages = DrawCalculationAddenda(-1);
  SurveyAddendumPages = DrawSurveyAddenda(-1);
  // Added in 64 bits so that the sum cannot wrap before it is compared with the 32-bit limit.
  const std::int64_t total = std::int64_t(PageCount) + CalcAddendumPages + SurveyAddendumPages;
  if (total > std::numeric_limits<std::int32_t>::max())
    throw std::overflow_error("Too many pages to print");
  TotalPages = std::int32_t(total);
}

void TPagePrinter::AttachPage(TSketchPage* page) { Page = page; }

void TPagePrinter::SelectPage(std::int32_t index) {
  TSketchFile* sketch = sketchFile();
  const std::vector<TSketchPage*> pages = sketch ? sketch->Pages() : std::vector<TSketchPage*>();
  // An index outside the list attaches no page, yet the page number still becomes the index plus
  // one.
  AttachPage(index >= 0 && std::size_t(index) < pages.size() ? pages[std::size_t(index)] : nullptr);
  CurrentPageNo = index + 1;
}

std::int32_t TPagePrinter::FindPrinter(const std::string& name) {
  // A miss gives 0, which is also the place of the first printer, so callers cannot tell the two
  // apart.
  std::int32_t found = 0;
  for (std::size_t i = 0; i < Printers.size(); ++i)
    if (Printers[i] == name) found = std::int32_t(i);
  return found;
}

void* TPagePrinter::GetPrinterObject(std::int32_t) { return nullptr; }

std::int32_t TPagePrinter::GetDefaultPrinterIndex() {
  // Zeroed first, because GetDefaultPrinter leaves the fields alone when the profile names no
  // device; the search then runs with an empty name.
  DefaultPrinterFields fields{};
  GetDefaultPrinter(fields);
  return FindPrinter(fields.Name.data());
}

void TPagePrinter::SetPixelOrigin(std::int32_t x, std::int32_t y) {
  PixelOrgX = x;
  PixelOrgY = y;
}

// The zoom divides here and in the Device functions, so it must not be 0; a larger value makes the
// page smaller. A page of 8.5 by 11 inches at 300 dots per inch and zoom 2 gives 1275 in the high
// half and 1650 in the low.
std::int32_t TPagePrinter::SetZoom(double zoom) {
  Zoom = zoom;
  const auto width = std::int32_t(std::lround(DpiX * PageWidth / zoom));
  const auto height = std::int32_t(std::lround(DpiY * PageHeight / zoom));
  return std::int32_t(std::uint32_t(width) << 16 | std::uint32_t(height & 0xFFFF));
}

// Only positions get the shift: at 300 dots per inch and zoom 1, x = 1 with the default shift
// gives 303, while a width of 1 gives 300.
int TPagePrinter::DeviceX(double x) const { return int(std::lround((x + XShift) * DpiX / Zoom)); }
int TPagePrinter::DeviceY(double y) const { return int(std::lround(y * DpiY / Zoom)); }
int TPagePrinter::DeviceWidth(double width) const { return int(std::lround(width * DpiX / Zoom)); }

namespace {

std::string errorText(std::int32_t code) {
  static const char* const kTexts[] = {
      "No error was encountered.",
      "Could not find font in font file.",
      "Could not create specified font.",
      "Could not select font into context.",
      "Could not delete specified font.",
      "Could not create bitmap handle.",
      "Could not select bitmap into context.",
      "Could not delete bitamp handle.",
      "Could not create device context.",
      "Could not delete device context.",
      "Could not BltBit bitmap to context.",
      "Could not write text to context.",
      "Could not color bitmap background.",
      "Could not set viewport extents.",
      "Could not set window extents.",
      "Could not set specified color.",
      "Could not setup for printer.",
      "Could not load printer driver.",
      "LoadLibrary is not a valid function.",
      "Could not start printer document.",
      "Could not allocate DeviceMode handle.",
      "Could not lock Device Mode memory.",
      "Printer DC was not valid.",
      "Could not end printer document.",
      "Could not start new printer page.",
      "Could not end printer page.",
      "Could not find metafile.",
      "Could not load specified metafile.",
      "Could not display the metafile.",
  };
  if (code == kNoMemory) return "Could allocate sufficient memory.";
  // Codes count from 1, so the table's order is tied to the result codes: 27 reads entry 26, the
  // missing metafile. A text inserted in the middle would shift those after it. Code 0, which
  // PrintSketchPages returns without a sketch, falls through to the last text.
  if (code >= 1 && code <= std::int32_t(std::size(kTexts))) return kTexts[code - 1];
  return "An undocumented error has occured.";
}

}  // namespace

std::string TPagePrinter::GetErrorText(std::int32_t code) { return errorText(code); }

// The texts are the same for every printer, so none is made to look one up.
std::string GetPagePrinterErrorText(std::int32_t code) { return errorText(code); }

std::int32_t AddendumPageCount(TPagePrinter& printer) {
  // Both calls run in counting mode, so nothing is drawn.
  return printer.DrawCalculationAddenda(-1) + printer.DrawSurveyAddenda(-1);
}

}  // namespace vorn

/*
 * Keeps the settings in one macro list, VORN_SETTINGS, which calls whatever macro it is given with
 * the eight columns of a row. Here it is expanded into constexpr keys below setting::, where a
 * row's kind picks the C++ type through SettingValueOf, and that type decides which accessor of
 * TVornwinRegistry takes the key. Code that walks the settings instead of naming one goes through
 * SettingDefinitions and hands a definition to TVornwinRegistry::ValueOf. Both ways end in the
 * same lookup by group and value name, so those two strings identify a setting at run time, while
 * the namespace and identifier exist only for the compiler.
 */
#pragma once
// Every user setting of the program: its group key, value name, kind and default, and
// the typed key that code reads and writes it by, so that a key misnamed or read as
// another kind fails to compile.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorn {

// The kind fixes the type of a setting's key and tells which default column of its row counts.
// Five kinds share the four alternatives of TVornwinRegistry::Value, since Text and Path are both
// strings, so code that must tell a path from plain text has to look at the kind and not at the
// variant. The enumerators' names are also written bare in the table's rows, so renaming one means
// changing the rows that use it.
enum class SettingKind {
  // The default is the number column, 0 or 1, and the key is a Setting<bool>: "Center Sketch" has
  // 1 and so starts out on.
  Boolean,  // DWORD 0 or 1
  // The key is a Setting<std::int32_t>, as wide as the DWORD. The default passes through a double,
  // which holds each 32-bit integer exactly; the largest in the table is 8421504.
  Integer,  // DWORD
  // The defaults in the table are whole numbers, yet the key is still a Setting<double>, because
  // the kind decides the type and not the look of the number: "Snap Width" with 1 is read by Real,
  // not by Integer.
  Real,     // 8-byte binary double
  // The default is the text column taken as it stands, such as "JPG" for "Auto Save Extension";
  // the number column is 0 and means nothing.
  Text,     // string
  // The text column holds only the part below the program's folder. ProgramFolder ends in "/", so
  // a default such as "ICONS/" needs no separator in front. Not each path is a folder:
  // "AtPobSound" names the file DINK.WAV, so code that creates directories must not take the kind
  // alone as a sign of one.
  Path,     // string; the default lies in the program's folder
};

// One row a setting, in the order the settings are written: the namespace and name of its
// key below setting::, group key, value name, kind, default text (relative to the program's
// folder for paths), default number.
// clang-format off
#define VORN_SETTINGS(ROW) \
  ROW(cad, Scale, "CAD", "Scale", Real, "", 120) \
  ROW(cad, MetricScale, "CAD", "Metric Scale", Real, "", 36) \
  ROW(cad, EngineeringOnTitlebar, "CAD", "Engineering On Titlebar", Boolean, "", 0) \
  ROW(cad, ArchitecturalOnTitlebar, "CAD", "Architectural on Titlebar", Boolean, "", 1) \
  ROW(cad, ScaleToFit, "CAD", "Scale To Fit", Boolean, "", 0) \
  ROW(cad, CenterSketch, "CAD", "Center Sketch", Boolean, "", 1) \
  ROW(cad, MetricOnTitlebar, "CAD", "Metric on Titlebar", Boolean, "", 1) \
  ROW(cad, SaveScaleAsDefault, "CAD", "Save Scale As Default", Boolean, "", 1) \
  ROW(cad, GeometricsOn, "CAD", "Geometrics On", Boolean, "", 1) \
  ROW(cad, HorizontalGeometrics, "CAD", "Horizontal Geometrics", Boolean, "", 1) \
  ROW(cad, DiagonalGeometrics, "CAD", "Diagonal Geometrics", Boolean, "", 0) \
  ROW(cad, PerpendicularGeometrics, "CAD", "Perpendicular Geometrics", Boolean, "", 1) \
  ROW(cad, MidpointGeometrics, "CAD", "Midpoint Geometrics", Boolean, "", 0) \
  ROW(cad, ParallelGeometrics, "CAD", "Parallel Geometrics", Boolean, "", 0) \
  ROW(cad, TangentGeometrics, "CAD", "Tangent Geometrics", Boolean, "", 0) \
  ROW(cad, CenterGeometrics, "CAD", "Center Geometrics", Boolean, "", 0) \
  ROW(cad, MidpointChordGeometrics, "CAD", "Midpoint Chord Geometrics", Boolean, "", 1) \
  ROW(cad, ControlForcedEnhancedPop, "CAD", "Control Forced Enhanced Pop", Boolean, "", 0) \
  ROW(cad, StepOn, "CAD", "Step On", Real, "", 1) \
  ROW(cad, DecimalPlaces, "CAD", "Decimal Places", Integer, "", 2) \
  ROW(cad, DimensionPlacement, "CAD", "Dimension Placement", Integer, "", 1) \
  ROW(cad, DimensionDirection, "CAD", "Dimension Direction", Integer, "", 0) \
  ROW(cad, DimensionsInside, "CAD", "Dimensions Inside", Boolean, "", 0) \
  ROW(cad, Clockwise, "CAD", "Clockwise", Boolean, "", 1) \
  ROW(cad, DimensionStripping, "CAD", "Dimension Stripping", Boolean, "", 0) \
  ROW(cad, StripIfOver, "CAD", "Strip If Over", Integer, "", 10) \
  ROW(cad, DimensionsFollowCursor, "CAD", "Dimensions Follow Cursor", Boolean, "", 1) \
  ROW(cad, DimensionsMidLine, "CAD", "Dimensions Mid-Line", Boolean, "", 0) \
  ROW(cad, TextSeeThru, "CAD", "Text See-Thru", Boolean, "", 0) \
  ROW(cad, DimensionSuffix, "CAD", "Dimension Suffix", Text, "'", 0) \
  ROW(cad, SelectTopItemOnly, "CAD", "Select Top Item Only", Boolean, "", 0) \
  ROW(cad, RightClickOperation, "CAD", "Right Click Operation", Integer, "", 0) \
  ROW(cad, GridOn, "CAD", "Grid On", Boolean, "", 0) \
  ROW(cad, GridStyle, "CAD", "Grid Style", Integer, "", 0) \
  ROW(cad, GridTemplate, "CAD", "Grid Template", Boolean, "", 0) \
  ROW(cad, GridSpacing, "CAD", "Grid Spacing", Integer, "", 1) \
  ROW(cad, GridColor, "CAD", "Grid Color", Integer, "", 9004) \
  ROW(cad, UnitOfMeasure, "CAD", "Unit Of Measure", Integer, "", 0) \
  ROW(cad, ConvertToUnitOfMeasure, "CAD", "Convert To Unit Of Measure", Integer, "", 0) \
  ROW(cad, WhenOverThisAmount, "CAD", "When Over This Amount", Integer, "", 10000) \
  ROW(cad, AutoCenterSketch, "CAD", "Auto Center Sketch", Boolean, "", 1) \
  ROW(cad, AutoRescaleSketch, "CAD", "Auto Rescale Sketch", Boolean, "", 1) \
  ROW(cad, PromptForRescale, "CAD", "Prompt For Rescale", Boolean, "", 0) \
  ROW(cad, DecimalPrecision, "CAD", "Decimal Precision", Integer, "", 1) \
  ROW(cad, DrawPolylinesClosed, "CAD", "Draw Polylines Closed", Boolean, "", 0) \
  ROW(cad, PolygonSides, "CAD", "Polygon Sides", Integer, "", 5) \
  ROW(cad, ShowCrosshairCursors, "CAD", "Show Crosshair Cursors", Boolean, "", 0) \
  ROW(cad, ShowMouseCursorWithCrosshairs, "CAD", "Show Mouse Cursor with Crosshairs", Boolean, "", 1) \
  ROW(cad, ShowRiseAndRun, "CAD", "Show Rise and Run", Boolean, "", 1) \
  ROW(cad, MoveFromLastPoint, "CAD", "Move From Last Point", Boolean, "", 0) \
  ROW(cad, ShowDefineAreaDialogOnStartup, "CAD", "Show Define Area Dialog on startup", Boolean, "", 1) \
  ROW(cad, ShowFileOpenDialogOnStartup, "CAD", "Show File Open Dialog on startup", Boolean, "", 0) \
  ROW(cad, OrthoOn, "CAD", "Ortho On", Boolean, "", 0) \
  ROW(cad, OrthoRelativeToLastLine, "CAD", "Ortho Relative To Last Line", Boolean, "", 0) \
  ROW(cad, AutoSaveDrawings, "CAD", "Auto-Save Drawings", Integer, "", 1) \
  ROW(cad, POBTolerance, "CAD", "POB Tolerance", Integer, "", 8) \
  ROW(cad, SnapOn, "CAD", "Snap On", Boolean, "", 0) \
  ROW(cad, SnapWidth, "CAD", "Snap Width", Real, "", 1) \
  ROW(cad, SnapHeight, "CAD", "Snap Height", Real, "", 1) \
  ROW(cad, StepWidth, "CAD", "Step Width", Real, "", 1) \
  ROW(cad, StepHeight, "CAD", "Step Height", Real, "", 1) \
  ROW(cad, Threshhold, "CAD", "Threshhold", Real, "", 1) \
  ROW(cad, HandleType, "CAD", "Handle Type", Integer, "", 2) \
  ROW(cad, HandleSize, "CAD", "Handle Size", Integer, "", 8) \
  ROW(cad, CapsLockOverride, "CAD", "Caps-Lock Override", Boolean, "", 0) \
  ROW(cad, IconsFavoritesOrAll, "CAD", "Icons Favorites or All", Boolean, "", 0) \
  ROW(cad, AutoDisplay, "CAD", "Auto-Display", Boolean, "", 1) \
  ROW(cad, SurveyDecimalPrecision, "CAD", "Survey Decimal Precision", Integer, "", 1) \
  ROW(cad, Preview, "CAD", "Preview", Boolean, "", 1) \
  ROW(cad, MoveState, "CAD", "Move State", Boolean, "", 0) \
  ROW(cad, Summary, "CAD", "Summary", Integer, "", 0) \
  ROW(cad, AutoRotate, "CAD", "Auto-Rotate", Boolean, "", 1) \
  ROW(cad, InvertAreaOnSelection, "CAD", "Invert Area on Selection", Boolean, "", 0) \
  ROW(cad, AreaSqftSuffix, "CAD", "Area Sqft Suffix", Text, "'", 0) \
  ROW(cad, ConvertDimensionText, "CAD", "Convert Dimension Text", Text, "", 0) \
  ROW(cad, DragOn, "CAD", "Drag On", Boolean, "", 1) \
  ROW(cad, BeepWhenAtPob, "CAD", "Beep When At Pob", Boolean, "", 1) \
  ROW(cad, BeepWhenEditingEntity, "CAD", "Beep When Editing Entity", Boolean, "", 1) \
  ROW(cad, SaveStatus, "CAD", "Save Status", Integer, "", 1) \
  ROW(cad, Readme, "CAD", "Readme", Text, "Version 2 Readme.TXT", 0) \
  ROW(cad, DefaultPassword, "CAD", "Default Password", Text, "tulipfen", 0) \
  ROW(cad, OnlineManual, "CAD", "Online Manual", Text, "VORNWIN2.PDF", 0) \
  ROW(cad, AutoPostAreaName, "CAD", "Auto Post Area Name", Boolean, "", 1) \
  ROW(cad, AutoPostAreaSqft, "CAD", "Auto Post Area Sqft", Boolean, "", 1) \
  ROW(cad, StaticSketch, "CAD", "Static Sketch", Boolean, "", 0) \
  ROW(cad, ConvertAreaSuffixIndex, "CAD", "Convert Area Suffix Index", Integer, "", 0) \
  ROW(cad, ConvertAreaText, "CAD", "Convert Area Text", Text, "", 0) \
  ROW(cad, ConvertDimensionSuffixIndex, "CAD", "Convert Dimension Suffix Index", Integer, "", 0) \
  ROW(cad, Measurement, "CAD", "Measurement", Integer, "", 5) \
  ROW(cad, DefaultMeasurement, "CAD", "Default Measurement", Boolean, "", 0) \
  ROW(cad, FillColor, "CAD", "Fill Color", Integer, "", 0) \
  ROW(cad, CalculationType, "CAD", "Calculation Type", Integer, "", 0) \
  ROW(cad, UndoEnabled, "CAD", "Undo Enabled", Boolean, "", 0) \
  ROW(cad, UndoActivated, "CAD", "Undo Activated", Boolean, "", 1) \
  ROW(cad, DimOpaque, "CAD", "Dim Opaque", Boolean, "", 0) \
  ROW(cad, DimInline, "CAD", "Dim Inline", Boolean, "", 0) \
  ROW(cad, AutoPostGroup, "CAD", "Auto Post Group", Boolean, "", 0) \
  ROW(restricted, Cell0, "Restricted", "Cell0", Text, "Filename", 0) \
  ROW(restricted, Cell1, "Restricted", "Cell1", Text, "File Number", 0) \
  ROW(restricted, Cell2, "Restricted", "Cell2", Text, "Address", 0) \
  ROW(restricted, Cell3, "Restricted", "Cell3", Text, "Case Number", 0) \
  ROW(directories, ProgramDirectory, "Directories", "Program Directory", Path, "", 0) \
  ROW(directories, OpenFileDirectory, "Directories", "Open File Directory", Path, "DATA/", 0) \
  ROW(directories, SaveFileDirectory, "Directories", "Save File Directory", Path, "DATA/", 0) \
  ROW(directories, AutoSaveDirectory, "Directories", "Auto-Save Directory", Path, "DATA/AUTOSAVE/", 0) \
  ROW(directories, AutoSaveImageDirectory, "Directories", "Auto-Save Image Directory", Path, "DATA/", 0) \
  ROW(directories, AutoSaveImage, "Directories", "Auto-Save Image", Boolean, "", 0) \
  ROW(directories, ImageName, "Directories", "Image Name", Text, "%f-%n", 0) \
  ROW(directories, SaveAllPages, "Directories", "Save All Pages", Boolean, "", 0) \
  ROW(directories, IconsDirectory, "Directories", "Icons Directory", Path, "ICONS/", 0) \
  ROW(directories, DXFDirectory, "Directories", "DXF Directory", Path, "DATA/", 0) \
  ROW(directories, AreaCodeTableDirectory, "Directories", "Area Code Table Directory", Path, "", 0) \
  ROW(directories, AutoSaveExtension, "Directories", "Auto Save Extension", Text, "JPG", 0) \
  ROW(sound, AtPobSound, "Sound", "AtPobSound", Path, "DINK.WAV", 0) \
  ROW(sound, AutoLoad, "Sound", "autoload", Boolean, "", 1) \
  ROW(sound, CloseOnCopy, "Sound", "closeoncopy", Boolean, "", 1) \
  ROW(sound, AutoCenter, "Sound", "autocenter", Boolean, "", 1) \
  ROW(sound, AutoScale, "Sound", "autoscale", Boolean, "", 1) \
  ROW(survey, SurveyTestCloseOn, "Survey", "Survey Test Close On", Boolean, "", 0) \
  ROW(survey, SurveyAutoCenterSketch, "Survey", "Survey Auto Center Sketch", Boolean, "", 0) \
  ROW(survey, SurveyAutoRescaleSketch, "Survey", "Survey Auto Rescale Sketch", Boolean, "", 0) \
  ROW(survey, SurveyPromptForRescale, "Survey", "Survey Prompt For Rescale", Boolean, "", 0) \
  ROW(survey, SurveyCallType, "Survey", "Survey Call Type", Integer, "", 0) \
  ROW(survey, SurveyDisableBreakdowns, "Survey", "Survey Disable Breakdowns", Boolean, "", 1) \
  ROW(survey, SurveyDisplayCallNumbers, "Survey", "Survey Display Call Numbers", Boolean, "", 1) \
  ROW(survey, SurveyExpandInputDialog, "Survey", "Survey Expand Input Dialog", Boolean, "", 0) \
  ROW(survey, SurveyShortCalls, "Survey", "Survey Short Calls", Boolean, "", 0) \
  ROW(survey, SurveyBearingType, "Survey", "Survey Bearing Type", Integer, "", 1) \
  ROW(survey, SurveyUnitOfPrecision, "Survey", "Survey Unit of Precision", Integer, "", 1) \
  ROW(survey, SurveyConicChords, "Survey", "Survey Conic Chords", Integer, "", 128) \
  ROW(rosette, AbsoluteAngle, "rosette", "Absolute Angle", Boolean, "", 0) \
  ROW(always_show, IconSizingDialog, "Always Show Toggles", "Icon Sizing Dialog", Boolean, "", 1) \
  ROW(always_show, AutoSaveDialog, "Always Show Toggles", "Auto-Save Dialog", Boolean, "", 1) \
  ROW(always_show, TextEntryDialog, "Always Show Toggles", "Text Entry Dialog", Boolean, "", 0) \
  ROW(always_show, Readme, "Always Show Toggles", "Readme", Boolean, "", 1) \
  ROW(always_show, DeleteItemsDialog, "Always Show Toggles", "Delete Items Dialog", Boolean, "", 1) \
  ROW(always_show, IconSelectionDialog, "Always Show Toggles", "Icon Selection Dialog", Boolean, "", 0) \
  ROW(always_show, SurveyInputDialog, "Always Show Toggles", "Survey Input Dialog", Boolean, "", 1) \
  ROW(form_prompts, PropertyAddress, "Form Prompts", "Property Address", Text, "Property Address", 0) \
  ROW(form_prompts, City, "Form Prompts", "City", Text, "City", 0) \
  ROW(form_prompts, County, "Form Prompts", "County", Text, "County", 0) \
  ROW(form_prompts, State, "Form Prompts", "State", Text, "State", 0) \
  ROW(form_prompts, Zip, "Form Prompts", "Zip", Text, "Zip", 0) \
  ROW(form_prompts, Borrower, "Form Prompts", "Borrower", Text, "Borrower", 0) \
  ROW(form_prompts, LenderOrClient, "Form Prompts", "Lender or Client", Text, "Lender/Client", 0) \
  ROW(form_prompts, LenderOrClientAddress, "Form Prompts", "Lender or Client Address", Text, "L/C Address", 0) \
  ROW(form_prompts, AppraiserName, "Form Prompts", "Appraiser Name", Text, "Appraiser Name", 0) \
  ROW(form_prompts, AppraiserAddress, "Form Prompts", "Appraiser Address", Text, "Appr Address", 0) \
  ROW(form_prompts, CaseNumber, "Form Prompts", "Case Number", Text, "Case No", 0) \
  ROW(form_prompts, FileNumber, "Form Prompts", "File Number", Text, "File No", 0) \
  ROW(assessor, AssessorCodeTableSort, "Assessor", "Assessor Code Table Sort", Integer, "", 2) \
  ROW(printing, PrintingScale, "Printing", "Printing Scale", Real, "", 600) \
  ROW(printing, XOffset, "Printing", "X Offset", Integer, "", 0) \
  ROW(printing, YOffset, "Printing", "Y Offset", Integer, "", 0) \
  ROW(printing, FontScalePercentage, "Printing", "Font Scale Percentage", Integer, "", 90) \
  ROW(printing, TextLabelStyle, "Printing", "Text Label Style", Integer, "", 0) \
  ROW(printing, FormTitle, "Printing", "Form Title", Text, "", 0) \
  ROW(printing, FormSubjectLabel, "Printing", "Form Subject Label", Text, "", 0) \
  ROW(printing, FormSketchLabel, "Printing", "Form Sketch Label", Text, "", 0) \
  ROW(printing, FormSummaryLabel, "Printing", "Form Summary Label", Text, "", 0) \
  ROW(printing, Enumerated, "Printing", "Enumerated", Boolean, "", 0) \
  ROW(printing, FormOptionBits, "Printing", "Form Option bits", Integer, "", 56) \
  ROW(printing, ShowFileName, "Printing", "Show File Name", Boolean, "", 0) \
  ROW(printing, FormAddendaTitle, "Printing", "Form Addenda Title", Text, "", 0) \
  ROW(printing, FormBreakdownLabel, "Printing", "Form Breakdown Label", Text, "", 0) \
  ROW(printing, MetafileScaleFactor, "Printing", "Metafile Scale Factor", Real, "", 1) \
  ROW(printing, ViewportScaleFactor, "Printing", "Viewport Scale Factor", Real, "", 1) \
  ROW(printing, PrintOptionBits, "Printing", "Print Option bits", Integer, "", 56) \
  ROW(printing, NumberOfCopies, "Printing", "Number Of Copies", Integer, "", 1) \
  ROW(printing, PrinterIndex, "Printing", "Printer Index", Integer, "", 0) \
  ROW(printing, InitialFormID, "Printing", "Initial Form ID", Integer, "", 256) \
  ROW(printing, ImageSizeMultiplier, "Printing", "Image Size Multiplier", Real, "", 1) \
  ROW(printing, AutoSaveColorDepth, "Printing", "Auto Save Color Depth", Integer, "", 24) \
  ROW(v2, TrazelMode, "v2", "TrazelMode", Integer, "", 0) \
  ROW(v2, ExportBreakdown, "v2", "ExportBreakdown", Boolean, "", 1) \
  ROW(v2, FormColor, "v2", "FormColor", Integer, "", 8421504) \
  ROW(v2, FullScreen, "v2", "fullscreen", Boolean, "", 0) \
  ROW(v2, FileToolbar, "v2", "filetoolbar", Boolean, "", 1) \
  ROW(v2, DrawToolbar, "v2", "drawtoolbar", Boolean, "", 1) \
  ROW(v2, OptionsToolbar, "v2", "optionstoolbar", Boolean, "", 1) \
  ROW(v2, PaletteToolbar, "v2", "palettetoolbar", Boolean, "", 1) \
  ROW(v2, PageToolbar, "v2", "pagetoolbar", Boolean, "", 1) \
  ROW(v2, RosetteToolbar, "v2", "rosettetoolbar", Boolean, "", 1) \
  ROW(v2, AutoAddAreas, "v2", "autoaddareas", Boolean, "", 0)
// clang-format on

struct SettingDefinition {
  // The group is needed beside the name, because a name alone can be ambiguous: "Readme" is a Text
  // setting in "CAD" and a Boolean one in "Always Show Toggles". Like the other views here it owns
  // no characters, so what it points to must outlive the definition, as a string literal does.
  std::string_view group;
  // The name has to match letter for letter, since the settings map compares by plain string
  // order, in which case counts: the table has "Engineering On Titlebar" but "Architectural on
  // Titlebar". It may differ from the key's identifier, as "fullscreen" does from FullScreen.
  // Changing it makes it another setting, and a value stored under the old name is no longer
  // found.
  std::string_view name;
  // Says which of the two defaults below applies and, except for the difference between Text and
  // Path, which alternative the variant from ValueOf holds.
  SettingKind kind;
  // Default of a Text or Path setting; the rows of the other kinds leave it empty and give their
  // default in the number.
  std::string_view text;
  // Default of a Boolean, Integer or Real setting. One double column serves all three, so the
  // value must be converted to the kind's own type before it is stored: a variant holding a double
  // where a bool is expected would not answer a read of the bool alternative.
  double number;
};

// The order of the elements matters to whoever saves, as it is the order of writing. The list is
// handed out by const reference, so a walk copies nothing and cannot change a default for others.
const std::vector<SettingDefinition>& SettingDefinitions();

// A setting's key, typed by the value the setting holds.
template <typename Value>
struct Setting {
  // Value appears in no member: it is only a tag in the type. Keys of different kinds are thus
  // unrelated types without a conversion between them, and passing setting::cad::Scale, a
  // Setting<double>, to Integer is a compile error rather than a wrong read at run time.
  std::string_view group;
  // Group comes first and name second, and both are views, so the compiler does not notice a key
  // built by hand with the two swapped; the keys made from the table avoid this by taking them
  // from fixed columns.
  std::string_view name;
};

// A setting that holds a number; a Boolean one holds 0 or 1.
using NumberSetting = std::variant<Setting<bool>, Setting<std::int32_t>>;

// The general case is the string, which covers Text and Path without specializations of their own.
// A kind added to the enum therefore becomes a string key silently unless it gets a specialization
// here.
template <SettingKind Kind>
struct SettingValueOf {
  using type = std::string;
};
// A Setting<bool> is also one of the two alternatives of NumberSetting, so a switch can be passed
// to Number and SetNumber as well as to Boolean.
template <>
struct SettingValueOf<SettingKind::Boolean> {
  using type = bool;
};
// The fixed-width type is the one the Integer accessors and the variant use; the three must stay
// the same, or the keys stop matching them.
template <>
struct SettingValueOf<SettingKind::Integer> {
  using type = std::int32_t;
};
// Real keys are no alternative of NumberSetting, so Number does not accept them and a fraction
// cannot be lost that way.
template <>
struct SettingValueOf<SettingKind::Real> {
  using type = double;
};

// Turns one row into one key. The row for "Decimal Places" becomes, in setting::cad, the constant
// DecimalPlaces of type Setting<std::int32_t> holding {"CAD", "Decimal Places"}; its default 2 is
// dropped, as a key carries no default. Each row reopens its namespace, so the same identifier may
// stand in two groups, as Readme does, while a repeat within one fails to compile. Two identifiers
// with the same group and name would compile and share one value. Being inline, a key is one
// object however many sources include the header.
#define VORN_SETTING_KEY(space, key, group, name, kind, text, number)                 \
  namespace setting::space {                                                          \
  inline constexpr Setting<SettingValueOf<SettingKind::kind>::type> key{group, name}; \
  }
// The expansion must follow the specializations above: using SettingValueOf for a kind before it
// is specialized is an error. It takes no semicolon, because each row ends in the closing brace of
// its namespace. Only the helper macro is undefined afterwards; VORN_SETTINGS stays defined, so a
// source that includes this header can expand the rows in its own way. A row appended to the list
// needs a backslash on the row before it, and a changed column count must be matched in each macro
// passed as ROW.
VORN_SETTINGS(VORN_SETTING_KEY)
#undef VORN_SETTING_KEY

}  // namespace vorn

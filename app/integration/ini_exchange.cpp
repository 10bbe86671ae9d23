// Keys compare without regard to case and a write keeps every other line, as the
// partner's INI functions expect. Numbers are written the same in every locale.

#include "app/integration/ini_exchange.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <filesystem>

#include "app/model/advise.h"
#include "app/model/number_text.h"
#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/page_exports.h"
#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "app/model/page_text_helpers.h"
#include "app/dialogs/print_dialog.h"
#include "platform/picture/picture_files.h"
#include "platform/settings/ini_file.h"
#include "platform/stream/streams.h"
#include "platform/win/value_text.h"

namespace vorn {

namespace {

// Joins one subject field to its key in the request and its key in the answer, which can differ:
// FileNo is read from ParcelNumber and written as ParcelNum.
struct SubjectKey {
  const char* imported;
  const char* exported;
  TSubjectInformation::Field field;
};

// In the order the answer lists them.
constexpr std::array<SubjectKey, 9> kSubjectKeys{
    {{"ParcelType", "ParcelType", TSubjectInformation::CaseNo},
     {"ParcelNumber", "ParcelNum", TSubjectInformation::FileNo},
     {"Owner", "Owner", TSubjectInformation::Borrower},
     {"Address", "Address", TSubjectInformation::PropertyAddress},
     {"City", "City", TSubjectInformation::City},
     {"State", "State", TSubjectInformation::State},
     {"Zip", "Zip", TSubjectInformation::Zip},
     {"County", "County", TSubjectInformation::County},
     {"Lender", "Lender", TSubjectInformation::LenderClient}}};

// The comment table's three groups: a header line and the ten lines under it.
constexpr int kTableGroups = 3;
constexpr int kLinesPerGroup = 11;

// A whole number counts as true unless it is 0; otherwise only "true" and "yes" do, in any case
// and with blanks around them. So "2" and " YES " are true, while "0", "on" and an empty value are
// false.
bool isTrue(const std::string& value) {
  const QString text = QString::fromStdString(value).trimmed();
  bool number = false;
  const long long parsed = text.toLongLong(&number);
  if (number) return parsed != 0;
  return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
         text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// Counts in QString characters rather than bytes, so a UTF-8 letter of several bytes is not split
// at the limit.
std::string cut(const std::string& text, std::size_t characters) {
  return QString::fromStdString(text).left(qsizetype(characters)).toStdString();
}

// Empty fields are skipped, so a value that the partner's file already has under such a key stays
// there.
void writeSubject(settings::IniFile& ini, const TSubjectInformation& subject) {
  for (const SubjectKey& key : kSubjectKeys)
    if (const std::string& value = subject.Fields[key.field]; !value.empty())
      ini.writeString("Subject", key.exported, value);
}

// Sketch comments are written even when empty and count from Line1. Empty table lines are left
// out.
void writeComments(settings::IniFile& ini, const TSketchFile& sketch) {
  const std::vector<std::string>& lines = sketch.SketchComments.CommentLines;
  for (std::size_t line = 0; line < lines.size(); ++line)
    ini.writeString("Comment1", "Line" + std::to_string(line + 1), lines[line]);
  const std::vector<std::string>& table = sketch.CommentTable.CommentLines;
  for (int group = 0; group < kTableGroups; ++group) {
    const std::string section = "Comment2_Header" + std::to_string(group + 1);
    for (int offset = 0; offset < kLinesPerGroup; ++offset) {
      const auto line = static_cast<std::size_t>(group * kLinesPerGroup + offset);
      if (line >= table.size() || table[line].empty()) continue;
      // The number is the position in the whole table and does not restart with each group. Group
      // 1 starts at 1 * 11 = 11, which becomes the Header of Comment2_Header2, and the next line
      // is its Line12.
      ini.writeString(section, offset == 0 ? "Header" : "Line" + std::to_string(line), table[line]);
    }
  }
}

// Areas are numbered through the whole sketch, not for each page. With two areas on page 1 and one
// on page 2, the last is section Area3 with Page 2. A page without areas still uses up its page
// number.
void writeAreas(settings::IniFile& ini, const TSketchFile& sketch) {
  int number = 1;
  int pageNumber = 1;
  for (const TSketchPage* page : sketch.Pages()) {
    for (const TDrawableArea* area : page->AreaList.Areas()) {
      const std::string section = "Area" + std::to_string(number++);
      TDDAList* codes = sketch.State.DDAList;
      // The code written is the name from the sketch's area table; without a table or a match, the
      // area's own type text stands in for it.
      const TDDA* definition = codes ? FindAreaType(*codes, area->AreaType) : nullptr;
      ini.writeInteger(section, "Page", pageNumber);
      ini.writeString(section, "Name", area->AreaName);
      ini.writeString(section, "Code", definition ? definition->Name() : area->AreaType);
      ini.writeString(section, "Floor_area", FormatFixed(area->SqFt, 2));
      ini.writeString(section, "Perimeter", FormatFixed(area->Perimeter, 2));
      ini.writeString(section, "Wall_area", FormatFixed(area->WallArea, 2));
      ini.writeString(section, "Multiplier", FormatFixed(area->Multiplier, 2));
    }
    ++pageNumber;
  }
}

// Saves each page as a BMP file and records its name under Images, so the answer holds file names
// and not pictures.
void writeImages(settings::IniFile& ini, const TSketchFile& sketch) {
  constexpr int kBitsPerPixel = 8;
  constexpr int kOwnQuality = 0;
  std::int32_t pageNumber = 1;
  for (TSketchPage* page : sketch.Pages()) {
    const std::string fileName = BmpFileName(pageNumber);
    {
      // Makes this page the current one while it is drawn; the inner block ends that before the
      // next page's turn.
      CurrentPageScope scope(page);
      SaveAsRasterImage(*page, fileName, picture::kBmp, kBitsPerPixel, kOwnQuality);
    }
    ini.writeString("Images", "Page" + std::to_string(pageNumber), fileName);
    ++pageNumber;
  }
}

}  // namespace

// Marks the window as opened through the exchange file, even when it has no sketch yet, and
// remembers the delete request for DeleteIniFileIfAsked and WriteIniExport, so it must run before
// them on the same object.
void IniExchange::ReadIniImportSubject(WindowInstance& instance, const std::string& exchangeFile) {
  if (!instance.Block) return;
  instance.Block->IntegrationFlags |= kOpenedByIniIntegration;
  const settings::IniFile ini(exchangeFile);
  deleteScriptFile_ = isTrue(ini.readString("ImportData", "DeleteScriptFile", ""));
  TSketchFile* sketch = instance.Block->SketchFile;
  if (!sketch) return;
  // All nine fields are replaced: a key that the file lacks reads as empty and clears its field.
  // Longer values are cut to the field's limit.
  for (const SubjectKey& key : kSubjectKeys)
    sketch->Subject.Fields[key.field] = cut(ini.readString("ImportData", key.imported, ""),
                                            TSubjectInformation::kMaximumLengths[key.field]);
}

// The error code keeps remove from throwing; a file that is already gone or locked is passed over
// silently.
void IniExchange::DeleteIniFileIfAsked(const std::string& exchangeFile) const {
  std::error_code error;
  if (deleteScriptFile_) std::filesystem::remove(exchangeFile, error);
}

// Collects the whole answer in held writes and commits it once at the end. The page pictures are
// files of their own, saved before that commit, so they can remain on disk when it fails. Without
// a sketch nothing is written.
void IniExchange::WriteIniExport(WindowInstance& instance, const std::string& exchangeFile) const {
  const TSketchFile* sketch = instance.Block ? instance.Block->SketchFile : nullptr;
  if (!sketch) return;
  TFrmPrintAdvise wait;
  wait.setWindowTitle(QStringLiteral("Exporting Data"));
  wait.SetMessage(QStringLiteral("Saving export data to disk file."));
  wait.show();
  // Lets the wait window paint before the long work below keeps the event loop from running.
  QCoreApplication::processEvents();
  settings::IniFile ini(exchangeFile);
  // The partner's file stays as it was until the whole answer takes its place; asked to
  // delete it, the answer replaces it, so that a full disk never leaves the partner a
  // deleted script or half an answer.
  ini.holdWrites(deleteScriptFile_);
  writeSubject(ini, sketch->Subject);
  writeComments(ini, *sketch);
  writeAreas(ini, *sketch);
  writeImages(ini, *sketch);
  // Only a stream error from the commit becomes a message to the user; other exceptions, and those
  // of the steps above, go on to the caller.
  try {
    ini.commitWrites();
  } catch (const vstream::StreamError& error) {
    AdviseMessage("The answer to the forms program could not be written; its file \"" +
                  exchangeFile + "\" is left as it was. " + error.what());
  }
}

}  // namespace vorn

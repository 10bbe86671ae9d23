// Listing the sketches of a folder by their subject, sorting by any column and finding
// the first row that begins with the search text.

#include "app/ui/find_file_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/ui/help.h"
#include "app/ui/my_controls.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// Reads the header of each sketch in the open folder and shows name, file number, address and case
// number in a table. A column is tied to its data by its title, not its number, because the titles
// come from the settings and the user can drag columns. The entries are kept apart from the table:
// sorting reorders them, rebuilds table and search list from them, and selects the row that fits
// the search text. Code here must keep apart a column's logical index, which the table's items
// use, and its position on screen.
constexpr int kColumns = 4;
// The titles of the columns by their place.
constexpr Setting<std::string> kTitleSettings[kColumns] = {
    setting::restricted::Cell0, setting::restricted::Cell1, setting::restricted::Cell2,
    setting::restricted::Cell3};
// These titles are also the ones field recognises; a column with another title stays without data.
constexpr const char* kDefaultTitles[kColumns] = {"Filename", "File Number", "Address",
                                                  "Case Number"};
// Subject fields: file number, property address, case number.
constexpr std::size_t kFileNumberField = 1;
constexpr std::size_t kAddressField = 2;
constexpr std::size_t kCaseNumberField = 0;
constexpr std::size_t kTitleLength = 255;

std::string cut(const std::string& text, std::size_t width) { return text.substr(0, width); }

// The entry's field that a column titled so shows; none for another title.
const std::string* field(const FoundFile& entry, const QString& title) {
  if (title == "Filename") return &entry.FileName;
  if (title == "File Number") return &entry.FileNumber;
  if (title == "Address") return &entry.Address;
  if (title == "Case Number") return &entry.CaseNumber;
  return nullptr;
}

// Only the title decides, so an empty entry will do; the pointer into it is compared and not kept.
bool namesField(const QString& title) {
  const FoundFile probe;
  return field(probe, title) != nullptr;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
}

}  // namespace

std::vector<FoundFile> FindSketchFiles(const std::string& folder) {
  std::vector<FoundFile> entries;
  const QDir directory(QString::fromStdString(folder));
  // QDir matches the pattern without regard to case, so "plan.vn2" is listed too. Order is left to
  // the sort below.
  const QStringList names = directory.entryList(
      {QStringLiteral("*.VN2")}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
  for (const QString& name : names) {
    // The name is set before reading, so a file whose header cannot be read is still listed, with
    // its other columns empty.
    FoundFile entry{name.toStdString(), {}, {}, {}};
    try {
      SketchPreview preview(Program());
      // Zero means the header was read; the sketch is checked as well before its subject is used.
      if (ReadSketchFileHeader(preview, directory.filePath(name).toStdString()) == 0 &&
          preview.Sketch) {
        const auto& fields = preview.Sketch->Subject.Fields;
        entry.FileNumber = cut(fields[kFileNumberField], 20);
        entry.Address = cut(fields[kAddressField], 50);
        entry.CaseNumber = cut(fields[kCaseNumberField], 25);
      }
    } catch (const std::exception&) {
      // The file stays listed by its name.
    }
    entries.push_back(std::move(entry));
  }
  // Stable, so names that differ only in case keep the order in which the folder gave them.
  std::stable_sort(entries.begin(), entries.end(), [](const FoundFile& a, const FoundFile& b) {
    return lessIgnoringCase(a.FileName, b.FileName);
  });
  return entries;
}

TFindFileDialog::TFindFileDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Find File"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("&Search String:"), this);
  Edit1 = new TMyComboBox(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->TypeAhead = true;
  label->setBuddy(Edit1);
  layout->addWidget(label);
  layout->addWidget(Edit1);

  FileListGrid = new QTableWidget(0, kColumns, this);
  FileListGrid->setObjectName(QStringLiteral("FileListGrid"));
  FileListGrid->verticalHeader()->hide();
  FileListGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FileListGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FileListGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // From here on position and logical index may differ: after Address is dragged to the front,
  // position 0 holds logical column 2.
  FileListGrid->horizontalHeader()->setSectionsMovable(true);
  FileListGrid->horizontalHeader()->setSectionsClickable(true);
  layout->addWidget(FileListGrid);

  cbSaveSettings = new QCheckBox(QStringLiteral("Save Settings"), this);
  // Enabled once a column has been moved, since the order of the titles is what it saves.
  cbSaveSettings->setEnabled(false);
  layout->addWidget(cbSaveSettings);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpIndex(); });
  connect(FileListGrid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
  connect(FileListGrid->horizontalHeader(), &QHeaderView::sectionMoved, this,
          [this] { cbSaveSettings->setEnabled(true); });
  // The signal gives the logical index while SortByColumn takes the position on screen, hence the
  // conversion.
  connect(FileListGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int logical) {
            SortByColumn(FileListGrid->horizontalHeader()->visualIndex(logical));
          });

  // Nothing has been moved yet, so column and position are the same. The titles must stand before
  // fillGrid, which picks each cell's field by them.
  for (int column = 0; column < kColumns; ++column) {
    const std::string title = Program().VornwinRegistry
                                  ? Program().VornwinRegistry->Text(kTitleSettings[column])
                                  : std::string(kDefaultTitles[column]);
    FileListGrid->setHorizontalHeaderItem(column,
                                          new QTableWidgetItem(QString::fromStdString(title)));
  }
  const std::string folder =
      Program().VornwinRegistry
          ? win::mapPath(Program().VornwinRegistry->Text(setting::directories::OpenFileDirectory))
          : std::string();
  entries_ = FindSketchFiles(folder);
  // The rows must exist first, since QTableWidget does not take items for rows outside its count.
  FileListGrid->setRowCount(static_cast<int>(entries_.size()));
  fillGrid();
  resize(560, 400);
}

// Saves however the dialog was closed, Cancel included, as long as the box is checked. The child
// widgets can still be read here because Qt deletes them later, in the base class destructor.
TFindFileDialog::~TFindFileDialog() {
  if (!cbSaveSettings->isChecked() || !Program().VornwinRegistry) return;
  const QHeaderView* header = FileListGrid->horizontalHeader();
  // Writes the titles in screen order: with Address dragged to the front, Cell0 becomes "Address",
  // and the next dialog opens with that column first.
  for (int position = 0; position < kColumns; ++position) {
    const QString title =
        FileListGrid->horizontalHeaderItem(header->logicalIndex(position))->text();
    Program().VornwinRegistry->SetText(kTitleSettings[position],
                                       cut(title.toStdString(), kTitleLength));
  }
}

// Gives a position on screen, not a logical index, and 0 when no column has that title.
int TFindFileDialog::FileNameColumn() const {
  const QHeaderView* header = FileListGrid->horizontalHeader();
  for (int position = 0; position < kColumns; ++position) {
    const int logical = header->logicalIndex(position);
    if (FileListGrid->horizontalHeaderItem(logical)->text() == "Filename") return position;
  }
  return 0;
}

std::string TFindFileDialog::SelectedFileName() const {
  const QList<QTableWidgetSelectionRange> ranges = FileListGrid->selectedRanges();
  if (ranges.isEmpty()) return {};
  // Back to the logical index, which item expects, so the name is found wherever its column was
  // dragged.
  const int logical = FileListGrid->horizontalHeader()->logicalIndex(FileNameColumn());
  const QTableWidgetItem* cell = FileListGrid->item(ranges.front().topRow(), logical);
  return cell ? cell->text().toStdString() : std::string();
}

// Rebuilds cells and search list from entries_ in its present order. setItem deletes the item it
// replaces, so repeated sorting leaves none behind. The search list takes the texts of the sorted
// column, row by row.
void TFindFileDialog::fillGrid() {
  Edit1->clear();
  const QHeaderView* header = FileListGrid->horizontalHeader();
  const int sortLogical = header->logicalIndex(sortColumn_);
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    for (int column = 0; column < kColumns; ++column)
      if (const std::string* value =
              field(entries_[row], FileListGrid->horizontalHeaderItem(column)->text()))
        FileListGrid->setItem(static_cast<int>(row), column,
                              new QTableWidgetItem(QString::fromStdString(*value)));
    if (const QTableWidgetItem* sorted = FileListGrid->item(static_cast<int>(row), sortLogical))
      Edit1->addItem(sorted->text());
  }
}

void TFindFileDialog::SortByColumn(int column) {
  sortColumn_ = column;
  const QString title =
      FileListGrid->horizontalHeaderItem(FileListGrid->horizontalHeader()->logicalIndex(column))
          ->text();
  // Taken before fillGrid, which clears the combo and the typed text with it, and put back
  // afterwards so that the search carries over to the new column.
  const QString search = Edit1->currentText();
  // For a title without a field, field returns null and the comparison below would dereference it;
  // such a column leaves the order as it is.
  if (namesField(title)) {
    // Stable, so an earlier sort remains within equal values: by Address and then by File Number,
    // files with the same number stay ordered by address.
    std::stable_sort(entries_.begin(), entries_.end(), [&](const FoundFile& a, const FoundFile& b) {
      return lessIgnoringCase(*field(a, title), *field(b, title));
    });
  }
  fillGrid();
  Edit1->setEditText(search);
  searchRow();
}

// Selects the first row whose sorted column begins with the search text, ignoring case: "12" finds
// "12 Oak" but not "112 Oak". An empty text or no match selects the first row.
void TFindFileDialog::searchRow() {
  // An empty table has no first row to fall back on.
  if (FileListGrid->rowCount() == 0) return;
  const QString search = Edit1->currentText().toUpper();
  const int logical = FileListGrid->horizontalHeader()->logicalIndex(sortColumn_);
  int found = 0;
  if (!search.isEmpty())
    for (int row = 0; row < FileListGrid->rowCount(); ++row)
      if (const QTableWidgetItem* cell = FileListGrid->item(row, logical);
          cell && cell->text().toUpper().startsWith(search)) {
        found = row;
        break;
      }
  FileListGrid->selectRow(found);
  FileListGrid->scrollToItem(FileListGrid->item(found, 0), QAbstractItemView::PositionAtTop);
}

}  // namespace vorn

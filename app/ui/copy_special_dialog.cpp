// "Copy Special": the page picture, its preview, and its copies to the clipboard and
// to a file.

#include "app/ui/copy_special_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <vector>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/dialogs/page_layout_dialog.h"
#include "app/output/page_pictures.h"
#include "app/output/page_printer.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/modal_runner.h"

namespace vorn {
namespace {

// The picture record's extents are the page metafile's in thirteenths.
constexpr LONG kExtentFactor = 13;

}  // namespace

// The option bits start as the stored PrintOptionBits and are changed in this object alone, so a
// toggle here does not alter the setting.
TDCopySpecial::TDCopySpecial(TSketchForm& form, QWidget* parent)
    : QDialog(parent),
      PaintBox(new TMFBox(this)),
      form_(form),
      options_(
          std::uint32_t(Program().VornwinRegistry->Integer(setting::printing::PrintOptionBits))) {
  setWindowTitle(QStringLiteral("Copy Special"));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  int width = int(std::lround(0.55 * screen.width()));
  const int height = int(std::lround(0.9 * screen.height()));
  // A landscape screen gets half the width: 1920 by 1080 gives 1056 by 972, and since 972 is less
  // than 1056 the width becomes 528.
  if (height < width) width = int(std::lround(width / 2.0));
  resize(width, height);

  auto* menus = new QMenuBar(this);
  QMenu* copy = menus->addMenu(QStringLiteral("&Copy"));
  Clipboard1 = copy->addAction(QStringLiteral("&Clipboard"), this, [this] { copyToClipboard(); });
  Image1 = copy->addAction(QStringLiteral("&Image"), this, [this] { copyToFile(); });
  Pages1 = copy->addAction(QStringLiteral("&Pages"), this, [this] { nextPage(); });
  Exit1 = copy->addAction(QStringLiteral("E&xit"), this, &QDialog::reject);
  QMenu* view = menus->addMenu(QStringLiteral("&View"));
  Form1 = view->addAction(QStringLiteral("&Form"), this, [this] { toggle(kOptionShowFrame); });
  Data1 = view->addAction(QStringLiteral("&Data"), this, [this] { toggle(kOptionShowPageBlocks); });
  Sketch1 =
      view->addAction(QStringLiteral("&Sketch"), this, [this] { toggle(kOptionNoPageDrawing); });
  for (QAction* item : {Form1, Data1, Sketch1}) {
    item->setCheckable(true);
    item->setChecked(true);
  }
  auto* tools = new QToolBar(this);
  tools->addAction(QStringLiteral("Pages"), this, [this] { nextPage(); })
      ->setToolTip(QStringLiteral("Change current page"));
  tools->addAction(QStringLiteral("File"), this, [this] { copyToFile(); })
      ->setToolTip(QStringLiteral("Copy to file"));
  tools->addAction(QStringLiteral("Close"), this, &QDialog::reject)
      ->setToolTip(QStringLiteral("Close this dialog"));
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menus);
  layout->addWidget(tools);
  layout->addWidget(PaintBox, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->setContentsMargins(15, 0, 15, 0);
}

// The paint box is a child widget and is destroyed after this body, so it is handed an empty
// picture before the metafile it was showing is deleted.
TDCopySpecial::~TDCopySpecial() {
  PaintBox->SetPicture({});
  if (picture_.hMF) DeleteMetaFile(picture_.hMF);
}

// The picture is built first because its proportions set the height of the box. At a dialog width
// of 528 the box is 348 wide, and extents in the ratio 8500 to 11000 make it 450 high. The 30
// added to the width covers the layout's two side margins of 15.
int TDCopySpecial::Execute() {
  DrawOptions();
  const int boxWidth = width() - 180;
  const int boxHeight =
      picture_.xExt > 0 ? int(std::lround(double(boxWidth) * picture_.yExt / picture_.xExt)) : 0;
  PaintBox->setFixedSize(boxWidth, boxHeight);
  resize(boxWidth + 30, PaintBox->sizeHint().height() + boxHeight + 50);
  return RunModal(*this);
}

// Rebuilds the picture for page_ and options_. The index goes in as the wanted page, and what the
// call leaves in it is taken as the page count: 3 gives lastPage_ 2 and enables Pages, 1 disables
// it.
void TDCopySpecial::DrawOptions() {
  std::int32_t index = page_;
  METAFILEPICT page{};
  BuildPageMetafile(form_, index, options_, page);
  lastPage_ = index - 1;
  Pages1->setEnabled(index > 1);
  // The box lets go of the old picture before its handle is deleted. After that picture_ owns the
  // new handle, which the next redraw or the destructor deletes.
  PaintBox->SetPicture({});
  if (picture_.hMF) DeleteMetaFile(picture_.hMF);
  picture_ = {MM_ANISOTROPIC, page.xExt * kExtentFactor, page.yExt * kExtentFactor, page.hMF};
  PaintBox->SetPicture(picture_);
}

void TDCopySpecial::nextPage() {
  page_ = page_ >= lastPage_ ? 0 : page_ + 1;
  DrawOptions();
}

void TDCopySpecial::toggle(std::uint32_t bit) {
  options_ ^= bit;
  DrawOptions();
}

// The first call, without a buffer, returns the size and the second fills the bytes. With no
// metafile the vector stays empty.
void TDCopySpecial::copyToClipboard() {
  std::vector<char> bytes(picture_.hMF ? GetMetaFileBitsEx(picture_.hMF, 0, nullptr) : 0);
  if (!bytes.empty()) GetMetaFileBitsEx(picture_.hMF, UINT(bytes.size()), bytes.data());
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/x-wmf"), QByteArray(bytes.data(), qsizetype(bytes.size())));
  data->setImageData(PaintBox->grab().toImage());
  // The clipboard takes ownership of the data object, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
  reject();
}

void TDCopySpecial::copyToFile() {
  const std::optional<std::string> chosen =
      RunTypedSaveDialog(this, {"Save Data to File", "Metafile *.WMF", "WMF", "", ""});
  if (chosen && picture_.hMF) {
    // The extension is replaced, so "plan.txt" is saved as "plan.WMF". Deleting the returned
    // handle frees the copy in memory and leaves the file on disk.
    const std::string name = std::filesystem::path(*chosen).replace_extension(".WMF").string();
    if (HMETAFILE copy = CopyMetaFileA(picture_.hMF, name.c_str())) DeleteMetaFile(copy);
  }
  // Reached after a cancelled file choice too, so the dialog closes either way.
  reject();
}

}  // namespace vorn

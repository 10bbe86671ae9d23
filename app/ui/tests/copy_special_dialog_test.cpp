// "Copy Special": its size, the page stepping, the view switches and the copies to the
// clipboard and to a metafile file.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/dialogs/page_layout_dialog.h"
#include "app/ui/copy_special_dialog.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/modal_runner.h"
#include "app/ui/tests/ui_fixture.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "app/model/program_state.h"

namespace vorn {
namespace {

class CopySpecialTest : public SketchWindowFixture {
 protected:
  void TearDown() override {
    SetModalScript({});
    SetFileDialogRunner({});
    SketchWindowFixture::TearDown();
  }
  // Runs the dialog; the check sees it while it is shown.
  void run(const std::function<void(TDCopySpecial&)>& check) {
    TDCopySpecial dialog(*form);
    SetModalScript([&](QDialog&) {
      check(dialog);
      return dialog.result();
    });
    EXPECT_EQ(dialog.Execute(), QDialog::Rejected);
  }
  static int darkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 128;
    return count;
  }
};

TEST_F(CopySpecialTest, CaptionAndSize) {
  TDCopySpecial dialog(*form);
  EXPECT_EQ(dialog.windowTitle(), "Copy Special");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  int width = int(std::lround(0.55 * screen.width()));
  const int height = int(std::lround(0.9 * screen.height()));
  if (height < width) width = int(std::lround(width / 2.0));
  EXPECT_EQ(dialog.size(), QSize(width, height));
}

TEST_F(CopySpecialTest, PagesCycleAndOnePageHasNone) {
  run([](TDCopySpecial& dialog) { EXPECT_FALSE(dialog.Pages1->isEnabled()); });
  form->Add1Click();
  run([](TDCopySpecial& dialog) {
    EXPECT_TRUE(dialog.Pages1->isEnabled());
    dialog.Pages1->trigger();
    EXPECT_EQ(dialog.PageIndex(), 1);
    dialog.Pages1->trigger();
    EXPECT_EQ(dialog.PageIndex(), 0);
  });
}

TEST_F(CopySpecialTest, UncheckingSketchLeavesTheDrawingOut) {
  const pnt_3d start{-40, -40, 0}, end{40, 40, 0};
  kv_update_entity_list(CurrentDataArea, 0, kv_construct_line(CurrentDataArea, &start, &end));
  run([&](TDCopySpecial& dialog) {
    const int withDrawing = darkPixels(dialog.PaintBox->grab().toImage());
    dialog.Sketch1->trigger();
    EXPECT_FALSE(dialog.Sketch1->isChecked());
    EXPECT_TRUE(dialog.Options() & 0x40000000u);
    EXPECT_LT(darkPixels(dialog.PaintBox->grab().toImage()), withDrawing);
    dialog.Sketch1->trigger();
    EXPECT_EQ(dialog.Options() & 0x40000000u, 0u);
  });
}

TEST_F(CopySpecialTest, ImageWritesAWindowsMetafileNamedWmf) {
  std::string asked;
  FileDialogRunner runner;
  runner.SaveTyped = [&](QWidget*, const TypedSaveRequest& request) {
    asked = request.Title + "|" + request.TypeCaption + "|" + request.Extension;
    return std::optional<std::string>((root / "plan.txt").string());
  };
  SetFileDialogRunner(runner);
  run([](TDCopySpecial& dialog) { dialog.Image1->trigger(); });
  EXPECT_EQ(asked, "Save Data to File|Metafile *.WMF|WMF");
  const std::filesystem::path written = root / "plan.WMF";
  ASSERT_TRUE(std::filesystem::exists(written));
  QProcess convert;
  convert.start("wmf2svg", {QString::fromStdString(written.string()), "-o",
                            QString::fromStdString((root / "plan.svg").string())});
  ASSERT_TRUE(convert.waitForFinished(60000));
  EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
  EXPECT_GT(std::filesystem::file_size(root / "plan.svg"), 0u);
}

TEST_F(CopySpecialTest, ClipboardHoldsTheMetafileAndAnImageOfThePreview) {
  QSize box;
  run([&](TDCopySpecial& dialog) {
    box = dialog.PaintBox->size();
    dialog.Clipboard1->trigger();
  });
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_GT(data->data("image/x-wmf").size(), 18);
  EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), box);
}

}  // namespace
}  // namespace vorn

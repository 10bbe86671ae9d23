// Every kind of file the program writes for a user, saved the way a user or a forms
// program saves it, where saving cannot go through: a full disk and a read-only file
// leave the older file as it was and are reported, while a symbolic link and the
// leftover of a killed save are handled as any save handles them.

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/handheld/tests/test_registration.h"
#include "app/model/dde_status.h"
#include "app/program/program.h"
#include "app/dialogs/print_dialog.h"
#include "app/ui/area_workbook.h"
#include "app/ui/macro_commands.h"
#include "app/ui/modal_runner.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/print/printer_object.h"
#include "platform/print/printing.h"
#include "platform/stream/streams.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0x8000;  // the macro's answer when it did what it was asked
const std::vector<std::uint8_t> kOlder{'o', 'l', 'd', 'e', 'r'};

std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// A writer as the user reaches it: the save, and what the user is told when it fails
// (the writer's own message, or the file's name before the system's reason), and the
// file's name before the system's reason where the writer's own message comes first.
struct Writer {
  const char* kind;
  const char* fileName;  // upper case, as the macro language hands names on
  const char* failure;
  const char* reason = nullptr;
};

const Writer kWriters[] = {
    {"picture", "PAGE.JPG", "Error saving graphics file: ", "PAGE.JPG\". "},
    {"bitmap picture", "PAGE.BMP", "Error saving graphics file: ", "PAGE.BMP\". "},
    {"plain metafile", "PAGE.SMF", "PAGE.SMF\". "},
    {"handheld file", "HOUSE.PVN", "Error creating PVN file.", "HOUSE.PVN\". "},
    {"printed file", "PAGES.PDF", "Unable to execute SendSketchToPrinter"},
    {"printed file through the print dialog", "DIALOG.PDF",
     "Unable to execute SendSketchToPrinter"},
    {"workbook", "AREAS.XLSX", "Could not save "},
};

class FileWritersTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    configHome.emplace("XDG_CONFIG_HOME", root / "xdg_config");
    start();
    ASSERT_NO_FATAL_FAILURE(RegisterInTestStore(root / "xdg_config", PVFILES_MODULE));
    form = active();
    drawRectangle(form, 0, 40, 30, "GLA1", "First Floor");
    form->Block()->IntegrationFlags |= kBoundToDdeClient;
    frame->SetIntegrationActive(true);
    const auto& printers = print::ThePrinter().Printers();
    Program().VornwinRegistry->SetInteger(
        setting::printing::PrinterIndex,
        int(std::ranges::find(printers, print::kPdfPrinter) - printers.begin()));
    folder = root / "target";
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
    print::ThePrinter().SetOutputFile("");
    frame->SetIntegrationActive(false);
    for (TSketchForm* each : frame->Windows().SketchForms()) each->SetModified(false);
    configHome.reset();
    FileCommandTest::TearDown();
  }

  // Saves the sketch's page as the writer writes it; the macro's answer where the save
  // is a macro command (true for done).
  std::optional<bool> save(const Writer& writer, const fs::path& file) {
    boxes.clear();
    SetDdeStatusText("OPEN");
    const std::string kind = writer.kind;
    if (kind.starts_with("printed file")) {
      saves.push_back(file.string());
      // The sketch has no subject yet, so printing asks for one first: OK as it stands.
      SetModalScript([](QDialog&) { return int(QDialog::Accepted); });
      const bool batch = kind == "printed file";
      if (!batch) pressOkInThePrintDialog();
      const int answer = ExecuteMacroCommand(*frame, batch ? "FILE;BATCHPRINT" : "FILE;PRINT");
      SetModalScript({});
      return answer == kDone;
    }
    if (kind == "workbook") {
      saves.push_back(file.string());
      answers = {IDNO};  // not opened afterwards
      frame->Excel1Click();
      return std::nullopt;
    }
    return ExecuteMacroCommand(*frame, "FILE;SAVEAS;" + file.string()) == kDone;
  }

  // The print dialog is left with OK once it shows; the macro runs the queued events
  // before it opens the dialog.
  void pressOkInThePrintDialog() {
    auto* poll = new QTimer(frame);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
      auto* dialog = dynamic_cast<TPrintDlg*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->deleteLater();
      poll->stop();
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "&OK") return button->click();
      ADD_FAILURE() << "no OK button";
    });
    poll->start(10);
  }

  // A small file system of its own, filled up after the older file is written; false
  // when it cannot be mounted. It is mounted in a mount namespace of this thread's own,
  // which the system drops with its mounts however the test ends.
  bool mountFullDisk() {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
      return false;
    mounted = true;
    return true;
  }
  void fillDisk() {
    std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }

  // The older file, unharmed, and nothing else left behind; exactly one box, the
  // writer's own.
  void expectRefused(const Writer& writer, const fs::path& older, std::optional<bool> answer,
                     std::vector<std::string> names, fs::perms mode) {
    if (answer) {
      EXPECT_FALSE(*answer) << "the macro answered done";
    }
    EXPECT_EQ(vstream::loadFile(older), kOlder);
    EXPECT_EQ(fs::status(older).permissions(), mode);
    std::ranges::sort(names);
    EXPECT_EQ(listing(folder), names);
    const std::vector<std::string> messages = told();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(writer.failure), std::string::npos) << messages[0];
    if (writer.reason) {
      // The forms program's status item keeps the whole sentences that fit: a long name
      // may leave the reason behind it out, never a piece of the name.
      const std::string named = writer.reason;
      const bool fitted = boxes.empty() && messages[0].ends_with(named.substr(0, named.size() - 1));
      EXPECT_TRUE(fitted || messages[0].find(named) != std::string::npos) << messages[0];
    }
  }

  // The boxes shown and the message the bound client is advised of.
  std::vector<std::string> told() const {
    std::vector<std::string> messages = boxes;
    constexpr std::string_view kAdvised = "ADVISE:15001 ";
    if (DdeStatusText().starts_with(kAdvised))
      messages.push_back(DdeStatusText().substr(kAdvised.size()));
    return messages;
  }

  // The workbook asks whether to open what it saved; nothing tells of a failure.
  void expectSaved(const Writer& writer, std::optional<bool> answer) {
    if (answer) {
      EXPECT_TRUE(*answer) << "the macro answered failed";
    }
    for (const std::string& message : told())
      EXPECT_EQ(message.find(writer.failure), std::string::npos) << message;
  }

  TSketchForm* form = nullptr;
  fs::path folder;
  bool mounted = false;
  std::optional<ScopedEnvironment> configHome;
};

TEST_F(FileWritersTest, AFullDiskKeepsTheOlderFileAndSaysSo) {
  if (!mountFullDisk()) GTEST_SKIP() << "mounting a small file system needs root";
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.kind);
    const fs::path file = folder / writer.fileName;
    vstream::saveAtomically(file, kOlder);
    const fs::perms mode = fs::status(file).permissions();
    ASSERT_NO_FATAL_FAILURE(fillDisk());
    const std::optional<bool> answer = save(writer, file);
    expectRefused(writer, file, answer, {writer.fileName, "filler"}, mode);
    fs::remove(file);
    fs::remove(folder / "filler");
  }
}

// Root may write any file, so a file without a write permission bit stands for one the
// user may not write.
TEST_F(FileWritersTest, AReadOnlyFileIsRefusedWithTheReason) {
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.kind);
    const fs::path file = folder / writer.fileName;
    vstream::saveAtomically(file, kOlder);
    fs::permissions(file, readOnly);
    const std::optional<bool> answer = save(writer, file);
    expectRefused(writer, file, answer, {writer.fileName}, readOnly);
    fs::remove(file);
  }
}

TEST_F(FileWritersTest, ALinkKeepsPointingAtTheFileItNamesWhichKeepsItsMode) {
  const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.kind);
    const fs::path real = folder / "REAL";
    const fs::path link = folder / writer.fileName;
    vstream::saveAtomically(real, kOlder);
    fs::permissions(real, privateMode);
    fs::create_symlink("REAL", link);
    const std::optional<bool> answer = save(writer, link);
    expectSaved(writer, answer);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "REAL");
    EXPECT_GT(fs::file_size(real), kOlder.size());
    EXPECT_EQ(fs::status(real).permissions(), privateMode);
    std::vector<std::string> names{"REAL", writer.fileName};
    std::ranges::sort(names);
    EXPECT_EQ(listing(folder), names);
    fs::remove(link);
    fs::remove(real);
  }
}

TEST_F(FileWritersTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.kind);
    const fs::path file = folder / writer.fileName;
    vstream::saveAtomically(file, kOlder);
    const fs::path leftOver = file.string() + ".tmp" + std::to_string(gone) + "-1";
    vstream::saveAtomically(leftOver, kOlder);
    const std::optional<bool> answer = save(writer, file);
    expectSaved(writer, answer);
    EXPECT_GT(fs::file_size(file), kOlder.size());
    EXPECT_EQ(listing(folder), std::vector<std::string>{writer.fileName});
    fs::remove(file);
  }
}

}  // namespace
}  // namespace vorn

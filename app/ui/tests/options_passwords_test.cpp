// The advanced options' undo switch, and the two passwords with their files and dialogs.

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program/program.h"
#include "app/ui/advanced_options_dialog.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "app/ui/password_dialogs.h"
#include "app/ui/passwords.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

// Drives the advanced options dialog and the two password dialogs through their own widgets, then
// checks the registry, the password files and the recorded message boxes. OptionsTest starts the
// program and only then empties the box recorder, so a test sees just the boxes it causes.
// PasswordTest adds a script that fills in the modal set-password dialog; it has to be installed
// before the click that opens the dialog. Rebuilding the program in mid-test shows what was kept
// on disk rather than in memory.
class OptionsTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    start();
    win::clearRecordedMessageBoxes();
  }
  static std::vector<std::string> boxes() {
    std::vector<std::string> texts;
    for (const win::MessageBoxRequest& box : win::recordedMessageBoxes())
      texts.push_back(box.caption + ": " + box.text);
    return texts;
  }
};

TEST_F(OptionsTest, UndoSwitchTellsOfTheRestartOnlyWhenClicked) {
  {
    TAdvancedOptionsDialog options;
    EXPECT_FALSE(options.UndoActivate->isEnabled());
    EXPECT_TRUE(options.UndoEnabled->isEnabled());
    EXPECT_FALSE(options.UndoEnabled->isChecked());
    options.OKBtnClick();
    EXPECT_TRUE(boxes().empty());
  }
  {
    TAdvancedOptionsDialog options;
    QTest::mouseClick(options.UndoEnabled, Qt::LeftButton);
    options.reject();
    EXPECT_FALSE(Program().VornwinRegistry->Boolean(setting::cad::UndoEnabled));
  }
  // The recorder is not cleared between the three dialogs, so the single box expected at the end
  // also proves that the cancelled one showed nothing.
  TAdvancedOptionsDialog options;
  QTest::mouseClick(options.UndoEnabled, Qt::LeftButton);
  options.OKBtnClick();
  EXPECT_TRUE(Program().VornwinRegistry->Boolean(setting::cad::UndoEnabled));
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "Option Changed: Any changes require a restart of Vornay Windows."});
}

class PasswordTest : public OptionsTest {
 protected:
  void TearDown() override {
    // The script captures this test object, so it is dropped before the fixture is torn down.
    SetModalScript({});
    OptionsTest::TearDown();
  }
  // The set-password dialog answers with the three entries, typed.
  void answer(const QString& current, const QString& next, const QString& verify) {
    // The entries are captured by value because the script runs later, when a button opens the
    // dialog. A second call replaces the script; the captions go on collecting.
    SetModalScript([=, this](QDialog& dialog) {
      auto& ask = dynamic_cast<TSetPasswordDialog&>(dialog);
      captions.push_back(ask.windowTitle());
      QTest::keyClicks(ask.CurrentPasswordEdit, current);
      QTest::keyClicks(ask.NewPasswordEdit, next);
      QTest::keyClicks(ask.VerifyPasswordEdit, verify);
      ask.OKBtnClick();
      return ask.result();
    });
  }
  std::vector<std::uint8_t> fileOf(PasswordKind kind) {
    return vstream::loadFile(PasswordFileName(kind));
  }
  void restart() {
    program.reset();
    start();
  }
  std::vector<QString> captions;
};

TEST_F(PasswordTest, RecordHoldsTheLengthAndScrambledCharacters) {
  const PasswordRecord record = EncodePassword("Barn&Owl7");
  EXPECT_EQ(record[0], 9);
  // Byte 0 is the length, so the nine characters lie in bytes 1 to 9 and must not be readable
  // there.
  EXPECT_NE(std::string(record.begin() + 1, record.begin() + 10), "Barn&Owl7");
  EXPECT_TRUE(std::all_of(record.begin() + 10, record.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(DecodePassword(record), "Barn&Owl7");
  // Bytes outside printable ASCII must survive the round trip too.
  const std::string high = "\xff\x01\x80zZ";
  EXPECT_EQ(DecodePassword(EncodePassword(high)), high);
  // A record keeps at most 20 characters: of 25 the last five are dropped.
  EXPECT_EQ(DecodePassword(EncodePassword(std::string(25, 'q'))), std::string(20, 'q'));
}

TEST_F(PasswordTest, AChangeIsWrittenAndReadByTheNextStart) {
  EXPECT_EQ(HeldPassword(PasswordKind::Administrative), "tulipfen");
  EXPECT_EQ(HeldPassword(PasswordKind::FormPrompts), "tulipfen");
  TAdministrativeDialog admin;
  answer("tulipfen", "Barn&Owl7", "Barn&Owl7");
  admin.Password->click();
  EXPECT_EQ(boxes(), std::vector<std::string>{"Password Change: Password change successful."});
  const std::vector<std::uint8_t> bytes = fileOf(PasswordKind::Administrative);
  // The file is one whole 256-byte record, however short the password. The assertion also guards
  // the read of bytes[0] below.
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_FALSE(std::filesystem::exists(PasswordFileName(PasswordKind::FormPrompts)));

  restart();
  EXPECT_EQ(HeldPassword(PasswordKind::Administrative), "Barn&Owl7");
  EXPECT_EQ(HeldPassword(PasswordKind::FormPrompts), "tulipfen");
}

TEST_F(PasswordTest, RefusedEntriesChangeNothing) {
  TAdministrativeDialog admin;
  // Only the case of the old password is wrong and the new entries agree, so the comparison must
  // be case-sensitive.
  answer("TULIPFEN", "other", "other");
  admin.Button1->click();
  // Now the old password is right and the two new entries differ, which leads to the second
  // message.
  answer("tulipfen", "other", "othr");
  admin.Button1->click();
  // Two captions prove that both clicks reached the dialog, so the refusals came from its checks.
  EXPECT_EQ(captions,
            (std::vector<QString>{"Set Form Prompts Password", "Set Form Prompts Password"}));
  EXPECT_EQ(boxes(), (std::vector<std::string>{"Password Error: Old password does not match.",
                                               "Password Error: New passwords do not match."}));
  EXPECT_EQ(HeldPassword(PasswordKind::FormPrompts), "tulipfen");
  EXPECT_FALSE(std::filesystem::exists(PasswordFileName(PasswordKind::FormPrompts)));

  TSetPasswordDialog ask;
  QTest::keyClicks(ask.NewPasswordEdit, QString(21, 'x'));
  EXPECT_EQ(ask.NewPasswordEdit->text(), QString(20, 'x'));
}

TEST_F(PasswordTest, FileFailuresKeepThePasswordHeld) {
  // Truncated: reported at start, the default stays.
  std::filesystem::create_directories(
      std::filesystem::path(PasswordFileName(PasswordKind::FormPrompts)).parent_path());
  // The length byte promises five characters and five follow, but six bytes are not a full record.
  // The temporary stream closes at the end of the statement, before the restart reads the file.
  std::ofstream(PasswordFileName(PasswordKind::FormPrompts), std::ios::binary) << "\x05zzzzz";
  restart();
  const std::vector<win::MessageBoxRequest> loaded = win::recordedMessageBoxes();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].caption, "Password2 Error");
  EXPECT_EQ(HeldPassword(PasswordKind::FormPrompts), "tulipfen");

  // A folder where the file should be: the write fails before anything changes.
  win::clearRecordedMessageBoxes();
  // Creating a subfolder turns the password file's own path into a folder that is not empty.
  std::filesystem::create_directories(PasswordFileName(PasswordKind::Administrative) +
                                      "/in the way");
  TAdministrativeDialog admin;
  answer("tulipfen", "new", "new");
  admin.Password->click();
  const std::vector<win::MessageBoxRequest> saved = win::recordedMessageBoxes();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].caption, "Password Error");
  // The entries were valid, so an unchanged password here means that the held value is not
  // replaced when the write fails.
  EXPECT_EQ(HeldPassword(PasswordKind::Administrative), "tulipfen");
}

}  // namespace
}  // namespace vorn

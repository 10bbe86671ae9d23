/*
 * Checks message boxes with and without a presenter, and the focus provider. The headless tests
 * read the answer and the recorded requests; the presenter test shows that an installed presenter
 * bypasses the record. Presenter, provider and record are process-wide, so the fixture empties the
 * record before each test and removes both callbacks after it.
 */
#include "platform/win/focus.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { win::clearRecordedMessageBoxes(); }
  void TearDown() override {
    win::setMessagePresenter({});
    win::setFocusProvider({});
  }
};

TEST_F(MessageBoxTest, HeadlessSinkAnswersWithTheDefaultButton) {
  struct Case {
    UINT style;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONERROR, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_YESNO | MB_DEFBUTTON4, IDYES},  // no fourth button: the first one
  };
  for (const auto& c : cases)
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.style), c.answer) << c.style;
  // The count matches only because SetUp emptied the record; it shows that each call left one box.
  EXPECT_EQ(win::recordedMessageBoxes().size(), std::size(cases));
}

TEST_F(MessageBoxTest, RecordsTheBoxInUtf8) {
  // The handle is an arbitrary value that is only carried through and compared, so no window is
  // needed.
  auto owner = reinterpret_cast<HWND>(0x1234);
  MessageBoxA(owner, "Caf\xE9 \x80", "KV-CAD Message", MB_OK | MB_ICONWARNING);
  auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, "Caf\u00E9 \u20AC");
  EXPECT_EQ(boxes[0].caption, "KV-CAD Message");
  EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONWARNING);
}

TEST_F(MessageBoxTest, PresenterChoosesTheAnswerAndNothingIsRecorded) {
  std::string seen;
  win::setMessagePresenter([&](const win::MessageBoxRequest& box) {
    seen = box.caption + "|" + box.text;
    return IDNO;
  });
  // The default button of MB_YESNO is IDYES, so IDNO can only have come from the presenter. Once
  // that is removed, the same call answers IDYES.
  EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Question", MB_YESNO), IDNO);
  EXPECT_EQ(seen, "Question|Save?");
  EXPECT_TRUE(win::recordedMessageBoxes().empty());

  win::setMessagePresenter({});
  EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Question", MB_YESNO), IDYES);
}

TEST_F(MessageBoxTest, FocusOwnerComesFromTheProvider) {
  EXPECT_EQ(GetFocus(), nullptr);
  auto window = reinterpret_cast<HWND>(0x42);
  win::setFocusProvider([=] { return window; });
  EXPECT_EQ(GetFocus(), window);
}

}  // namespace

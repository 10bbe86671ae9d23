#pragma once
// Every dialog of the program, each opened over the frame as a table of cases for the
// tests that hold for all of them.

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <span>

#include "app/ui/tests/ui_fixture.h"

class QWidget;

namespace vorn {

class TMainForm;
class TSketchForm;

// Opens the dialog over the frame; the test owns what it returns, shown.
using Opener = std::function<QWidget*(TMainForm& frame, TSketchForm& form)>;

struct DialogCase {
  const char* name;
  Opener open;
};

inline void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.name; }

std::span<const DialogCase> EveryDialog();

// A test over every dialog: each opens over the shown frame, its message boxes answered OK.
class EveryDialogTest : public SketchWindowFixture,
                        public ::testing::WithParamInterface<DialogCase> {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    answer(IDOK);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  }
};

}  // namespace vorn

#pragma once
// What the survey dialogs build their widgets with.

#include <QPushButton>
#include <QString>

#include <string>

#include "platform/win/cp1252.h"

namespace vorn {

inline QString fromWindows(const std::string& text) {
  return QString::fromStdString(win::cp1252ToUtf8(text));
}

// A named button that never becomes the dialog's default button on focus.
inline QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* made = new QPushButton(QString::fromLatin1(caption), parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setAutoDefault(false);
  return made;
}

}  // namespace vorn

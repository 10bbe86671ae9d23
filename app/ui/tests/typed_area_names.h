#pragma once
// Names at and beyond the twenty letters an area's name holds, accented and plain, as
// the user types them into the area dialog: a cut by bytes would keep half of the last
// accented letter or lose a whole one.

#include <QString>
#include <QTest>

#include <string>

#include "app/ui/define_area_dialog.h"

namespace vorn {

struct TypedAreaName {
  QString typed;
  std::string kept;
};

inline const TypedAreaName kTypedAreaNames[] = {
    {QStringLiteral("Salle \u00E0 manger \u2013 \u00E9t\u00E9"),
     "Salle \u00E0 manger \u2013 \u00E9t\u00E9"},
    {QStringLiteral("Salle \u00E0 manger \u2013 \u00E9t\u00E9s"),
     "Salle \u00E0 manger \u2013 \u00E9t\u00E9"},
    {QStringLiteral("Terrasse \u2013 Caf\u00E9 \u00BD"), "Terrasse \u2013 Caf\u00E9 \u00BD"},
    {QStringLiteral("Twenty plain letters"), "Twenty plain letters"},
    {QStringLiteral("Twenty-one plain lets"), "Twenty-one plain let"}};

// The dialog's name box emptied and the name typed into it letter by letter.
inline void typeAreaName(TNewDefineAreaDialog& dialog, const QString& name) {
  dialog.cbAreaName->clearEditText();
  for (const QChar letter : name)
    QTest::sendKeyEvent(QTest::Click, dialog.cbAreaName->lineEdit(), Qt::Key_unknown,
                        QString(letter), Qt::NoModifier);
}

}  // namespace vorn

// The hidden picture form, with a picture drawn for it: a small ship under three stars.

#include "app/ui/hidden_form.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QVBoxLayout>

namespace vorn {
namespace {

// Draws a small picture in code and shows it above a line of text in a black modal dialog. The
// dialog's constructor asks for the picture once and fixes the label to its size; ShowHiddenForm
// then sizes, centres and runs the dialog.
QPixmap picture() {
  QPixmap pixmap(160, 96);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  painter.setPen(Qt::white);
  for (const QPoint& star : {QPoint(20, 14), QPoint(130, 22), QPoint(84, 8)})
    painter.drawPoint(star);
  painter.setBrush(QColor(200, 200, 210));
  painter.drawPolygon(QPolygon({QPoint(80, 30), QPoint(110, 70), QPoint(80, 62), QPoint(50, 70)}));
  painter.setBrush(QColor(255, 140, 0));
  painter.drawPolygon(QPolygon({QPoint(70, 66), QPoint(80, 86), QPoint(90, 66)}));
  return pixmap;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("How Are You Gentlemen!!"));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  Image1 = new QLabel(this);
  Image1->setPixmap(picture());
  Image1->setFixedSize(Image1->pixmap().size());
  Label1 = new QLabel(QStringLiteral("All Your Base Are Belong To Us."), this);
  Label1->setAlignment(Qt::AlignCenter);
  layout->addWidget(Image1, 0, Qt::AlignCenter);
  layout->addWidget(Label1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowHiddenForm(QWidget* mainWindow) {
  // A local object suffices because exec returns only after the dialog has closed.
  TForm1 form(mainWindow);
  form.adjustSize();
  // Needs the final size from adjustSize. The window's centre less the dialog's own gives its top
  // left: (400, 300) less (100, 75) is (300, 225).
  if (mainWindow) form.move(mainWindow->geometry().center() - form.rect().center());
  form.exec();
}

}  // namespace vorn

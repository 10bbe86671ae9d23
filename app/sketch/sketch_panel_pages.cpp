// Switching the page a sketch panel shows, and the page menus that do it.

#include <QAction>
#include <QMenu>

#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "display/kvviewport.h"

namespace vorn {
namespace {

// Must match the text FillPageMenu gives its items, because PageMenuItemClick reads the page
// number back from that text.
constexpr qsizetype kPagePrefixLength = 5;  // "Page "
constexpr qsizetype kPageNumberDigits = 10;

}  // namespace

// The index counts from 0. False means that the page did not change, either because it does not
// exist or because the active command would not end.
bool TSketchPanel::GotoPage(std::int16_t index) {
  TSketchFile* sketch = Instance.Block ? Instance.Block->SketchFile : nullptr;
  const std::vector<TSketchPage*> pages = sketch ? sketch->Pages() : std::vector<TSketchPage*>{};
  // A page the sketch does not have changes nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) return false;
  if (commandSet_->ActiveCommand() && !commandSet_->Terminate()) return false;
  TSketchPage* page = pages[static_cast<std::size_t>(index)];
  const bool another = !page->HasDrawing() || page->DataArea != CurrentDataArea();
  if (another) {
    // The selection belongs to the page being left, so it is cleared before another data area
    // becomes current.
    commandSet_->Selection().Clear();
    CurrentPageScope::MakeCurrent(page);
    if (page->ScreenContext) kv_resize_vports(page->ScreenContext, width(), height());
  }
  // Set before the form fits the view, so that the fit applies to the new page.
  sketch->SetCurrentPage(page);
  if (another && Form) Form->FitCurrentPage();
  RefreshSketch();
  return true;
}

void TSketchPanel::PageMenuItemClick(QObject* sender) {
  const auto* item = qobject_cast<const QAction*>(sender);
  if (!item) return;
  // Qt marks a menu mnemonic with an ampersand, so "Page &3" yields "&3" here and "3" after the
  // removal.
  QString number = item->text().mid(kPagePrefixLength, kPageNumberDigits);
  if (const qsizetype ampersand = number.indexOf(u'&'); ampersand >= 0) number.remove(ampersand, 1);
  bool isNumber = false;
  const int page = number.toInt(&isNumber);
  if (!isNumber) return;
  // The indicator follows only a page that became current.
  if (GotoPage(static_cast<std::int16_t>(page - 1))) Frame::Status().ShowPageIndicator(page - 1);
}

void TSketchPanel::FillPageMenu(QMenu* menu) {
  menu->clear();
  const TSketchFile* sketch = Instance.Block ? Instance.Block->SketchFile : nullptr;
  const std::size_t count = sketch ? sketch->Pages().size() : 0;
  for (std::size_t number = 1; number <= count; ++number) {
    QAction* item = menu->addAction(QStringLiteral("Page ") + QString::number(number));
    // The action is both the sender and the captured pointer, so the connection ends with it when
    // the menu is cleared.
    connect(item, &QAction::triggered, this, [this, item] { PageMenuItemClick(item); });
  }
}

}  // namespace vorn

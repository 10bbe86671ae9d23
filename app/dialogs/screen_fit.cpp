#include "app/dialogs/screen_fit.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace vorn {
namespace {

// Room left for the borders and title bar a window manager puts about a window, which
// are not known before it is shown.
constexpr QSize kWindowFrameRoom(16, 40);

class ContentScroller : public QScrollArea {
 public:
  explicit ContentScroller(QWidget* content) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
  }
  // The whole content and room for the vertical bar, so that a screen that holds it
  // shows it unscrolled; a scroll area's own hint stops at a few dozen lines.
  QSize sizeHint() const override {
    return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0);
  }
};

}  // namespace

QScrollArea* ScrollingContent(QWidget* content) { return new ContentScroller(content); }

void SizeWithinScreen(QWidget& window, QSize wanted) {
  const QSize room = window.screen()->availableGeometry().size() - kWindowFrameRoom;
  window.resize(wanted.boundedTo(room).expandedTo(window.minimumSizeHint()));
}

}  // namespace vorn

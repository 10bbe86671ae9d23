#pragma once
// Dialogs that fit the screen they open on, down to the smallest size the frame offers:
// what may be taller than such a screen scrolls, and the buttons stay in view below it.

#include <QSize>

class QScrollArea;
class QWidget;

namespace vorn {

// The content in a frameless scroll area that asks for the content's whole size and
// shrinks, scrolling, to what the screen leaves.
QScrollArea* ScrollingContent(QWidget* content);

// The window takes the size it wants as far as its screen holds it with a window
// manager's frame about it, and never less than its layout's minimum.
void SizeWithinScreen(QWidget& window, QSize wanted);

}  // namespace vorn

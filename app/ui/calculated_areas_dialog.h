#pragma once
// "Calculated Area Summary/Breakdown": for the current page of one sketch window, the
// area summary, an outline of how every area breaks down into simple pieces with the
// arithmetic of each, the perimeters and totals, and a drawing of the page's areas in
// which the area or piece chosen in the outline is highlighted. The chosen area's
// breakdown method can be switched; the change stays with the area.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/model/drawable_area.h"

class QAction;
class QLabel;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class SurfaceWidget;
}

namespace vorn {

class SketchWindow;
class TSketchPage;

class TCalculatedAreasDialog : public QDialog {
 public:
  explicit TCalculatedAreasDialog(QWidget* parent = nullptr);
  ~TCalculatedAreasDialog() override;

  // Fills the summary list and builds the outline for the window's current page;
  // nothing without a window that holds a sketch.
  void LoadFromSketch(SketchWindow* window);

  void FormCreate();
  // Close and Exit.
  void CloseDialogClick();
  // Esc closes the dialog; true when the key was taken.
  bool FormKeyDown(int key);
  // The drawing takes the scroll box's size.
  void FormResize();
  void TreeView1Click();
  // Breakdown > Toggle Item does nothing.
  void BreakdownToggleItem1Click() {}
  void BreakdownMethodStandard1Click();
  void BreakdownMethodAlternate1Click();
  void ViewExpandAll1Click();
  void ViewNormal1Click();
  void ViewZoomIn1Click();
  void ViewZoomOut1Click();
  // The zoom's step in pixels, from the scroll box's proportions.
  int ZoomStep() const;

  QTreeWidget* TreeView1;
  QTreeWidget* ListView1;
  QLabel* TotalsPanel;
  QScrollArea* ScrollBox1;
  ui::SurfaceWidget* MyPanel1;
  QAction* BreakdownToggleItem1;
  QAction* BreakdownMethodStandard1;
  QAction* BreakdownMethodAlternate1;
  QAction* ViewExpandAll1;
  QAction* ViewNormal1;
  QAction* ViewZoomIn1;
  QAction* ViewZoomOut1;
  QAction* CloseDialog;

  std::int32_t LengthDecimals = 0;
  std::int32_t AreaDecimals = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What an area line and each line under it stand for.
  struct ItemRecord {
    const BreakdownChain* Chain = nullptr;
    const BreakdownRecord* Piece = nullptr;
    std::int32_t Position = 0;
    std::int32_t PieceNumber = 0;
  };
  struct PieceWidths {
    int Length = 0, Second = 0, Area = 0;
  };

  void BuildOutline();
  PieceWidths measurePieceWidths();
  QTreeWidgetItem* addLine(QTreeWidgetItem* parent, const std::string& text,
                           const ItemRecord* record = nullptr);
  const ItemRecord* recordOf(const QTreeWidgetItem* item) const;
  std::vector<TDrawableArea*> pageAreas() const;
  void setMethod(std::uint8_t calcType);
  // The mapping of the drawing panel, on the panel's device context.
  AreaView panelView(HDC dc) const;
  void MyPanel1Paint();
  void showArea(TDrawableArea* area);
  void unhighlight(TDrawableArea*& area);
  void setPanelSize(int width, int height);

  TSketchPage* page_ = nullptr;
  std::int32_t unit_ = 0;
  TDrawableArea* shownArea_ = nullptr;
  TDrawableArea* chosenArea_ = nullptr;
  const ItemRecord* highlighted_ = nullptr;
  const BreakdownChain* shownChain_ = nullptr;
  std::vector<std::unique_ptr<ItemRecord>> records_;
  double scale_ = 1.0;
};

// Shows the dialog modally for the window's current page.
void ShowCalculatedAreas(SketchWindow& window, QWidget* parent);

}  // namespace vorn

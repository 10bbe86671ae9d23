#pragma once
// "Define Area" in the code-grid style: a category from a grid of codes and a floor by
// level, a sample of the code's line, then the name in "Name Area". On OK the current
// drawing takes the code's line type, colour and width.

#include <QDialog>

#include <array>
#include <optional>
#include <string>

#include "app/sketch/frame_services.h"

class QTableWidget;
class QToolButton;

namespace ui {
class SurfaceWidget;
}

namespace vorn {

class TArea;
class TDDA;
class TNameAreaDialog;
struct WindowInstance;

class TDefineAreaDialog : public QDialog {
 public:
  explicit TDefineAreaDialog(QWidget* parent = nullptr);

  // The window whose current page's names "Name Area" offers.
  void SetAreaTable(WindowInstance* instance);
  // The area's name becomes the name offered.
  void Assign(const TArea& area);
  // The category of the selected row at level 0, else its floor of that level.
  TDDA* SelectedDefinition() const;
  // 1 to 10, or 0 while the category has fewer than two floors.
  int GetLevel() const;
  std::string GetAreaName() const;
  // 1 positive, 0 negative, 2 neither.
  int GetPosNeg() const;
  // A grid row, the first category at 0.
  void SelectRow(int row);
  int SelectedRow() const;
  // "P&roperties...": the selected code in "Area Properties".
  void CustomizeClick();
  // OK (or a double click on the grid) hides the dialog and names the area in "Name
  // Area"; when that is cancelled the dialog shows again as it was. Accepted sets the
  // current drawing's pen from the chosen code.
  int exec() override;
  // The area named in "Name Area" with the selected code: true when named, and the
  // current drawing's pen then follows the code.
  bool bOKClick();

  std::array<QToolButton*, 10> sbLevel{};
  QTableWidget* lbAreaName;
  ui::SurfaceWidget* pSampleLine;
  TNameAreaDialog* NameArea;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fillGrid();
  void refreshLevels();
  void pressLevel(int level);
  void stepLevel(int step);
  void search(QChar letter);
  TDDA* rowDefinition() const;
  void pSampleLinePaint();
  void repaintSample();
  void setCurrentDrawingPen(const TDDA& definition) const;

  std::string name_;
};

// Runs the code-grid dialog for the window under the caption (empty: its own); none
// when cancelled. For an area whose code the table lacks, the area's name is offered
// and the dialog has no system menu: only its buttons close it.
std::optional<AreaDefinitionChoice> ChooseAreaInCodeGrid(QWidget* parent, WindowInstance* instance,
                                                         const QString& caption,
                                                         const TArea* unknownCode = nullptr);

}  // namespace vorn

#pragma once
// "Fill Pattern Dialog": the fill of an area, one of the engine's hatch patterns (9000 to
// 9066), a Windows hatch (0 to 5), a solid fill (6) or none, and the fill colour. OK keeps
// the colour as the fill of new areas.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/surface_widget.h"

class QComboBox;
class QScrollArea;
class QTabWidget;

namespace vorn {

// A pattern's sample, white or yellow when chosen; its tag is the pattern number.
class TPatternPanel : public ui::SurfaceWidget {
 public:
  TPatternPanel(int tag, const QString& name, QWidget* parent);
  int Tag() const { return tag_; }
  bool Chosen = false;
  std::function<void()> OnClick;
  std::function<void()> OnDoubleClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void paintPattern();
  int tag_;
};

class TNewFillPatternDialog : public QDialog {
 public:
  static constexpr std::uint16_t kNoPattern = 65535;
  static constexpr int kNonePanel = 7;

  explicit TNewFillPatternDialog(QWidget* parent = nullptr);

  // The panel of that number, "None" for a number without one; its tab is shown.
  void SetPattern(int pattern);
  // A colour code (0 to 7, 9000 to 9007) or an RGB colour, selected in the combo.
  void SetColor(std::uint32_t color);
  std::uint16_t GetPattern() const;
  // A colour code for an engine pattern, an RGB colour for a Windows one.
  std::uint32_t GetColor() const;
  TPatternPanel* Panel(int tag) const;
  TPatternPanel* ChosenPanel() const { return chosen_; }

  void accept() override;
  // OK: what the dialog changed is kept and the dialog closes.
  void RzDialogButtons1ClickOk();

  QTabWidget* PageControl;
  QWidget* Basic;
  QWidget* Windows;
  QScrollArea* New;
  QComboBox* FillColor;

 private:
  void choose(TPatternPanel* panel);
  QWidget* addPanels(const std::vector<std::pair<int, const char*>>& patterns);

  std::vector<TPatternPanel*> panels_;
  TPatternPanel* chosen_ = nullptr;
  // An RGB colour that no row shows.
  std::uint32_t otherColor_ = 0;
};

}  // namespace vorn

// The line and wall style dialog: reads the values of an area's outline or of a
// selection, and writes the chosen line type, colour and width back.

#include "app/ui/line_style_dialog.h"

#include <QScrollArea>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>
#include <cstring>

#include "app/model/drawable_area.h"
#include "app/model/engine_colors.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/unit_tables.h"
#include "app/sketch/selection.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/my_controls.h"
#include "app/ui/panel_drawing.h"
#include "app/dialogs/screen_fit.h"
#include "app/ui/width_buttons.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "platform/ui/surface_widget.h"

namespace vorn {
namespace {

// Hairline and the eight fixed widths.
constexpr std::size_t kPresets = 1 + kInchWidths.size();
// Counted from Hairline at 0: 1, 2, 3 and 4 inch are 1 to 4, so 6 inch is 5.
constexpr std::size_t kSixInch = 5;

// Feet of a preset button: Hairline is 0.
double presetWidth(std::size_t button) { return button == 0 ? 0 : kInchWidths[button - 1]; }

// A null record gives null, which lets setWidths pass over a selection item's missing vertex.
vertex_ent* vertexOf(entity* record) { return record ? GeometryOf<vertex_ent>(record) : nullptr; }

// Null when the polyline has no vertex list or an empty one.
entity* firstVertex(entity* polyline) {
  list_hdr* vertices = GeometryOf<polyline_ent>(polyline)->vertices;
  return vertices && vertices->head ? static_cast<entity*>(vertices->head->data) : nullptr;
}

void setWidths(entity* vertex, double width) {
  if (vertex_ent* geometry = vertexOf(vertex)) geometry->start_width = geometry->end_width = width;
}

}  // namespace

TLineWallStyleDialog::TLineWallStyleDialog(QWidget* parent)
    : QDialog(parent),
      cbLineStyle(new QComboBox(this)),
      meLineWidth(new QLineEdit(this)),
      cbFontColor(new QComboBox(this)),
      seWallHeight(new QSpinBox(this)),
      pSampleLine(new ui::SurfaceWidget(this)) {
  setWindowTitle("Line/Wall Style");
  const std::int32_t unit = ActiveSketchUnit();
  // A unit code outside 0 to 7 keeps the factor at 1, so widths pass through unscaled.
  if (unit >= 0 && unit < 8) unitsPerFoot_ = UnitFactors[kUnitFeet][std::size_t(unit)];
  const bool metric = unit == kUnitMetres;

  for (const char* name : kLineStyleNames) cbLineStyle->addItem(QString::fromLatin1(name));
  for (const char* name : kColourNames) cbFontColor->addItem(QString::fromLatin1(name));
  auto* thickness = new QGroupBox("Thickness", this);
  auto* widthGrid = new QGridLayout(thickness);
  for (std::size_t i = 0; i < Widths.size(); ++i) {
    const char* caption = i == kCustom ? "C&ustom"
                          : i == 0     ? "&Hairline"
                          : metric     ? kCentimetreCaptions[i - 1]
                                       : kInchCaptions[i - 1];
    Widths[i] = new QRadioButton(QString::fromLatin1(caption), thickness);
    // Five buttons to a column: 0 to 4 in the first, 5 to 9 in the second. Custom lands in row 4
    // of the second, right above its entry field in row 5.
    widthGrid->addWidget(Widths[i], int(i % 5), int(i / 5));
    connect(Widths[i], &QRadioButton::clicked, this, [this] { widthClicked(); });
  }
  widthGrid->addWidget(meLineWidth, 5, 1);
  // Whole inches from 0 to 120, which GetWidth turns into 0 to 10 feet.
  meLineWidth->setValidator(new QIntValidator(0, 120, meLineWidth));
  meLineWidth->setText("1");
  meLineWidth->setEnabled(false);
  seWallHeight->setRange(0, 100);
  seWallHeight->setValue(8);
  seWallHeight->setEnabled(false);
  pSampleLine->setMinimumSize(200, 40);
  pSampleLine->platformWindow().setPaintHandler([this] { FormPaint(); });

  auto* information = new QGroupBox("Area Information", this);
  auto* informationLayout = new QGridLayout(information);
  const std::pair<const char*, QWidget*> rows[] = {
      {"&Linestyle:", cbLineStyle}, {"Colo&r:", cbFontColor}, {"&Wall Height:", seWallHeight}};
  for (int row = 0; row < int(std::size(rows)); ++row) {
    auto* caption = new QLabel(rows[row].first, information);
    caption->setBuddy(rows[row].second);
    informationLayout->addWidget(caption, row, 0);
    informationLayout->addWidget(rows[row].second, row, 1);
  }
  auto* properties = new QGroupBox("Area Properties", this);
  auto* propertiesLayout = new QVBoxLayout(properties);
  propertiesLayout->addWidget(thickness);
  propertiesLayout->addWidget(pSampleLine);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(information);
  column->addWidget(properties);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ScrollingContent(content));
  layout->addWidget(buttons);
  SizeWithinScreen(*this, sizeHint());

  // Connected only after everything is built: adding the first line style already changes the
  // current index, and lineStyleChanged would then use width buttons that do not exist yet.
  connect(cbLineStyle, &QComboBox::currentIndexChanged, this, [this] { lineStyleChanged(); });
  connect(cbFontColor, &QComboBox::currentIndexChanged, this, [this] { FormPaint(); });
  connect(meLineWidth, &QLineEdit::textChanged, this, [this] { FormPaint(); });
  cbLineStyle->setCurrentIndex(0);
  cbFontColor->setCurrentIndex(0);
  Widths[kSixInch]->setFocus();
}

std::string TLineWallStyleDialog::lineType() const {
  // No current row, index -1, counts as row 0, just as the solid test in lineStyleChanged treats
  // it.
  const int row = std::max(cbLineStyle->currentIndex(), 0);
  return kLineTypeNames[std::size_t(row)];
}

std::int32_t TLineWallStyleDialog::GetColorCode() const {
  return ColorToCode(COLORREF(ListIndexToColorCode(cbFontColor->currentIndex())));
}

double TLineWallStyleDialog::GetWidth() const {
  for (std::size_t i = 0; i < kPresets; ++i)
    if (Widths[i]->isChecked()) return presetWidth(i);
  if (!Widths[kCustom]->isChecked()) return 0;
  bool readable = false;
  const int inches = meLineWidth->text().toInt(&readable);
  // An entry of 6 gives 0.5 feet; an empty one cannot be read and gives the fallback width.
  return readable ? inches / 12.0 : kUnreadableCustomWidth;
}

void TLineWallStyleDialog::showColor(std::int32_t color) {
  cbFontColor->setCurrentIndex(ColorCodeToListIndex(ColorToCode(COLORREF(color))));
}

// Converts the stored width to feet and checks the first fixed width within the tolerance, else
// Custom with the width rounded to whole inches. With 12 units to the foot, a stored 6 is 0.5 feet
// and checks the 6 inch button, while a stored 30 is 2.5 feet and goes to Custom as 30 inches.
void TLineWallStyleDialog::showWidth(double width) {
  const double feet = width / unitsPerFoot_;
  std::size_t checked = kCustom;
  // Only an exact 0 is Hairline; the loop starts at 1, so a tiny width is never taken for it.
  if (width == 0) {
    checked = 0;
  } else {
    for (std::size_t i = 1; i < kPresets && checked == kCustom; ++i)
      if (std::fabs(feet - presetWidth(i)) <= kWidthTolerance) checked = i;
  }
  if (checked == kCustom) ShowWholeNumber(*meLineWidth, std::lround(feet * 12));
  Widths[checked]->setChecked(true);
  Widths[checked]->setFocus();
  // setChecked sends no clicked signal, so widthClicked does not run and the entry's state has to
  // be set here.
  meLineWidth->setEnabled(checked == kCustom);
}

// Reads at most 32 characters in case the field has no terminator, and compares in upper case, so
// the table's names must be in upper case to be found. A name not in the table leaves the current
// row as it is.
void TLineWallStyleDialog::showLineStyle(const char* lineType) {
  std::string name(lineType, strnlen(lineType, 32));
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (std::size_t row = 0; row < kLineTypeNames.size(); ++row) {
    if (name == kLineTypeNames[row]) {
      cbLineStyle->setCurrentIndex(int(row));
      return;
    }
  }
}

void TLineWallStyleDialog::SetArea(TDrawableArea* area) {
  area_ = area;
  entity* outline = area ? area->Outline.get() : nullptr;
  if (!outline) return;
  showColor(outline->color);
  if (EntityType(outline) == ENTITY_POLYLINE) {
    if (entity* vertex = firstVertex(outline)) {
      // The first vertex speaks for the whole outline: its z is shown as the wall height, held by
      // the spin box within 0 to 100, and its start width as the width.
      seWallHeight->setValue(int(std::lround(vertexOf(vertex)->pnt.z)));
      showWidth(vertexOf(vertex)->start_width);
    }
  }
  // The style has to come after the width: changing to a row other than 0 makes lineStyleChanged
  // switch to Custom with 0, which a later showWidth would undo.
  showLineStyle(outline->line_style);
}

// Shows the values of the first selected entity that is not a circle. A circle sets colour and
// style but the search goes on, so a later entity overwrites whatever it sets itself; among
// circles alone the last one counts.
void TLineWallStyleDialog::LoadSelection(TSelection* selection) {
  selection_ = selection;
  if (!selection) return;
  for (int i = 0; i < selection->Count(); ++i) {
    const TSelectionNode& item = *selection->Item(i);
    if (item.Kind != TSelectionNode::kEntity || !item.Entity) continue;
    if (EntityType(item.Entity) == ENTITY_CIRCLE) {
      showColor(item.Entity->color);
      showLineStyle(item.Entity->line_style);
      continue;
    }
    // A side's colour is read from its second vertex and its width from the first, the same places
    // bOKClick writes them to. The line style comes from the polyline itself.
    if (item.IsSide() && item.FirstVertex && item.SecondVertex) {
      showColor(item.SecondVertex->color);
      seWallHeight->setValue(int(std::lround(vertexOf(item.FirstVertex)->pnt.z)));
      showWidth(vertexOf(item.FirstVertex)->start_width);
      showLineStyle(item.Entity->line_style);
    } else {
      showColor(item.Entity->color);
    }
    return;
  }
}

// Fixed widths go with row 0 only. Another style checks Custom with 0 and disables the fixed
// widths and the entry, so OK stores a width of 0. Going back to row 0 enables them again but
// leaves Custom at 0 checked.
void TLineWallStyleDialog::lineStyleChanged() {
  const bool solid = cbLineStyle->currentIndex() <= 0;
  if (!solid) {
    meLineWidth->setText("0");
    if (!Widths[kCustom]->isChecked()) {
      Widths[kCustom]->setChecked(true);
      cbLineStyle->setFocus();
    }
  }
  for (std::size_t i = 0; i < kPresets; ++i) Widths[i]->setEnabled(solid);
  meLineWidth->setEnabled(solid && Widths[kCustom]->isChecked());
  FormPaint();
}

void TLineWallStyleDialog::widthClicked() {
  const bool custom = Widths[kCustom]->isChecked();
  meLineWidth->setEnabled(custom && cbLineStyle->currentIndex() <= 0);
  if (custom) meLineWidth->setFocus();
  FormPaint();
}

// Runs from the surface's paint handler and directly after a change, each time from the current
// state of the controls.
void TLineWallStyleDialog::FormPaint() {
  PaintSampleLine(*pSampleLine, lineType(), GetWidth(), GetColorCode());
}

void TLineWallStyleDialog::accept() { bOKClick(); }

void TLineWallStyleDialog::bOKClick() {
  // Leaves before anything is written, so the dialog stays open with the drawing unchanged.
  if (!EveryEntryValid(*this)) return;
  // Back from feet to the sketch's unit: 0.5 feet with a factor of 12 is stored as 6.
  const double width = GetWidth() * unitsPerFoot_;
  const std::string type = lineType();
  const std::int32_t color = GetColorCode();
  const auto restyle = [&](entity* record) {
    if (!record) return;
    // Copying one byte less than the field holds, over zeros, keeps the name terminated; a longer
    // one is cut.
    std::memset(record->line_style, 0, sizeof record->line_style);
    std::strncpy(record->line_style, type.c_str(), sizeof record->line_style - 1);
    record->color = color;
  };
  entity* outline = area_ ? area_->Outline.get() : nullptr;
  if (outline && EntityType(outline) == ENTITY_POLYLINE) {
    // With bit 0 of its flags set, the outline is restyled together with each of its vertices.
    // Without it the outline's records stay as they are and the choice goes to the current data
    // area through the kv_set_sys calls.
    if (GeometryOf<polyline_ent>(outline)->flags & 1) {
      restyle(outline);
      for (list_item* item : ListItems(GeometryOf<polyline_ent>(outline)->vertices)) {
        auto* vertex = static_cast<entity*>(item->data);
        restyle(vertex);
        setWidths(vertex, width);
      }
    } else if (CurrentDataArea()) {
      kv_set_sys_ltype(CurrentDataArea(), type.c_str());
      kv_set_sys_color(CurrentDataArea(), color);
      kv_set_sys_tracewid(CurrentDataArea(), width);
    }
  } else if (!area_ && selection_) {
    for (int i = 0; i < selection_->Count(); ++i) {
      TSelectionNode& item = *selection_->Item(i);
      if (item.Kind != TSelectionNode::kEntity || !item.Entity) continue;
      restyle(item.Entity);
      if (item.IsSide()) {
        // A side keeps its width in the first vertex and its colour and style in the second. With
        // three or more vertices only those are written, so the vertex values of neighbouring
        // sides survive; with fewer, both ends get everything.
        const bool threeOrMore = ItemCount(GeometryOf<polyline_ent>(item.Entity)->vertices) >= 3;
        setWidths(item.FirstVertex, width);
        restyle(item.SecondVertex);
        if (!threeOrMore) {
          restyle(item.FirstVertex);
          setWidths(item.SecondVertex, width);
        }
      } else if (EntityType(item.Entity) == ENTITY_VERTEX) {
        // FirstVertex, where set, takes the width in place of the selected record.
        setWidths(item.FirstVertex ? item.FirstVertex : item.Entity, width);
      }
    }
  }
  QDialog::accept();
}

}  // namespace vorn

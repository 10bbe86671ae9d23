/*
 * Copies areas into the cut-and-paste buffer and converts them to another sketch's unit. A copy
 * moves its side labels from the vertices into its own list, and link() hangs them back on while
 * they are needed. The destructor frees that list with the name and size labels.
 */
#include "app/sketch/area_buffer.h"

#include "app/model/call_template.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/entity_transforms.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_page.h"
#include "app/model/unit_tables.h"

namespace vorn {
namespace {

// A side label's link or an area's own.
template <typename Link>
void freeLabel(Link& label) {
  TStListNode* node = label;
  if (!node) return;
  delete static_cast<TWindowsText*>(node->Data);
  delete node;
  label = nullptr;
}

std::vector<const entity*> vertices(const entity* outline) {
  std::vector<const entity*> found;
  for (list_item* item : ListItems(PolylineVertices(outline)))
    if (item->data) found.push_back(static_cast<const entity*>(item->data));
  return found;
}

}  // namespace

BufferedArea::BufferedArea(const TArea& source, std::int32_t unit)
    : TDrawableArea(WithoutOutline{}, NewAreaSettings(source.State)), unit_(unit) {
  copy(source);
}

BufferedArea::BufferedArea(BufferedArea& source, const SurveyTerms& terms)
    : TDrawableArea(WithoutOutline{}, NewAreaSettings(source.State)), unit_(terms.SketchUnit) {
  // The source's vertices normally carry no labels, so they are linked while CopyFrom runs, or the
  // side labels would be missing from the copy.
  source.WithSideLabels([&] { copy(source); });
  for (entity* record : {Outline.get(), AuxEntity, FillEntity})
    if (record) ScaleEntity(record, source.unit_, unit_);
  const double factor =
      UnitFactors.at(static_cast<std::size_t>(source.unit_)).at(static_cast<std::size_t>(unit_));
  std::vector<TStListNode*> labels = sideLabels_;
  labels.insert(labels.end(), {NameLabel, SizeLabel.get()});
  for (TStListNode* label : labels)
    if (label && label->Data) ConvertText(*static_cast<TWindowsText*>(label->Data), factor, terms);
  // Measured last, since the size must come from the scaled outline.
  MeasureConvertedArea(*this, unit_);
}

void BufferedArea::copy(const TArea& source) {
  CopyFrom(source);
  for (const entity* vertex : vertices(Outline)) {
    // A vertex without a label adds a null, so that entry i stays matched to vertex i when link()
    // puts the labels back.
    sideLabels_.push_back(VertexLabelNode(vertex));
    SetVertexLabelNode(vertex, nullptr);
  }
}

BufferedArea::~BufferedArea() {
  for (TStListNode*& label : sideLabels_) freeLabel(label);
  freeLabel(NameLabel);
  freeLabel(SizeLabel);
}

void BufferedArea::link(bool on) {
  const std::vector<const entity*> linked = vertices(Outline);
  for (std::size_t i = 0; i < linked.size() && i < sideLabels_.size(); ++i)
    SetVertexLabelNode(linked[i], on ? sideLabels_[i] : nullptr);
}

}  // namespace vorn

#include "app/sketch/area_buffer.h"

#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"

namespace vorn {
namespace {

void freeLabel(TStListNode*& label) {
  if (!label) return;
  delete static_cast<TWindowsText*>(label->Data);
  delete label;
  label = nullptr;
}

std::vector<const entity*> vertices(const entity* outline) {
  std::vector<const entity*> found;
  for (list_item* item : ListItems(PolylineVertices(outline)))
    if (item->data) found.push_back(static_cast<const entity*>(item->data));
  return found;
}

}  // namespace

BufferedArea::BufferedArea(const TArea& source)
    : TDrawableArea(WithoutOutline{}, NewAreaSettings(source.State)) {
  CopyFrom(source);
  for (const entity* vertex : vertices(Outline)) {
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

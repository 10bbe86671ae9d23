// Driving a sketch window's commands with input records.

#include "app/sketch/tests/command_driver.h"

#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "database/kventtypes.h"

namespace vorn {

void CommandDriver::SetUp() {
  SketchFixture::SetUp();
  useDefaultTable();
  win::clearRecordedMessageBoxes();
  placement(2);
}

// The presenter installed by answer() captures this fixture, so it is removed before the fixture
// goes. The state also lets go of its area code table before the base is taken down.
void CommandDriver::TearDown() {
  win::setMessagePresenter({});
  win::clearRecordedMessageBoxes();
  state.DDAList = nullptr;
  SketchFixture::TearDown();
}

void CommandDriver::answer(int button) {
  win::setMessagePresenter([this, button](const win::MessageBoxRequest& request) {
    asked.push_back(request.text);
    return button;
  });
}

list_hdr* CommandDriver::verticesOf(const entity* outline) {
  return outline && outline->geometry ? static_cast<polyline_ent*>(outline->geometry)->vertices
                                      : nullptr;
}

int CommandDriver::vertexCount(const TDrawableArea* area) {
  list_hdr* vertices = verticesOf(area->Outline);
  return vertices ? static_cast<int>(vertices->count) : 0;
}

// Walks the list from its head without a bounds check: index must lie from 0 to vertexCount() - 1,
// and the outline must have vertices.
entity* CommandDriver::vertexAt(const TDrawableArea* area, int index) {
  list_item* node = verticesOf(area->Outline)->head;
  while (index-- > 0) node = node->next;
  return static_cast<entity*>(node->data);
}

TWindowsDimension* CommandDriver::labelAt(const TDrawableArea* area, int index) {
  TStListNode* node = VertexLabelNode(vertexAt(area, index));
  // Both casts are unchecked. The stored pointer is first read as TDrawableWindowsText and only
  // then narrowed, so the node has to hold a TWindowsDimension.
  return node ? static_cast<TWindowsDimension*>(static_cast<TDrawableWindowsText*>(node->Data))
              : nullptr;
}

}  // namespace vorn

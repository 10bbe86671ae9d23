// Each attribute is drawn through a TEXT entity made on the spot: the
// attribute's common fields with a TEXT record borrowing its value.

#include "display/inserts/attribute_texts.h"

#include "display/kvtext.h"

#include "database/kventplaces.h"
#include "database/kventtypes.h"
#include "kernel/support/list_walk.h"

#include <algorithm>

namespace kvview {
namespace {

// Flags 1 and 3 mark an invisible attribute.
bool invisible(const attrib_ent& attribute) { return attribute.flags == 1 || attribute.flags == 3; }

text_ent textOf(const attrib_ent& attribute) {
  text_ent text{};
  text.insertpnt = attribute.insertpnt;
  text.height = attribute.height;
  text.text = attribute.value;
  text.rotangle = attribute.rotangle;
  text.scalefactor = attribute.scalefactor;
  text.slantangle = attribute.slantangle;
  static_assert(sizeof text.name == sizeof attribute.style);
  std::copy_n(attribute.style, sizeof text.name, text.name);
  text.direction = attribute.direction;
  text.hjust = attribute.hjust;
  text.vjust = attribute.vjust;
  text.alignpnt = attribute.alignpnt;
  return text;
}

// The text renderer skips the copy in paper space under TILEMODE 1, when it
// is not visible or when its layer is frozen, as it would the attribute.
void drawAttributeText(scrn_glb* context, const entity& attribute) {
  if (attribute.entity_type != ENTITY_ATTRIB) return;
  const auto* record = static_cast<const attrib_ent*>(attribute.geometry);
  if (!record || invisible(*record) || !record->value || !record->value[0]) return;
  text_ent text = textOf(*record);
  entity shown = attribute;
  shown.extdata = nullptr;
  shown.places = nullptr;
  for (list_hdr*& list : shown.drawing_list) list = nullptr;
  kv_set_entity_geometry(&shown, ENTITY_TEXT, &text);
  kv_draw_text_entity(context, &shown);
  // Without an insert to record into, the text recorded into the copy.
  for (list_hdr* list : shown.drawing_list) kv_purge_drawing_list(list);
  kv::dropPlaces(shown);
}

}  // namespace

void drawAttributeTexts(scrn_glb* context, const list_hdr* attributes) {
  for (const list_item* item : vorn::items(attributes))
    if (const auto* attribute = static_cast<const entity*>(item->data))
      drawAttributeText(context, *attribute);
}

}  // namespace kvview

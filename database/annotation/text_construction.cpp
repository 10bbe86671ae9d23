// TEXT and SHAPE entities built on the drawing's current settings.

#include "database/entities/list_walk.h"
#include "database/geometry/entity_construction.h"
#include "database/kvdata.h"
#include "database/kvtext.h"

extern "C" {

entity* kv_construct_text(data_area* database, const pnt_3d* insertpnt, const char* text,
                          double height, double scalefactor, double slantangle, double rotangle,
                          int32_t hjust, int32_t vjust, int32_t direction, const pnt_3d* alignpnt) {
  // The drawing is used only inside the callback, which fills the new record, so a null drawing is
  // refused before any of its fields are read.
  return kv::constructEntity(database, ENTITY_TEXT, kv_create_text_ent, [&](text_ent& record) {
    const char* style = database->header->textstyle;
    // The height is remembered only if the table has a style of exactly this name. Without one the
    // text is still built and keeps the name from the header.
    if (auto* current = kv::findByName<style_tbl>(database->style_list, style))
      current->last_height = height;
    kv_set_text_ent(insertpnt, height, text, rotangle, scalefactor, slantangle, style, direction,
                    hjust, vjust, alignpnt, &record);
  });
}

entity* kv_construct_shape(const data_area* database, const pnt_3d* insertpnt, const char* name,
                           double size, double rotangle, double xscale, double obangle) {
  // Takes a const drawing: unlike a text, a shape leaves no trace in the style table.
  return kv::constructEntity(database, ENTITY_SHAPE, kv_create_shape_ent, [&](shape_ent& record) {
    kv_set_shape_ent(insertpnt, size, name, rotangle, xscale, obangle, &record);
  });
}

}  // extern "C"

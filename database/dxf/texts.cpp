// TEXT, MTEXT and TOLERANCE, read and written.

#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"
#include "kernel/support/list_walk.h"

namespace {

using kv::dxf::readInt;
using kv::dxf::readPoint;
using kv::dxf::readReal;
using kv::dxf::Writer;

// Gets each group that readEntity passes on for a TEXT. The two points are tried first, and a true
// result from readPoint ends the call, so a group it took never reaches the switch. Codes without
// a case leave the record as it was.
void readTextGroup(text_ent& text, int32_t code, const char* value) {
  if (readPoint(text.insertpnt, 10, code, value) || readPoint(text.alignpnt, 11, code, value))
    return;
  switch (code) {
    case 1: kv::dxf::replaceText(text.text, value); break;
    case 7: kv::dxf::copyName(TABLE_STYLE, text.name, value, "STANDARD"); break;
    case 40: readReal(text.height, value); break;
    case 41: readReal(text.scalefactor, value); break;
    case 50: readReal(text.rotangle, value); break;
    case 51: readReal(text.slantangle, value); break;
    case 71: readInt(text.direction, value); break;
    case 72: readInt(text.hjust, value); break;
    case 73: readInt(text.vjust, value); break;
    default: break;
  }
}

// Pieces of groups 1 and 3 alike, in file order.
void addPiece(mtext_ent& mtext, const char* value) {
  // An empty group adds no item, so an MTEXT whose pieces are all empty gains nothing in its list.
  if (!*value) return;
  // replaceText works on a pointer that may already hold a text. This one starts null because each
  // piece is a new string, and it is still null afterwards if no text was made.
  char* piece = nullptr;
  kv::dxf::replaceText(piece, value);
  // Adding at the tail keeps the file order, which is the reading order of the text. The writer
  // depends on it too, as it picks out the last piece by its place at the tail.
  if (piece) ll_add_list_item(&mtext.pieces, LL_TAIL, piece, 101);
}

void readMtextGroup(mtext_ent& mtext, int32_t code, const char* value) {
  if (readPoint(mtext.insertpnt, 10, code, value) || readPoint(mtext.xdir, 11, code, value)) return;
  switch (code) {
    case 1:
    case 3: addPiece(mtext, value); break;
    case 7: kv::dxf::copyName(TABLE_STYLE, mtext.style, value); break;
    case 40: readReal(mtext.height, value); break;
    case 41: readReal(mtext.width, value); break;
    case 71: readInt(mtext.attach, value); break;
    case 72: readInt(mtext.drawdir, value); break;
    default: break;
  }
}

// Empty values are passed over, so the text and the style keep what they held. The text is an
// array inside the record, hence the size given with the copy.
void readToleranceGroup(tolerance_ent& tolerance, int32_t code, const char* value) {
  if (readPoint(tolerance.insertpnt, 10, code, value) || readPoint(tolerance.xdir, 11, code, value))
    return;
  if (code == 1 && *value) kv_strcpy(tolerance.text, sizeof tolerance.text, value);
  if (code == 3 && *value) kv::dxf::copyName(TABLE_DIMSTYLE, tolerance.dimstyle, value);
}

// For a TEXT or MTEXT record without a style name, so that group 7 always names a style.
const char* styleOrStandard(const char* style) { return *style ? style : "STANDARD"; }

}  // namespace

extern "C" {

// The reading loop is shared: this function supplies the entity type, the pair that makes and
// frees its record, and the handler for its groups. The MTEXT and TOLERANCE readers below differ
// in these alone.
int32_t kv_dxfi_get_text(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_TEXT, kv_create_text_ent,
                             kv_purge_text_ent, readTextGroup);
}

int32_t kv_dxfi_get_mtext(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_MTEXT, kv_create_mtext_ent,
                             kv_purge_mtext_ent, readMtextGroup);
}

int32_t kv_dxfi_get_tolerance(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_TOLERANCE, kv_create_tolerance_ent,
                             kv_purge_tolerance_ent, readToleranceGroup);
}

// Returns 1 with nothing written when the entity yields no TEXT record, otherwise 0. Optional
// groups are left out when they hold the value a reader assumes without them.
int32_t kv_dxfo_put_text_entity(FILE* file, const entity* record) {
  const auto* text = kv::dxf::typeRecord<text_ent>(file, record, ENTITY_TEXT);
  if (!text) return 1;
  Writer out(file);
  out.start("TEXT");
  kv_dxfo_put_bentity(file, record);
  out.point(10, text->insertpnt);
  out.real(40, text->height);
  out.text(1, text->text ? text->text : "");
  if (kv::dxf::notZero(text->rotangle)) out.real(50, text->rotangle);
  // A factor within 2e-7 of 1 counts as 1 and is left out: 1.0000001 is not written, 1.001 is.
  if (std::fabs(text->scalefactor - 1.0) > 2e-7) out.real(41, text->scalefactor);
  if (kv::dxf::notZero(text->slantangle)) out.real(51, text->slantangle);
  out.text(7, styleOrStandard(text->name));
  // Without the alignment point a justified text would move to its insertion point.
  if (text->hjust != 0) out.integer(72, text->hjust, 1);
  if (text->vjust != 0) out.integer(73, text->vjust, 1);
  // One justification is enough to need the point: hjust 0 with vjust 2 writes 73 and 11 but no
  // 72.
  if (text->hjust != 0 || text->vjust != 0) out.point(11, text->alignpnt);
  if (text->direction != 0) out.integer(71, text->direction, 1);
  return 0;
}

int32_t kv_dxfo_put_mtext_entity(FILE* file, const entity* record) {
  const auto* mtext = kv::dxf::typeRecord<mtext_ent>(file, record, ENTITY_MTEXT);
  if (!mtext) return 1;
  Writer out(file);
  out.start("MTEXT");
  kv_dxfo_put_bentity(file, record);
  out.text(7, styleOrStandard(mtext->style));
  out.point(10, mtext->insertpnt);
  out.real(40, mtext->height);
  out.real(41, mtext->width);
  out.integer(71, mtext->attach, 3);
  out.integer(72, mtext->drawdir, 3);
  out.point(11, mtext->xdir);
  // Readers join the pieces of group 3 and put the one of group 1 last.
  const list_hdr& pieces = mtext->pieces;
  // Pieces A, B and C go out as 3 A, 3 B, 1 C. A single piece is the tail at once and goes out as
  // group 1 alone; an empty list writes neither group.
  for (const list_item* item : vorn::items(&pieces))
    out.text(item == pieces.tail ? 1 : 3, static_cast<const char*>(item->data));
  return 0;
}

int32_t kv_dxfo_put_tolerance_entity(FILE* file, const entity* record) {
  const auto* tolerance = kv::dxf::typeRecord<tolerance_ent>(file, record, ENTITY_TOLERANCE);
  if (!tolerance) return 1;
  Writer out(file);
  out.start("TOLERANCE");
  kv_dxfo_put_bentity(file, record);
  out.text(3, tolerance->dimstyle);
  out.point(10, tolerance->insertpnt);
  out.text(1, tolerance->text);
  out.point(11, tolerance->xdir);
  return 0;
}

}  // extern "C"

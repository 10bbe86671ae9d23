// The file form of a dimension style, 488 bytes. The header carries the
// current style in the same form.

#include "database/drawing/record_forms.h"

namespace kv {

void writeDimstyleForm(FormWriter& w, const dimstyle_tbl& r) {
  w.u32(r.handle);
  w.bytes(r.name);
  w.i32(r.flags);
  w.bytes(r.dimpost);
  w.bytes(r.dimapost);
  w.bytes(r.reserved);
  w.bytes(r.dimblk);
  w.bytes(r.dimblk1);
  w.bytes(r.dimblk2);
  for (double value : {r.dimscale, r.dimasz, r.dimexo, r.dimdli, r.dimexe, r.dimrnd, r.dimdle,
                       r.dimtp, r.dimtm, r.dimtxt, r.dimcen, r.dimtsz, r.dimaltf, r.dimlfac,
                       r.dimtvp, r.dimtfac, r.dimgap})
    w.f64(value);
  for (int32_t value : {r.dimtol, r.dimlim, r.dimtih, r.dimtoh, r.dimse1, r.dimse2, r.dimtad,
                        r.dimzin, r.dimalt, r.dimaltd, r.dimtofl, r.dimsah, r.dimtix, r.dimsoxd,
                        r.dimclrd, r.dimclre, r.dimclrt, r.dimunit, r.dimdec, r.dimtdec,
                        r.dimaltu, r.dimaltz, r.dimalttd})
    w.i32(value);
  w.u32(r.dimtxsty);
  for (int32_t value : {r.dimaunit, r.dimjust, r.dimsd1, r.dimsd2, r.dimtolj, r.dimtzin,
                        r.dimalttz, r.dimfit, r.dimupt})
    w.i32(value);
}

}  // namespace kv

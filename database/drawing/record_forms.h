#pragma once
// The file forms of the records the native drawing file stores.

#include <cstdint>
#include <span>

#include "database/drawing/form_reader.h"
#include "database/drawing/form_writer.h"
#include "database/kvdata.h"

namespace kv {

// The size of a dimension style's file form.
inline constexpr std::size_t kDimstyleFormSize = 488;

// One list of the fields serves the writer and the reader.
template <class Form, class Record>
void dimstyleFields(Form& f, Record& r) {
  f.u32(r.handle);
  f.text(r.name);
  f.i32(r.flags);
  f.text(r.dimpost);
  f.text(r.dimapost);
  f.bytes(r.reserved);
  f.text(r.dimblk);
  f.text(r.dimblk1);
  f.text(r.dimblk2);
  for (auto* value : {&r.dimscale, &r.dimasz, &r.dimexo, &r.dimdli, &r.dimexe, &r.dimrnd, &r.dimdle,
                      &r.dimtp, &r.dimtm, &r.dimtxt, &r.dimcen, &r.dimtsz, &r.dimaltf, &r.dimlfac,
                      &r.dimtvp, &r.dimtfac, &r.dimgap})
    f.f64(*value);
  for (auto* value : {&r.dimtol, &r.dimlim,  &r.dimtih,  &r.dimtoh,  &r.dimse1,  &r.dimse2,
                      &r.dimtad, &r.dimzin,  &r.dimalt,  &r.dimaltd, &r.dimtofl, &r.dimsah,
                      &r.dimtix, &r.dimsoxd, &r.dimclrd, &r.dimclre, &r.dimclrt, &r.dimunit,
                      &r.dimdec, &r.dimtdec, &r.dimaltu, &r.dimaltz, &r.dimalttd})
    f.i32(*value);
  f.u32(r.dimtxsty);
  for (auto* value : {&r.dimaunit, &r.dimjust, &r.dimsd1, &r.dimsd2, &r.dimtolj, &r.dimtzin,
                      &r.dimalttz, &r.dimfit, &r.dimupt})
    f.i32(*value);
}

void writeDimstyleForm(FormWriter& writer, const dimstyle_tbl& record);
// False when a name of the form holds no terminator.
bool readDimstyleForm(FormReader& reader, dimstyle_tbl& record);

void writeHeaderForm(const header& record, std::span<uint8_t, KV_HEADER_FORM_SIZE> out);
bool readHeaderForm(std::span<const uint8_t, KV_HEADER_FORM_SIZE> in, header& record);

}  // namespace kv

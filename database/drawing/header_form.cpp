// The file form of the header, 2248 bytes, field by field in the header's order.

#include "database/drawing/record_forms.h"

namespace kv {

namespace {

// One list of the fields serves the writer and the reader.
template <class Form, class Header>
void headerFields(Form& f, Header& h) {
  // The form has no tags or lengths, so the order of these calls is the format itself: a line
  // moved, dropped or given another width shifts every field after it, for writer and reader
  // alike.
  f.text(h.acadver);
  f.f64(h.angbase);
  // The list holds pointers so that one loop serves both directions: the writer reads through them
  // and the reader stores through them. All the fields in one list must have the same type.
  for (auto* value :
       {&h.angdir, &h.attdia, &h.attmode, &h.attreq, &h.aunits, &h.auprec, &h.axismode})
    f.i32(*value);
  f.point(h.axisunits);
  f.i32(h.blipmode);
  // Lowest byte first: the default colour 256 is written as the bytes 0, 1, 0, 0.
  f.i32(h.color);
  f.text(h.ltype);
  for (auto* value : {&h.ltscale, &h.chamfera, &h.chamferb, &h.chamferc, &h.chamferd})
    f.f64(*value);
  f.i32(h.reserved_164);
  f.text(h.layer);
  f.i32(h.cmljust);
  f.f64(h.cmlscale);
  f.text(h.cmlstyle);
  for (auto* value : {&h.coords, &h.delobj, &h.dimaso, &h.dimsho, &h.dispsilh, &h.dragmode})
    f.i32(*value);
  f.text(h.dwgcodepage);
  f.f64(h.elevation);
  // The field's type picks the overload: extmax is a pnt_3d and takes 24 bytes, while a pnt_2d
  // takes 16. Here, as in the other extents and limits, the maximum comes before the minimum.
  f.point(h.extmax);
  f.point(h.extmin);
  f.i32(h.fastzoom);
  f.f64(h.filletrad);
  f.i32(h.fillmode);
  f.i32(h.gridmode);
  f.point(h.gridunit);
  f.i32(h.handling);
  f.u32(h.handseed);
  f.point(h.insbase);
  f.i32(h.limcheck);
  f.point(h.limmax);
  f.point(h.limmin);
  f.f64(h.dxf_ltscale);
  for (auto* value : {&h.lunits, &h.luprec, &h.maxactvp}) f.i32(*value);
  f.text(h.menu);
  for (auto* value : {&h.mirrtext, &h.orthomode, &h.osmode, &h.pdmode}) f.i32(*value);
  f.f64(h.pdsize);
  f.f64(h.pelevation);
  f.point(h.pextmax);
  f.point(h.pextmin);
  f.i32(h.pickstyle);
  f.i32(h.reserved_692);
  f.point(h.pinsbase);
  f.i32(h.plimcheck);
  f.point(h.plimmax);
  f.point(h.plimmin);
  f.i32(h.plinegen);
  f.f64(h.plinewid);
  f.i32(h.reserved_768);
  f.i32(h.psltscale);
  f.text(h.pucsname);
  f.point(h.pucsorg);
  f.point(h.pucsxdir);
  f.point(h.pucsydir);
  for (auto* value : {&h.qtextmode, &h.regenmode, &h.shadedge, &h.shadedif}) f.i32(*value);
  f.f64(h.sketchinc);
  f.i32(h.skpoly);
  f.f64(h.snapang);
  f.point(h.snapbase);
  for (auto* value : {&h.snapisopair, &h.snapmode, &h.snapstyle}) f.i32(*value);
  f.point(h.snapunit);
  for (auto* value : {&h.splframe, &h.splinesegs, &h.splinetype, &h.surftab1, &h.surftab2,
                      &h.surftype, &h.surfu, &h.surfv})
    f.i32(*value);
  for (auto* value : {&h.tdcreate, &h.tdindwg, &h.tdupdate, &h.tdusrtimer, &h.txtsize})
    f.f64(*value);
  f.text(h.textstyle);
  f.f64(h.thickness);
  f.i32(h.tilemode);
  f.f64(h.tracewid);
  f.i32(h.reserved_1084);
  f.text(h.ucsname);
  f.point(h.ucsorg);
  f.point(h.ucsxdir);
  f.point(h.ucsydir);
  for (auto* value : {&h.unitmode, &h.useri1, &h.useri2, &h.useri3, &h.useri4, &h.useri5})
    f.i32(*value);
  for (auto* value : {&h.userr1, &h.userr2, &h.userr3, &h.userr4, &h.userr5}) f.f64(*value);
  f.i32(h.usrtimer);
  f.point(h.viewctr);
  f.point(h.viewdir);
  f.f64(h.viewsize);
  f.i32(h.visretain);
  f.i32(h.worldview);
  // Taken by reference, since the reader would otherwise fill a copy and leave the box unchanged.
  for (auto& value : h.spare_box) f.f64(value);
  // Most of these are the counters kv_get_next_name appends to its prefixes. Keeping them in the
  // form lets numbering go on after reading: a layer_seq of 3 makes the next generated layer name
  // kvLAYER3.
  for (auto* value :
       {&h.spare_word, &h.appid_seq, &h.dimstyle_seq, &h.layer_seq, &h.ltype_seq, &h.material_seq,
        &h.mlstyle_seq, &h.style_seq, &h.ucs_seq, &h.view_seq, &h.vport_seq, &h.fill_seq})
    f.i32(*value);
  // Carried as bytes and not as text, so contents without a terminator do not make the reader
  // refuse the form.
  f.bytes(h.reserved_1412);
  // The nested style lies in the middle of the form, so a change of width in dimstyleFields also
  // moves every header field below.
  dimstyleFields(f, h.dimstyle);
  f.text(h.dimtxsty);
  for (auto* value : {&h.actangle, &h.actradius, &h.actlength, &h.acttol}) f.f64(*value);
  f.bytes(h.reserved_1984);
  for (auto* value : {&h.draw_last_entity, &h.undosize, &h.undoflag, &h.undo_group_flag})
    f.i32(*value);
  f.bytes(h.reserved_2008);
  f.f64(h.reserved_2020);
  f.f64(h.reserved_2028);
  f.bytes(h.reserved_2036);
  f.f64(h.reserved_2052);
  f.bytes(h.reserved_2060);
  f.f64(h.panpercent);
  for (auto* value : {&h.penshape, &h.joinstyle, &h.pencap, &h.linecap}) f.i32(*value);
  f.f64(h.miterlimit);
  for (auto* value : {&h.miterlimitflag, &h.subdiv, &h.penwidth}) f.i32(*value);
  f.text(h.block_file_dir);
  f.f64(h.degree_inc);
}

}  // namespace

// The widths of all the fields must add up to KV_HEADER_FORM_SIZE, because FormWriter advances
// without comparing its position with the end of the span.
void writeHeaderForm(const header& h, std::span<uint8_t, KV_HEADER_FORM_SIZE> out) {
  FormWriter f(out);
  headerFields(f, h);
}

// A name without a terminator does not stop the reading; it only turns the result false at the
// end. By then every field of h has been overwritten, so on false the caller must discard the
// whole record.
bool readHeaderForm(std::span<const uint8_t, KV_HEADER_FORM_SIZE> in, header& h) {
  FormReader f(in);
  headerFields(f, h);
  return f.terminated();
}

}  // namespace kv

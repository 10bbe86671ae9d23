// The file form of the header, 2248 bytes, field by field in the header's order.

#include "database/drawing/record_forms.h"

namespace kv {

void writeHeaderForm(const header& h, std::span<uint8_t, KV_HEADER_FORM_SIZE> out) {
  FormWriter w(out);
  w.bytes(h.acadver);
  w.f64(h.angbase);
  for (int32_t value : {h.angdir, h.attdia, h.attmode, h.attreq, h.aunits, h.auprec, h.axismode})
    w.i32(value);
  w.point(h.axisunits);
  w.i32(h.blipmode);
  w.i32(h.color);
  w.bytes(h.ltype);
  for (double value : {h.ltscale, h.chamfera, h.chamferb, h.chamferc, h.chamferd}) w.f64(value);
  w.i32(h.reserved_164);
  w.bytes(h.layer);
  w.i32(h.cmljust);
  w.f64(h.cmlscale);
  w.bytes(h.cmlstyle);
  for (int32_t value : {h.coords, h.delobj, h.dimaso, h.dimsho, h.dispsilh, h.dragmode})
    w.i32(value);
  w.bytes(h.dwgcodepage);
  w.f64(h.elevation);
  w.point(h.extmax);
  w.point(h.extmin);
  w.i32(h.fastzoom);
  w.f64(h.filletrad);
  w.i32(h.fillmode);
  w.i32(h.gridmode);
  w.point(h.gridunit);
  w.i32(h.handling);
  w.u32(h.handseed);
  w.point(h.insbase);
  w.i32(h.limcheck);
  w.point(h.limmax);
  w.point(h.limmin);
  w.f64(h.dxf_ltscale);
  for (int32_t value : {h.lunits, h.luprec, h.maxactvp}) w.i32(value);
  w.bytes(h.menu);
  for (int32_t value : {h.mirrtext, h.orthomode, h.osmode, h.pdmode}) w.i32(value);
  w.f64(h.pdsize);
  w.f64(h.pelevation);
  w.point(h.pextmax);
  w.point(h.pextmin);
  w.i32(h.pickstyle);
  w.i32(h.reserved_692);
  w.point(h.pinsbase);
  w.i32(h.plimcheck);
  w.point(h.plimmax);
  w.point(h.plimmin);
  w.i32(h.plinegen);
  w.f64(h.plinewid);
  w.i32(h.reserved_768);
  w.i32(h.psltscale);
  w.bytes(h.pucsname);
  w.point(h.pucsorg);
  w.point(h.pucsxdir);
  w.point(h.pucsydir);
  for (int32_t value : {h.qtextmode, h.regenmode, h.shadedge, h.shadedif}) w.i32(value);
  w.f64(h.sketchinc);
  w.i32(h.skpoly);
  w.f64(h.snapang);
  w.point(h.snapbase);
  for (int32_t value : {h.snapisopair, h.snapmode, h.snapstyle}) w.i32(value);
  w.point(h.snapunit);
  for (int32_t value : {h.splframe, h.splinesegs, h.splinetype, h.surftab1, h.surftab2, h.surftype,
                        h.surfu, h.surfv})
    w.i32(value);
  for (double value : {h.tdcreate, h.tdindwg, h.tdupdate, h.tdusrtimer, h.txtsize}) w.f64(value);
  w.bytes(h.textstyle);
  w.f64(h.thickness);
  w.i32(h.tilemode);
  w.f64(h.tracewid);
  w.i32(h.reserved_1084);
  w.bytes(h.ucsname);
  w.point(h.ucsorg);
  w.point(h.ucsxdir);
  w.point(h.ucsydir);
  for (int32_t value : {h.unitmode, h.useri1, h.useri2, h.useri3, h.useri4, h.useri5})
    w.i32(value);
  for (double value : {h.userr1, h.userr2, h.userr3, h.userr4, h.userr5}) w.f64(value);
  w.i32(h.usrtimer);
  w.point(h.viewctr);
  w.point(h.viewdir);
  w.f64(h.viewsize);
  w.i32(h.visretain);
  w.i32(h.worldview);
  for (double value : h.spare_box) w.f64(value);
  for (int32_t value : {h.spare_word, h.appid_seq, h.dimstyle_seq, h.layer_seq, h.ltype_seq,
                        h.material_seq, h.mlstyle_seq, h.style_seq, h.ucs_seq, h.view_seq,
                        h.vport_seq, h.fill_seq})
    w.i32(value);
  w.bytes(h.reserved_1412);
  writeDimstyleForm(w, h.dimstyle);
  w.bytes(h.dimtxsty);
  for (double value : {h.actangle, h.actradius, h.actlength, h.acttol}) w.f64(value);
  w.bytes(h.reserved_1984);
  for (int32_t value : {h.draw_last_entity, h.undosize, h.undoflag, h.undo_group_flag})
    w.i32(value);
  w.bytes(h.reserved_2008);
  w.f64(h.reserved_2020);
  w.f64(h.reserved_2028);
  w.bytes(h.reserved_2036);
  w.f64(h.reserved_2052);
  w.bytes(h.reserved_2060);
  w.f64(h.panpercent);
  for (int32_t value : {h.penshape, h.joinstyle, h.pencap, h.linecap}) w.i32(value);
  w.f64(h.miterlimit);
  for (int32_t value : {h.miterlimitflag, h.subdiv, h.penwidth}) w.i32(value);
  w.bytes(h.block_file_dir);
  w.f64(h.degree_inc);
}

}  // namespace kv
